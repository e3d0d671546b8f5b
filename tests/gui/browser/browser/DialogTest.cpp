/*
 * Drives the dialog that wraps the browser, from opening to the returned result. The selection
 * cases first install a callback and then call exec, which blocks until the callback has clicked
 * its way out; the return code and the chosen sequence are checked afterwards. The dialog keeps
 * its geometry in settings of its own, so the geometry case destroys one dialog before it reads
 * them and opens the next.
 */
#include "SequenceParser/ImageBrowserOutput.h"
#include "gui/browser/FolderListItem.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/browser/KivoImageBrowserDialog.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using browsertest::TempTree;

namespace
{
// Looks at the first column of top-level rows and returns null when nothing matches, so the names
// passed in have to fit the files made in SetUp.
QTreeWidgetItem* row(KivoImageBrowser* b, const QString& text)
{
    for (int i = 0; i < b->fileList()->topLevelItemCount(); ++i)
        if (b->fileList()->topLevelItem(i)->text(0) == text)
            return b->fileList()->topLevelItem(i);
    return nullptr;
}

// The point is centred only vertically; sideways it is 20 pixels in from the row's left edge.
// Scrolling comes first because it moves the rectangle that visualItemRect returns.
QPoint centre(KivoImageBrowser* b, QTreeWidgetItem* item)
{
    b->fileList()->scrollToItem(item);
    const QRect r = b->fileList()->visualItemRect(item);
    return QPoint(r.left() + 20, r.center().y());
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A size or folder stored by an earlier case would otherwise change how the next dialog
        // opens.
        browsertest::clearBrowserSettings();
        for (int i = 1; i <= 3; ++i)
            tree.dpx("d_" + std::to_string(i) + ".dpx");
        tree.text("t1.txt");
        tree.text("t2.txt");
    }
    TempTree tree;
};
} // namespace

TEST_F(DialogTest, ApplyFollowsTheSelection)
{
    KivoImageBrowserDialog dialog(KivoDrInterfaceProvider::getKivoDrInterface(), QString::fromStdString(tree.root()),
                                  true, QString(), true);
    EXPECT_EQ(QStringLiteral("KivoImageBrowserDialog"), dialog.objectName());
    EXPECT_EQ(QStringLiteral("Image sequence browser..."), dialog.windowTitle());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_NE(nullptr, dialog.qt_metacast("ImageSequenceInfoProviderInterface"));
    EXPECT_EQ(QStringLiteral("ImageBrowserSelectButton"), dialog.applyButton()->objectName());
    EXPECT_EQ(dialog.browser()->getClientArea(), dialog.applyButton()->parentWidget());
    EXPECT_TRUE(dialog.applyButton()->isDefault());
    EXPECT_FALSE(dialog.applyButton()->isEnabled());

    // Must be in place before exec, which does not return until the dialog closes, and must stay
    // in a variable, because the action is armed only while the result lives.
    const auto answer = browsertest::whenModalShows(
        [&dialog](QWidget*)
        {
            KivoImageBrowser* b = dialog.browser();
            QTreeWidgetItem* seq = row(b, QStringLiteral("d_#.dpx"));
            QTest::mouseClick(b->fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(b, seq));
            EXPECT_TRUE(dialog.applyButton()->isEnabled());
            QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        });
    EXPECT_EQ(QDialog::Accepted, dialog.exec());
    // The dialog object outlives exec, so the selection can still be read once the window has
    // closed.
    ImageSequenceInfoInterface* info = dialog.getSequenceInfo();
    ASSERT_TRUE(info->isValid());
    EXPECT_EQ(1, info->getFirstFrame());
    EXPECT_EQ(3, info->getLastFrame());
    EXPECT_EQ(tree.root(), info->getPath());
    EXPECT_EQ("d_", dialog.getImageBrowserOutput()->getPrefix());
}

TEST_F(DialogTest, DoubleClickAcceptsEvenWithApplyDisabled)
{
    KivoImageBrowserDialog dialog(KivoDrInterfaceProvider::getKivoDrInterface(), QString::fromStdString(tree.root()),
                                  false, QString(), false);
    // With unknown types refused, the text sequence t#.txt can be selected but leaves the button
    // disabled; the double click closes the dialog as accepted all the same.
    dialog.allowUnknownImageType(false);
    const auto doubleClick = browsertest::whenModalShows(
        [&dialog](QWidget*)
        {
            KivoImageBrowser* b = dialog.browser();
            QTreeWidgetItem* text = row(b, QStringLiteral("t#.txt"));
            QTest::mouseClick(b->fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(b, text));
            EXPECT_FALSE(dialog.applyButton()->isEnabled());
            QTest::mouseDClick(b->fileList()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(b, text));
        });
    EXPECT_EQ(QDialog::Accepted, dialog.exec());

    KivoImageBrowserDialog other(KivoDrInterfaceProvider::getKivoDrInterface(), QString::fromStdString(tree.root()),
                                 false, QString(), false);
    const auto cancel = browsertest::whenModalShows(
        [](QWidget* w)
        {
            // The button is looked up by its object name, so changing that name breaks this case.
            auto* cancel = w->findChild<QPushButton*>(QStringLiteral("ImageBrowserCancelButton"));
            ASSERT_NE(nullptr, cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
    EXPECT_EQ(QDialog::Rejected, other.exec());
}

TEST_F(DialogTest, GeometrySurvivesReopening)
{
    {
        KivoImageBrowserDialog dialog(KivoDrInterfaceProvider::getKivoDrInterface(),
                                      QString::fromStdString(tree.root()), true, QString(), false);
        // The default differs from the 820 by 610 set next, so a restored size cannot be mistaken
        // for a fresh start.
        EXPECT_EQ(QSize(680, 480), dialog.size());
        dialog.resize(820, 610);
        dialog.move(140, 120);
    }
    // Read only after the block above has destroyed the dialog, so its geometry has been stored by
    // then.
    QSettings s(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("KivoImageBrowserDialog"));
    EXPECT_EQ(820, s.value(QStringLiteral("/overall_width")).toInt());
    EXPECT_EQ(120, s.value(QStringLiteral("/position/y")).toInt());
    KivoImageBrowserDialog again(KivoDrInterfaceProvider::getKivoDrInterface(), QString::fromStdString(tree.root()),
                                 true, QString(), false);
    EXPECT_EQ(QSize(820, 610), again.size());
    EXPECT_EQ(QPoint(140, 120), again.pos());
    // the browser keeps its own size apart from the dialog's
    QSettings bs(QSettings::UserScope, QStringLiteral("KIVO"), QStringLiteral("KivoImageBrowser"));
    EXPECT_TRUE(bs.contains(QStringLiteral("/SequenceDialog/overall width")));
}
