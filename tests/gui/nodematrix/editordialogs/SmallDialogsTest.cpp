// Port selection, metadata dialog and excerpt, and the text input dialog.
#include "gui/nodematrix/KivoTextInputDialog.h"
#include "gui/nodematrix/ZrMetaDataDialog.h"
#include "gui/nodematrix/ZrMetaDataExcerpt.h"
#include "gui/nodematrix/ZrPortSelectionDialog.h"
#include "tests/gui/nodematrix/editordialogs/DialogTestSupport.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/support/ModalAnswers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

// Drives three small dialogs and the metadata excerpt widget as a user would and checks what they
// show and what they hand back. The port selection tests share a fixture whose node has three
// output ports, one already marked as a render target, so the boxes start in a mixed state. The
// metadata dialog test carries its geometry through QSettings from one dialog instance to the
// next, so it clears that settings group first. The modal tests install their answer before
// calling exec(), because exec() does not return until the dialog closes.
PANEL_TEST_ENVIRONMENT();

using dialogtest::button;

namespace
{
class PortSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        node = harness.scene()->addNode(QStringLiteral("split"), QStringLiteral("Splitter"), Zr::ProcessingNode);
        for (const char* name : {"out1", "out2", "out3"})
            node->addOutputPort(QString::fromLatin1(name), Zr::NormalPort);
        // Marking only the middle port gives every test one checked box between two unchecked
        // ones, so a wrong order or an inverted flag shows up.
        node->outputPort(QStringLiteral("out2"), Zr::NormalPort)->setProcessingRenderTarget(true);
    }
    paneltest::PanelHarness harness;
    Zr::ZrNode* node = nullptr;
};

// Folds each box's label and state into one string, such as "out2=on", so a single list comparison
// covers the number of boxes, their order, their labels and their check marks.
QStringList checkTexts(const Zr::ZrPortSelectionDialog& dialog)
{
    QStringList texts;
    for (QCheckBox* box : dialog.checkBoxes())
        texts << box->text() + (box->isChecked() ? QStringLiteral("=on") : QStringLiteral("=off"));
    return texts;
}
} // namespace

TEST_F(PortSelection, BoxesFollowThePortsAndApplyFillsTheResult)
{
    Zr::ZrPortSelectionDialog dialog(node, QStringLiteral("ZrPortSelectionDialog"));
    EXPECT_EQ(QStringLiteral("ZrPortSelectionDialog: Set render targets"), dialog.title());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ((QStringList{"out1=off", "out2=on", "out3=off"}), checkTexts(dialog));
    QStringList buttons;
    for (QAbstractButton* each : dialog.buttonBox()->buttons())
    {
        buttons << each->text();
        EXPECT_EQ(QStringLiteral("ZrNodeSelectionDialogAcceptButton"), each->objectName());
    }
    // The order of the buttons in a QDialogButtonBox follows the platform's style, so the texts
    // are sorted before they are compared.
    buttons.sort();
    EXPECT_EQ((QStringList{"Apply", "Cancel", "Clear"}), buttons);
    // A button with the reset role neither accepts nor rejects the box, which is why Clear can
    // leave the dialog open.
    EXPECT_EQ(QDialogButtonBox::ResetRole, dialog.buttonBox()->buttonRole(button(dialog.buttonBox(), "Clear")));

    dialog.show();
    dialog.checkBoxes()[2]->setChecked(true);
    button(dialog.buttonBox(), QStringLiteral("Apply"))->click();
    // The dialog's own result() returns the port map and hides QDialog::result(), so the cast is
    // needed to reach the accept code.
    EXPECT_EQ(QDialog::Accepted, static_cast<QDialog&>(dialog).result());
    const QMap<QString, bool> expected{{"out1", false}, {"out2", true}, {"out3", true}};
    // The map holds unchecked ports too: out1 is present with false, out2 keeps its initial true
    // and out3 has the true set by the click above.
    EXPECT_EQ(expected, dialog.result());
}

TEST_F(PortSelection, ClearUnchecksAllAndCancelChangesNothing)
{
    Zr::ZrPortSelectionDialog dialog(node, QStringLiteral("ZrPortSelectionDialog"));
    dialog.show();
    button(dialog.buttonBox(), QStringLiteral("Clear"))->click();
    EXPECT_EQ((QStringList{"out1=off", "out2=off", "out3=off"}), checkTexts(dialog));
    EXPECT_TRUE(dialog.isVisible());
    button(dialog.buttonBox(), QStringLiteral("Cancel"))->click();
    EXPECT_EQ(QDialog::Rejected, static_cast<QDialog&>(dialog).result());
    // Cancel leaves the map empty, which a caller can tell apart from the map of three false
    // values that Clear followed by Apply gives.
    EXPECT_TRUE(dialog.result().isEmpty());

    // Clear then Apply maps every port to false.
    Zr::ZrPortSelectionDialog second(node, QStringLiteral("ZrPortSelectionDialog"));
    second.show();
    button(second.buttonBox(), QStringLiteral("Clear"))->click();
    button(second.buttonBox(), QStringLiteral("Apply"))->click();
    const QMap<QString, bool> expected{{"out1", false}, {"out2", false}, {"out3", false}};
    EXPECT_EQ(expected, second.result());
}

TEST(MetaDataDialog, GeometryDefaultsAndFollowsMovesAndResizes)
{
    // Geometry stored by an earlier run would replace the defaults expected below, so the whole
    // group is removed first.
    QSettings().remove(QStringLiteral("ZrMetaDataDisplay"));
    {
        Zr::ZrMetaDataDialog dialog(QStringLiteral("ZrMetaDataDisplay"));
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        ASSERT_TRUE(dialog.browser());
        dialog.readSettings();
        EXPECT_EQ(QSize(400, 600), dialog.size());
        EXPECT_EQ(QPoint(100, 100), dialog.pos());
        dialog.browser()->setHtml(QStringLiteral("<p>metadata</p>"));
        dialog.show();
        // Move and resize events for a window are delivered through the event loop, so events are
        // processed both before and after the geometry changes.
        QApplication::processEvents();
        dialog.move(150, 170);
        dialog.resize(420, 380);
        QApplication::processEvents();
        // The position is read back instead of assuming (150, 170), since a window system may
        // place the window somewhere else.
        const QPoint movedTo = dialog.pos();
        dialog.close();
        QSettings settings;
        EXPECT_EQ(QSize(420, 380), settings.value(QStringLiteral("ZrMetaDataDisplay/size")).toSize());
        EXPECT_EQ(movedTo, settings.value(QStringLiteral("ZrMetaDataDisplay/pos")).toPoint());
    }
    // A fresh dialog with the same name must pick up the stored 420 by 380 and the stored position
    // in place of the 400 by 600 default.
    Zr::ZrMetaDataDialog next(QStringLiteral("ZrMetaDataDisplay"));
    next.readSettings();
    EXPECT_EQ(QSize(420, 380), next.size());
    EXPECT_EQ(QSettings().value(QStringLiteral("ZrMetaDataDisplay/pos")).toPoint(), next.pos());
}

TEST(MetaDataExcerpt, ShowsNotAvailableThenTheTextsLiterally)
{
    Zr::ZrMetaDataExcerpt excerpt(QStringLiteral("ZrMetaDataExcerpt"));
    EXPECT_EQ(QStringLiteral("-N/A-"), excerpt.reelSceneTakeLabel()->text());
    EXPECT_EQ(QStringLiteral("-N/A-"), excerpt.timeCodeLabel()->text());
    EXPECT_EQ(QStringLiteral("-N/A-"), excerpt.imageContentLabel()->text());
    QStringList titles;
    for (QLabel* label : excerpt.findChildren<QLabel*>())
    {
        // The three value labels still read -N/A- at this point, so filtering that text out leaves
        // just the fixed headings, in child order.
        if (label->text() != QStringLiteral("-N/A-"))
            titles << label->text();
    }
    EXPECT_EQ((QStringList{"Reel\tScene\tTake", "Time Code Information", "Image Content Information\t\tChange"}),
              titles);

    // The byte E4 is a Latin-1 character and not valid UTF-8 here. The label must show it as the
    // character whose UTF-8 form is C3 A4, so the texts have to be decoded as Latin-1.
    excerpt.setMetaData("Time code\t\t01:00:00:00", "ISO\t\t800\t800", "<b>x</b>\t12\t\xE4");
    EXPECT_EQ(QStringLiteral("Time code\t\t01:00:00:00"), excerpt.timeCodeLabel()->text());
    EXPECT_EQ(QStringLiteral("ISO\t\t800\t800"), excerpt.imageContentLabel()->text());
    EXPECT_EQ(QString::fromUtf8("<b>x</b>\t12\t\xC3\xA4"), excerpt.reelSceneTakeLabel()->text());
    // Markup in a clip name is shown, not rendered.
    for (QLabel* label : {excerpt.reelSceneTakeLabel(), excerpt.timeCodeLabel(), excerpt.imageContentLabel()})
        EXPECT_EQ(Qt::PlainText, label->textFormat());
}

TEST(TextInputDialog, TextTitleButtonsAndResults)
{
    KivoTextInputDialog dialog;
    EXPECT_EQ(QStringLiteral("input dialog"), dialog.windowTitle());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(QStringLiteral("&Ok"), dialog.okButton()->text());
    EXPECT_EQ(QStringLiteral("&Cancel"), dialog.cancelButton()->text());
    EXPECT_FALSE(dialog.textEdit()->isReadOnly());

    dialog.setWindowTitle(QStringLiteral("Script"));
    EXPECT_EQ(QStringLiteral("Script"), dialog.windowTitle());
    // The text goes in as HTML and comes out plain: the tags are gone and the bold run joins its
    // neighbour as "Hello world".
    dialog.setText(QStringLiteral("<html><body><p>Hello <b>world</b></p></body></html>"));
    EXPECT_EQ(QStringLiteral("Hello world"), dialog.getText());
    dialog.selectAll();
    EXPECT_EQ(QStringLiteral("Hello world"), dialog.textEdit()->textCursor().selectedText());

    // Accepted with OK.
    {
        // The handler is kept in a named local so that it lives through the exec() call below. It
        // clicks the real button, so the button's own connection decides the result.
        const auto answers = testsupport::answerModals(
            [&dialog](QWidget* modal)
            {
                EXPECT_EQ(&dialog, modal);
                QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
                return false;
            });
        EXPECT_EQ(QDialog::Accepted, dialog.exec());
    }

    // Cancelled after editing: the text is still there, only the result says not to use it.
    {
        const auto answers = testsupport::answerModals(
            [&dialog](QWidget* modal)
            {
                EXPECT_EQ(&dialog, modal);
                // The earlier selectAll() left the whole text selected, and a typed character
                // would replace it. Moving the cursor to the end drops the selection, so "!" is
                // appended.
                dialog.textEdit()->moveCursor(QTextCursor::End);
                QTest::keyClicks(dialog.textEdit(), QStringLiteral("!"));
                QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
                return false;
            });
        EXPECT_EQ(QDialog::Rejected, dialog.exec());
    }
    EXPECT_EQ(QStringLiteral("Hello world!"), dialog.getText());
}

TEST(TextInputDialog, ScriptsReachItsMethods)
{
    KivoTextInputDialog dialog;
    // The meta object lists only signals, slots and invokable methods. indexOfMethod() gives -1
    // for a plain C++ method or for a signature not in normalized form, so the parameters are
    // written as QString without const or reference.
    for (const char* method : {"setWindowTitle(QString)", "setText(QString)", "getText()", "selectAll()"})
        EXPECT_GE(dialog.metaObject()->indexOfMethod(method), 0) << method;
}
