// The scoped answerers the GUI tests give their dialogs and menus with.
#include "tests/gui/toolkit/ToolkitTestApp.h"
#include "tests/support/ModalAnswers.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>

#include <memory>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
std::unique_ptr<testsupport::ModalAnswers> accepting(int& runs)
{
    return testsupport::answerModals(
        [&runs](QWidget* modal)
        {
            ++runs;
            static_cast<QDialog*>(modal)->accept();
            return true;
        });
}
} // namespace

// Gone before the dialog shows, an answerer never reaches it (nor the dead scope it was made in).
TEST(ModalAnswers, AnAnswererGoneBeforeTheDialogNeverAnswersIt)
{
    auto late = std::make_shared<int>(0);
    {
        const auto gone = testsupport::answerModals(
            [late](QWidget*)
            {
                ++*late;
                return true;
            });
    }
    int runs = 0;
    QDialog dialog;
    const auto answers = accepting(runs);
    EXPECT_EQ(QDialog::Accepted, dialog.exec());
    EXPECT_EQ(1, runs);
    EXPECT_EQ(0, *late);
}

// A dialog run again is a new question; an action that says it is done answers nothing more.
TEST(ModalAnswers, ADialogRunTwiceIsAnsweredTwiceUntilTheActionIsDone)
{
    QDialog dialog;
    int runs = 0;
    {
        const auto answers = accepting(runs);
        EXPECT_EQ(QDialog::Accepted, dialog.exec());
        EXPECT_EQ(QDialog::Accepted, dialog.exec());
        EXPECT_EQ(2, answers->answered());
    }
    EXPECT_EQ(2, runs);

    int once = 0;
    const auto first = testsupport::whenModalShows(
        [&once](QWidget* modal)
        {
            ++once;
            static_cast<QDialog*>(modal)->reject();
        });
    EXPECT_EQ(QDialog::Rejected, dialog.exec());
    const auto rest = accepting(runs);
    EXPECT_EQ(QDialog::Accepted, dialog.exec());
    EXPECT_EQ(1, once);
    EXPECT_EQ(1, first->answered());
    EXPECT_EQ(3, runs);
}

TEST(ModalAnswers, APopupMenuIsAnsweredByThePopupAnswerer)
{
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    QAction* second = menu.addAction(QStringLiteral("Second"));
    const auto answers = testsupport::whenPopupShows(
        [second](QWidget* popup)
        {
            auto* shown = qobject_cast<QMenu*>(popup);
            ASSERT_NE(nullptr, shown);
            shown->setActiveAction(second);
            QTest::keyClick(shown, Qt::Key_Return);
        });
    EXPECT_EQ(second, menu.exec(QPoint(100, 100)));
    EXPECT_EQ(1, answers->answered());
}
