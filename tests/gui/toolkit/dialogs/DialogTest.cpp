/*
 * Checks the frameless dialogs as a user meets them: their frame and size grip, moving them by
 * dragging, the title bar buttons, the content layout and modal running. Each test builds its own
 * dialog on the stack, and those that look at visibility on screen, geometry or dragging first
 * show it and wait until it is exposed. Mouse input is sent to the widgets directly, so no real
 * pointer is moved.
 */
#include "gui/toolkit/KivoDialogGroupBox.h"
#include "gui/toolkit/KivoGroupDialog.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QFrame>
#include <QLabel>
#include <QSizeGrip>
#include <QTest>
#include <QVBoxLayout>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Sends press, move and release synchronously, so the effect can be checked on return. Global
// positions are worked out when each event is built: once the move has shifted the window, the
// release lies further on by the same distance. A dialog must therefore not move again on release.
void drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint by)
{
    // Press names the button both as the cause and as held; a move has no causing button, and on
    // release none is held any more.
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    const QPoint to = from + by;
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
} // namespace

TEST(KivoDialogTest, FramelessWithFrameAndGrip)
{
    KivoDialog dialog;
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.frame()->objectName(), QStringLiteral("KivoDialogFrame"));
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.frame()->size(), QSize(300, 200));
    QSizeGrip* grip = dialog.sizeGrip();
    const int line = dialog.frameWidth();
    // The grip sits in the bottom right corner, inside the frame line, so its position depends on
    // the frame width.
    EXPECT_EQ(grip->pos(), QPoint(300 - grip->width() - line, 200 - grip->height() - line));
    EXPECT_TRUE(grip->isVisible());
    dialog.setResizeEnable(false);
    EXPECT_FALSE(grip->isVisible());
    EXPECT_FALSE(dialog.isSizeGripEnabled());
    // Disabling resizing also switched the grip off. Both are set again before the grip is
    // expected back.
    dialog.setSizeGripEnabled(true);
    dialog.setResizeEnable(true);
    EXPECT_TRUE(grip->isVisible());
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    dialog.setFrameWidth(3);
    EXPECT_EQ(dialog.frameWidth(), 3);
}

TEST(KivoDialogTest, LeftDragMovesRightDragDoesNot)
{
    KivoGroupDialog dialog;
    dialog.resize(300, 200);
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    drag(&dialog, Qt::RightButton, QPoint(3, 3), QPoint(40, 30));
    EXPECT_EQ(dialog.pos(), start);
    drag(&dialog, Qt::LeftButton, QPoint(3, 3), QPoint(40, 30));
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 30));
    // The title bar (the frame box) drags the dialog just the same.
    drag(dialog.frameBox(), Qt::LeftButton, QPoint(50, 10), QPoint(-20, 15));
    // The two drags add up: (40, 30) and (-20, 15) make (20, 45).
    EXPECT_EQ(dialog.pos(), start + QPoint(20, 45));
}

TEST(KivoGroupDialogTest, TitleBarButtonsRightAligned)
{
    KivoGroupDialog dialog;
    dialog.setTitle(QStringLiteral("Test"));
    EXPECT_EQ(dialog.title(), QStringLiteral("Test"));
    EXPECT_EQ(dialog.frameBox()->property("kivouistyle").toString(), QStringLiteral("standard_mac"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The difference between dialog and title bar width is measured once shown, so that the resize
    // below gives a bar of exactly 300 pixels.
    const int margins = dialog.width() - dialog.frameBox()->width();
    dialog.resize(300 + margins, 200);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog.frameBox()->width(), 300);
    // Buttons are 16 wide with 5 between them and at the right edge: 300 - 5 - 16 = 279, then 21
    // less for each one further left: 258, 237, 216.
    EXPECT_EQ(dialog.closeButton()->geometry(), QRect(279, 5, 16, 16));
    EXPECT_EQ(dialog.maximizeButton()->geometry(), QRect(258, 5, 16, 16));
    EXPECT_EQ(dialog.normalSizeButton()->geometry(), QRect(237, 5, 16, 16));
    EXPECT_EQ(dialog.minimizeButton()->geometry(), QRect(216, 5, 16, 16));
    EXPECT_EQ(dialog.closeButton()->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(dialog.minimizeButton()->getAction()->text(), QStringLiteral("Minimize"));
    EXPECT_EQ(dialog.normalSizeButton()->toolTip(), QStringLiteral("Normal Size"));

    dialog.setMaximizeEnable(false);
    EXPECT_FALSE(dialog.maximizeButton()->isVisible());
    // A hidden button keeps its place; the others do not close the gap.
    EXPECT_EQ(dialog.normalSizeButton()->geometry(), QRect(237, 5, 16, 16));

    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(KivoGroupDialogTest, LayoutIsTheContentLayout)
{
    KivoGroupDialog dialog;
    QVBoxLayout* layout = new QVBoxLayout;
    QLabel* label = new QLabel(QStringLiteral("content"));
    layout->addWidget(label);
    dialog.setLayout(layout);
    EXPECT_EQ(dialog.layout(), layout);
    EXPECT_EQ(dialog.content()->layout(), layout);
    // The qualified call reaches Qt's own layout of the dialog, which differs from the content
    // layout that layout() returns.
    EXPECT_NE(dialog.QDialog::layout(), layout);
    // The label had no parent when it was added; installing the layout gives it to the content
    // widget.
    EXPECT_EQ(label->parentWidget(), dialog.content());
}

TEST(KivoGroupDialogTest, ExecHidesMinimizeForGood)
{
    KivoGroupDialog dialog;
    // Must be set up before exec(), which blocks until the dialog is answered, and kept in a
    // variable, since it acts only while it lives.
    const auto answer = toolkittest::whenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // isHidden() asks whether the button itself was hidden; isVisible() would be false here
    // anyway, as the dialog has closed.
    EXPECT_TRUE(dialog.minimizeButton()->isHidden());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.minimizeButton()->isVisible());
    EXPECT_TRUE(dialog.closeButton()->isVisible());
    QTest::mouseClick(dialog.normalSizeButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.maximizeButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isMaximized());
}
