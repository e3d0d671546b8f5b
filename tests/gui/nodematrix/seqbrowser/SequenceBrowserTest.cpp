// The sequence-browser control: embedded browser, its window, the names it sends.

#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"
#include "gui/nodematrix/ZrSBDialog.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "gui/toolkit/KivoSplitter.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>

// Drives the sequence-browser control with clicks, resizes and presets, and reads the result from
// its nodeMessage signal, its dialog and the stored settings. The fixture puts a three-frame DPX
// sequence into a temporary directory; the picking tests preset its pattern, wait for the row to
// appear in the file list and click it. A validator must be set before preset(), or the name is
// refused. The dialog's position lives in QSettings and so outlasts a control, which is why SetUp
// clears it.
PANEL_TEST_ENVIRONMENT();

namespace
{
// Polls cond while running the event loop in 20 ms slices, so timers and queued signals it depends
// on can be delivered. cond is called repeatedly and must be free of side effects.
bool waitFor(std::function<bool()> cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(20);
    // Asked once more after the loop, so a condition that came true during the last wait still
    // counts.
    return cond();
}

// Searches the top-level rows for an exact match in column 0; nullptr means the row has not been
// listed yet.
QTreeWidgetItem* row(KivoImageBrowser* b, const QString& text)
{
    QTreeWidget* list = b->fileList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text)
            return list->topLevelItem(i);
    return nullptr;
}

// A failed ASSERT leaves just this helper, so the tests check the signal count themselves
// afterwards.
void clickRow(KivoImageBrowser* b, const QString& text)
{
    ASSERT_TRUE(waitFor([&]() { return row(b, text) != nullptr; })) << text.toStdString();
    QTreeWidgetItem* item = row(b, text);
    // The rectangle is in viewport coordinates, so the row has to be scrolled into view before it
    // is measured, and the click goes to the viewport.
    b->fileList()->scrollToItem(item);
    const QRect r = b->fileList()->visualItemRect(item);
    QTest::mouseClick(b->fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 20, r.center().y()));
}

class SequenceBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration is static and outlives a test; the check keeps later tests from registering
        // again.
        if (!KivoDrInterfaceProvider::isRegistered())
            KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
        // Removes the whole group, including ZrSBDialog/pos, so the dialog opens at its default
        // place whatever an earlier test stored.
        QSettings().remove(QStringLiteral("ZrSBDialog"));
        const QString first = dir.filePath(QStringLiteral("A001.0001.dpx"));
        // execute() returns a negative code if the tool cannot be started, so a missing oiiotool
        // fails here as well.
        ASSERT_EQ(QProcess::execute(QStringLiteral("oiiotool"),
                                    {QStringLiteral("--pattern"), QStringLiteral("constant:color=0.5,0.5,0.5"),
                                     QStringLiteral("8x4"), QStringLiteral("3"), QStringLiteral("-d"),
                                     QStringLiteral("uint10"), QStringLiteral("-o"), first}),
                  0);
        // Pads the frame number to four digits: 2 gives A001.0002.dpx. With the first file the
        // sequence covers frames 1 to 3.
        for (int i = 2; i <= 3; ++i)
            ASSERT_TRUE(
                QFile::copy(first, dir.filePath(QStringLiteral("A001.%1.dpx").arg(i, 4, 10, QLatin1Char('0')))));
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(SequenceBrowser, SplitterFollowsTheShape)
{
    Zr::ZrNodeMatrixSequenceBrowser control(QStringLiteral("filename"), false);
    // 900 by 300 is exactly three to one and still stacks the panes; one pixel more in width puts
    // them side by side.
    control.resize(900, 300);
    control.show();
    QTest::qWait(20);
    EXPECT_EQ(control.browser()->centralSplitter()->orientation(), Qt::Vertical);
    control.resize(901, 300);
    QTest::qWait(20);
    EXPECT_EQ(control.browser()->centralSplitter()->orientation(), Qt::Horizontal);
    EXPECT_TRUE(control.valueField()->isHidden());
    EXPECT_EQ(control.dialog()->objectName(), QStringLiteral("ZrSBDialog"));
    EXPECT_TRUE(control.dialog()->isHidden());
}

TEST_F(SequenceBrowser, PickingInEitherBrowserSendsTheName)
{
    for (bool full : {true, false})
    {
        Zr::ZrNodeMatrixSequenceBrowser control(QStringLiteral("filename"), full);
        // Without a pattern this validator accepts any string, which is enough for preset() to go
        // through.
        control.setValidator(new QRegExpValidator(&control));
        control.resize(400, 600);
        control.show();
        QSignalSpy spy(&control, SIGNAL(nodeMessage(QString, QVariant, bool)));
        control.preset(QVariant(dir.filePath(QStringLiteral("A001.####.dpx"))));
        // A preset is silent, so whatever the spy holds later comes from the click.
        EXPECT_EQ(spy.count(), 0);
        clickRow(control.browser(), QStringLiteral("A001.####.dpx"));
        // The full browser writes the frames it found into the name, here 1-3; the other one keeps
        // the plain pattern.
        const QString expected =
            dir.path() + (full ? QStringLiteral("/A001.1-3####.dpx") : QStringLiteral("/A001.####.dpx"));
        ASSERT_GE(spy.count(), 1) << full;
        EXPECT_EQ(spy.last().at(1), QVariant(expected));
        EXPECT_EQ(control.currentSetting(), QVariant(expected));
    }

    Zr::ZrNodeMatrixSequenceBrowser control(QStringLiteral("filename"), false);
    control.setValidator(new QRegExpValidator(&control));
    control.preset(QVariant(dir.filePath(QStringLiteral("A001.####.dpx"))));
    QSignalSpy spy(&control, SIGNAL(nodeMessage(QString, QVariant, bool)));
    // The argument of sendMessage() comes out as the third signal argument, whereas a pick in the
    // dialog below sends true.
    control.sendMessage(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(2).toBool());
    control.toggleDialog();
    ASSERT_TRUE(control.dialog()->isVisible());
    clickRow(control.dialog()->browser(), QStringLiteral("A001.####.dpx"));
    ASSERT_GE(spy.count(), 2);
    EXPECT_TRUE(spy.last().at(2).toBool());
    EXPECT_EQ(spy.last().at(1), QVariant(dir.path() + QStringLiteral("/A001.####.dpx")));
    EXPECT_TRUE(control.dialog()->isVisible());
}

TEST_F(SequenceBrowser, WindowRemembersWhereItStood)
{
    Zr::ZrNodeMatrixSequenceBrowser control(QStringLiteral("filename"), false);
    control.show();
    // The button and the dialog alternate: opening the dialog hides the button, closing it brings
    // the button back.
    EXPECT_FALSE(control.raiseButton()->isHidden());
    control.toggleDialog();
    ASSERT_TRUE(control.dialog()->isVisible());
    EXPECT_TRUE(control.raiseButton()->isHidden());
    EXPECT_EQ(control.dialog()->size(), QSize(400, 600));
    EXPECT_EQ(control.dialog()->pos(), QPoint(100, 100));
    control.dialog()->move(230, 140);
    // Lets the window system's move events arrive before the dialog is closed and its position is
    // read back from the settings.
    QTest::qWait(50);
    control.toggleDialog();
    EXPECT_FALSE(control.dialog()->isVisible());
    EXPECT_FALSE(control.raiseButton()->isHidden());
    EXPECT_EQ(QSettings().value(QStringLiteral("ZrSBDialog/pos")).toPoint(), QPoint(230, 140));
    control.toggleDialog();
    EXPECT_EQ(control.dialog()->pos(), QPoint(230, 140));
    control.toggleDialog();
}

TEST_F(SequenceBrowser, PresetNeedsValidator)
{
    // Has to exist before preset(), which reports the refusal in a message box.
    paneltest::BoxCatcher catcher;
    Zr::ZrNodeMatrixSequenceBrowser control(QStringLiteral("filename"), false);
    control.preset(QVariant(QStringLiteral("/shots/A001.####.dpx")));
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes()[0].title, QStringLiteral("ZrNodeMatrixSequenceBrowser"));
    EXPECT_EQ(catcher.boxes()[0].text, QStringLiteral("Scripting 'preset(\"filename\",\"/shots/A001.####.dpx\")' is "
                                                      "rejected. There is no validator."));
    EXPECT_TRUE(control.currentSetting().toString().isEmpty());
}
