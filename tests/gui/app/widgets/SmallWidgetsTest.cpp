// The version record, the exposure confirmation dialog, the area widget, the SVG view and the
// slate preview dialog.
#include "gui/app/ZrAreaWidget.h"
#include "gui/app/ZrSlatePreviewDialog.h"
#include "gui/app/ZrStartup.h"
#include "gui/app/ZrSvgView.h"
#include "gui/app/ZrVersion.h"
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/toolkit/StartupDialog.h"
#include "tests/gui/app/support/AppTestApp.h"
#include "tests/support/ModalAnswers.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QTest>

APP_TEST_ENVIRONMENT();

namespace
{
// The red rectangle covers the whole 200 by 100 drawing, so a pixel sampled anywhere in a
// rendering must be red and the default size is known beforehand.
const char* const Svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                        "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"#ff0000\"/></svg>";
}

// The record depends on the program name passed in. A name that contains "KIVO Tint Werk" gives
// major version 1, even with text before or after it. The match is case-sensitive, so the
// lower-case spelling falls to major version 2 like a foreign name.
TEST(Version, RecordOfTheApplication)
{
    const ZrVersion version("KIVO Tint Werk beta");
    EXPECT_EQ(1u, version.major);
    EXPECT_EQ(0u, version.minor);
    EXPECT_EQ(0u, version.edit);
    EXPECT_EQ(30u, version.buildNr);
    EXPECT_EQ(2, version.buildType);
    EXPECT_EQ("Tressowald", version.codeName);
    EXPECT_EQ("KIVO Tint Werk beta", version.name);
    // The identifier joins major, minor and edit with dots, then the build type's letter and the
    // build number: 1, 0, 0, b for beta, 30.
    EXPECT_EQ("1.0.0b30", version.GetStdVersionId());
    EXPECT_EQ("beta", version.GetBuildTypeAsText());
    // These three vary with the build, so the test asks only that they are filled in.
    EXPECT_FALSE(version.compiler.empty());
    EXPECT_FALSE(version.buildDate.empty());
    EXPECT_FALSE(version.sourceTree.empty());

    EXPECT_EQ(2u, ZrVersion("Other Program").major);
    EXPECT_EQ(2u, ZrVersion("kivo tint werk").major);
    EXPECT_EQ(1u, ZrVersion("My KIVO Tint Werk").major);
}

TEST(ExposureDialog, ListedIndexAfterNo)
{
    ZrcExposureConfirmationDialog dialog(nullptr, 1600);
    EXPECT_EQ(QStringLiteral("Confirm exposure index"), dialog.windowTitle());
    EXPECT_EQ(QStringLiteral("ZrcExposureConfirmationDialog"), dialog.objectName());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(QStringLiteral("Current selected exposure index is 1600 ASA."), dialog.currentLabel()->text());
    EXPECT_EQ(14, dialog.exposureCombo()->count());
    EXPECT_EQ(QStringLiteral("160"), dialog.exposureCombo()->itemText(0));
    EXPECT_EQ(QStringLiteral("3200"), dialog.exposureCombo()->itemText(13));
    // A child of a hidden dialog is never visible, so the checks for hidden controls prove
    // something only once the dialog is shown.
    dialog.show();
    EXPECT_FALSE(dialog.exposureCombo()->isVisible());
    EXPECT_FALSE(dialog.acceptButton()->isVisible());
    EXPECT_FALSE(dialog.promptLabel()->isVisible());
    EXPECT_EQ(QStringLiteral("borderbutton"), dialog.yesButton()->property("kivouistyle").toString());
    EXPECT_EQ(2, dialog.exposureCombo()->property("kivouistyle").toInt());

    // No reveals the list and disables both answers, which leaves the accept button to end the
    // dialog with the chosen index.
    QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.exposureCombo()->isVisible());
    EXPECT_TRUE(dialog.asaLabel()->isVisible());
    EXPECT_TRUE(dialog.acceptButton()->isVisible());
    EXPECT_FALSE(dialog.yesButton()->isEnabled());
    EXPECT_FALSE(dialog.noButton()->isEnabled());
    EXPECT_EQ(QStringLiteral("1600"), dialog.exposureCombo()->currentText());
    dialog.exposureCombo()->setCurrentIndex(dialog.exposureCombo()->findText(QStringLiteral("800")));
    QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(800, dialog.getSelectedExposure());
}

// 1700 is not among the listed indices, so the list opens with no current entry and the selection
// reads 0. Yes still ends the dialog as accepted, so a caller cannot take acceptance alone as
// proof of a usable index.
TEST(ExposureDialog, UnlistedIndexHasNoSelection)
{
    ZrcExposureConfirmationDialog dialog(nullptr, 1700);
    dialog.show();
    dialog.selectExposure();
    EXPECT_EQ(-1, dialog.exposureCombo()->currentIndex());
    EXPECT_EQ(0, dialog.getSelectedExposure());

    ZrcExposureConfirmationDialog yes(nullptr, 1700);
    yes.show();
    QTest::mouseClick(yes.yesButton(), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, yes.result());
    EXPECT_EQ(0, yes.getSelectedExposure());
}

TEST(AreaWidget, StandardGeometry)
{
    QWidget parent;
    Zr::ZrAreaWidget area(QStringLiteral("Area"), QRect(10, 20, 300, 200), &parent);
    EXPECT_EQ(QStringLiteral("Area"), area.objectName());
    EXPECT_EQ(QRect(10, 20, 300, 200), area.geometry());
    // Moving the widget leaves the stored standard geometry alone, which is what lets
    // applyStandardGeometry bring it back.
    area.setGeometry(50, 60, 70, 80);
    EXPECT_EQ(QRect(10, 20, 300, 200), area.getStandardGeometry());
    area.applyStandardGeometry();
    EXPECT_EQ(QRect(10, 20, 300, 200), area.geometry());

    Zr::ZrAreaWidget plain(&parent);
    EXPECT_TRUE(plain.getStandardGeometry().isNull());
    // Setting the standard geometry only stores it; the widget keeps its place.
    plain.setStandardGeometry(QRect(1, 2, 3, 4));
    EXPECT_NE(QRect(1, 2, 3, 4), plain.geometry());
}

TEST(SvgView, RendersTheDocument)
{
    ZrSvgView view;
    EXPECT_FALSE(view.setSvg(Svg).isError());
    EXPECT_EQ(QSize(200, 100), view.defaultSize());
    view.resize(100, 50);
    const QImage picture = view.grab().toImage();
    // At half the default size the sampled pixel is the centre. The OR forces the alpha byte to
    // opaque, so only the colour decides.
    EXPECT_EQ(qRgb(255, 0, 0), picture.pixel(50, 25) | 0xff000000u);
    EXPECT_TRUE(view.setSvg("<svg").isError());
}

TEST(SlatePreviewDialog, LayoutAfterResize)
{
    std::string version = "v1";
    std::string op = "operator";
    std::string notes = "notes";
    std::string svg = Svg;
    // The dialog deletes itself on close, so it must live on the heap; a local object would be
    // destroyed twice.
    ZrSlatePreviewDialog* dialog =
        new ZrSlatePreviewDialog(nullptr, Qt::WindowFlags(), version, op, notes, svg, "job", "geometry", "pitch",
                                 "processing", "machine", "calibration");
    EXPECT_EQ(QStringLiteral("ZrSlatePreviewDialog"), dialog->objectName());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(QSize(240, 165), dialog->sizeHint());
    EXPECT_EQ(QStringLiteral("ZrGroupDialogCloseButton"), dialog->closeButton()->objectName());
    // Sized before it is shown: a resize after show can be undone by the display server's
    // late answer to the first mapping.
    dialog->resize(400, 300);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // A QRect built from two points includes both, so this is 360 by 235: in a 400 by 300 dialog
    // it leaves 10 pixels left, 35 above, and 30 right and below.
    const QRect expected(QPoint(10, 35), QPoint(369, 269));
    // Layout may settle only after the window is exposed, so this polls for up to 100 times 20 ms,
    // about two seconds.
    for (int i = 0; i < 100 && dialog->svgView()->geometry() != expected; ++i)
        QTest::qWait(20);
    EXPECT_EQ(QSize(400, 300), dialog->size());
    EXPECT_EQ(expected, dialog->svgView()->geometry());
    EXPECT_EQ(QPoint(360, 5), dialog->closeButton()->pos());
    EXPECT_EQ(QPoint(339, 5), dialog->maximizeButton()->pos());
    EXPECT_EQ(QPoint(318, 5), dialog->normalSizeButton()->pos());
    QPointer<ZrSlatePreviewDialog> guard(dialog);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // Closing only queues the deletion, and no event loop runs here to carry it out. Sending the
    // deferred deletes by hand destroys the dialog, which clears the guard.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(StartupQuestion, AnsweredByTimer)
{
    EXPECT_TRUE(ZrStartup::confirmInstance(false));
    for (bool accept : {false, true})
    {
        bool asked = false;
        // The answers are set up before the question, because confirmInstance does not return
        // until its dialog is answered.
        const auto answers = testsupport::answerModals(
            [&asked, accept](QWidget* modal)
            {
                StartupDialog* dialog = dynamic_cast<StartupDialog*>(modal);
                asked = dialog != nullptr;
                // Another modal widget is closed, so that it cannot block the test; asked then
                // stays false and the last check fails.
                if (!dialog)
                    modal->close();
                else if (accept)
                    dialog->accept();
                else
                    dialog->reject();
                return false;
            });
        EXPECT_EQ(accept, ZrStartup::confirmInstance(true));
        // Without this check, a confirmInstance that returned true without asking would pass the
        // accepting round.
        EXPECT_TRUE(asked);
    }
}
