#include "gui/browser/AExtLineEdit.h"
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/SequenceItemsDialog.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// Types into an edit and leaves it for the next one, as the user does with Tab.
void typeAndLeave(SequenceItemsDialog& dialog, AExtLineEdit* edit, const QString& text, QWidget* next)
{
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    next->setFocus();
    QApplication::processEvents();
    Q_UNUSED(dialog);
}

FolderItemModel sequenceModel()
{
    return FolderItemModel(QStringLiteral("s_%04d.dpx"), QStringLiteral("s_####.dpx"), FolderItemModel::ImageSequence,
                           10, 30, 1, 6, 4, 10, Kivo::Beam::ZR_DPX, 21);
}
} // namespace

TEST(SequenceItemsDialogTest, OpensWithTheRowsValues)
{
    FolderItemModel model = sequenceModel();
    SequenceItemsDialog dialog(&model);
    EXPECT_EQ(QStringLiteral("Adjust sequence parameters"), dialog.title());
    EXPECT_EQ(QStringLiteral("s_####.dpx"), dialog.nameEdit()->text());
    EXPECT_EQ(QStringLiteral("10"), dialog.startEdit()->text());
    EXPECT_EQ(QStringLiteral("30"), dialog.endEdit()->text());
    EXPECT_EQ(QStringLiteral("1"), dialog.incrementEdit()->text());
    EXPECT_EQ(QSize(300, 170), dialog.minimumSize());
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isDefault());

    FolderItemModel noFrames(QStringLiteral("x.dpx"), QString(), FolderItemModel::ImageSequence, -1, 5, 1, 6, 4, 10,
                             Kivo::Beam::ZR_DPX, 1);
    SequenceItemsDialog d2(&noFrames);
    EXPECT_EQ(QStringLiteral("-1"), d2.startEdit()->text());
    EXPECT_EQ(QStringLiteral("-1"), d2.endEdit()->text());
    EXPECT_EQ(QStringLiteral("x.dpx"), d2.nameEdit()->text());
}

namespace
{
void activate(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QTest::qWaitForWindowActive(&w, 2000);
}
} // namespace

TEST(SequenceItemsDialogTest, LeavingFieldsKeepsTheRangeConsistent)
{
    FolderItemModel model = sequenceModel();
    SequenceItemsDialog dialog(&model);
    activate(dialog);
    QSignalSpy startLeft(dialog.startEdit(), &AExtLineEdit::focusOut);
    typeAndLeave(dialog, dialog.startEdit(), QStringLiteral("20"), dialog.nameEdit());
    EXPECT_EQ(1, startLeft.count());
    typeAndLeave(dialog, dialog.endEdit(), QStringLiteral("15"), dialog.nameEdit());
    EXPECT_EQ(QStringLiteral("20"), dialog.endEdit()->text());
    auto* startValidator = static_cast<const QIntValidator*>(dialog.startEdit()->validator());
    EXPECT_EQ(20, startValidator->top());
    EXPECT_EQ(-1, startValidator->bottom());

    // an empty start field stays empty and signals nothing
    startLeft.clear();
    typeAndLeave(dialog, dialog.startEdit(), QString(), dialog.nameEdit());
    EXPECT_TRUE(dialog.startEdit()->text().isEmpty());
    EXPECT_EQ(0, startLeft.count());

    // the increment keeps its range from construction
    typeAndLeave(dialog, dialog.incrementEdit(), QStringLiteral("0"), dialog.nameEdit());
    EXPECT_EQ(QStringLiteral("1"), dialog.incrementEdit()->text());
}

TEST(SequenceItemsDialogTest, EndBelowTheFirstFrameBecomesTheFirstFrame)
{
    FolderItemModel model = sequenceModel();
    SequenceItemsDialog dialog(&model);
    activate(dialog);
    typeAndLeave(dialog, dialog.endEdit(), QStringLiteral("5"), dialog.nameEdit());
    EXPECT_EQ(QStringLiteral("10"), dialog.endEdit()->text());
}

TEST(SequenceItemsDialogTest, OkWritesTheModelCancelLeavesIt)
{
    FolderItemModel model = sequenceModel();
    {
        SequenceItemsDialog dialog(&model);
        activate(dialog);
        typeAndLeave(dialog, dialog.nameEdit(), QStringLiteral("shot_####.dpx"), dialog.startEdit());
        typeAndLeave(dialog, dialog.startEdit(), QStringLiteral("12"), dialog.endEdit());
        typeAndLeave(dialog, dialog.endEdit(), QStringLiteral("25"), dialog.incrementEdit());
        typeAndLeave(dialog, dialog.incrementEdit(), QStringLiteral("2"), dialog.nameEdit());
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_EQ(QDialog::Rejected, dialog.result());
    }
    EXPECT_EQ(QStringLiteral("s_%04d.dpx"), model.name());
    EXPECT_EQ(10, model.start());

    SequenceItemsDialog dialog(&model);
    activate(dialog);
    typeAndLeave(dialog, dialog.nameEdit(), QStringLiteral("shot_####.dpx"), dialog.startEdit());
    typeAndLeave(dialog, dialog.startEdit(), QStringLiteral("12"), dialog.endEdit());
    typeAndLeave(dialog, dialog.endEdit(), QStringLiteral("25"), dialog.incrementEdit());
    typeAndLeave(dialog, dialog.incrementEdit(), QStringLiteral("2"), dialog.nameEdit());
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(QStringLiteral("shot_%04d.dpx"), model.name());
    EXPECT_EQ(QStringLiteral("shot_####.dpx"), model.changeDialogName());
    EXPECT_EQ(12, model.start());
    EXPECT_EQ(25, model.end());
    EXPECT_EQ(2, model.increment());
    EXPECT_EQ(21, model.count());
    EXPECT_EQ(FolderItemModel::ImageSequence, model.type());

    // a plain name clears the change-dialog name
    SequenceItemsDialog plain(&model);
    activate(plain);
    typeAndLeave(plain, plain.nameEdit(), QStringLiteral("plain.dpx"), plain.startEdit());
    QTest::mouseClick(plain.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("plain.dpx"), model.name());
    EXPECT_TRUE(model.changeDialogName().isEmpty());
}

TEST(AExtLineEditTest, OutCheckAndValidate)
{
    QWidget window;
    auto* edit = new AExtLineEdit(&window, "edit");
    auto* other = new AExtLineEdit(&window, "other");
    EXPECT_EQ(QStringLiteral("edit"), edit->objectName());
    edit->setValidator(new IntFixupValidator(1, 100, edit));
    activate(window);
    QSignalSpy left(edit, &AExtLineEdit::focusOut);
    edit->setText(QStringLiteral("50"));
    edit->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(1, left.count());
    edit->setOutCheck(true);
    edit->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(1, left.count()); // unchanged text is not checked

    edit->setText(QStringLiteral("250"));
    edit->validate();
    EXPECT_EQ(QStringLiteral("100"), edit->text());
    edit->setText(QStringLiteral("007"));
    edit->validate();
    EXPECT_EQ(QStringLiteral("7"), edit->text());
    other->setText(QStringLiteral("abc"));
    other->validate();
    EXPECT_EQ(QStringLiteral("0"), other->text());
}
