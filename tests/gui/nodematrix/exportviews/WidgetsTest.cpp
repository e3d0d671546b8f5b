// The splitter and its handle, the popup menu, the cell delegate, the extended parameter window and
// the parameter display area in a real scene.
#include "gui/nodematrix/ZrCellDelegate.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodeMatrixSplitter.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/support/ModalAnswers.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

// Tests the smaller widgets alone and then joined together: a splitter moved from code, a menu
// with a title entry, a delegate painting into an image, and the extended parameter window hosted
// in a display area. For the window and the panel, mouse events are built by hand and sent
// straight to the widget, so results can be checked right after each call. In the joined tests a
// press on the panel's handle shows the area with the window in it, while the window's close and
// resize requests act back on the area.
PANEL_TEST_ENVIRONMENT();

TEST(Splitter, HandlesMoveFromCodeWithinTheirRange)
{
    Zr::ZrNodeMatrixSplitter splitter(Qt::Horizontal);
    QWidget* left = new QWidget;
    QWidget* right = new QWidget;
    // The unequal minimums, 50 and 80, tell the two ends of the handle's range apart.
    left->setMinimumWidth(50);
    right->setMinimumWidth(80);
    splitter.addWidget(left);
    splitter.addWidget(right);
    // A collapsible child may be dragged below its minimum down to zero, and then the limits
    // checked below would not hold.
    splitter.setCollapsible(0, false);
    splitter.setCollapsible(1, false);
    splitter.resize(400, 100);
    splitter.show();
    // The sizes come from the layout, which is settled only once the splitter is shown and its
    // events have run.
    QApplication::processEvents();
    auto* handle = qobject_cast<Zr::ZrNodeMatrixSplitterHandle*>(splitter.handle(1));
    ASSERT_TRUE(handle);
    EXPECT_EQ(Qt::Horizontal, handle->orientation());
    QSignalSpy moved(&splitter, &QSplitter::splitterMoved);
    handle->moveTo(150);
    ASSERT_EQ(1, moved.count());
    EXPECT_EQ(150, moved[0].at(0).toInt());
    EXPECT_EQ(150, splitter.sizes()[0]);
    // Far beyond the 400 pixels: the move is cut at the point where the right side keeps its 80,
    // and it still counts as one move.
    handle->moveTo(10000);
    EXPECT_EQ(80, splitter.sizes()[1]);
    EXPECT_EQ(2, moved.count());
    // The other end: a negative target stops at the left side's minimum of 50.
    handle->moveTo(-50);
    EXPECT_EQ(50, splitter.sizes()[0]);
}

TEST(PopupMenu, TitleIsADisabledItalicEntryBeforeASeparator)
{
    // Without a title the menu gets the style but no entries, not even the separator.
    Zr::ZrNodeMatrixPopupMenu plain;
    EXPECT_EQ(QString::fromLatin1(Zr::ZrNodeMatrixPopupMenu::StyleSheet), plain.styleSheet());
    EXPECT_TRUE(plain.actions().isEmpty());
    EXPECT_TRUE(plain.styleSheet().contains(QStringLiteral("QMenu { background-color: #28282A; color: white; "
                                                           "border: none;}")));

    Zr::ZrNodeMatrixPopupMenu menu(QStringLiteral("Node: gain"));
    QAction* first = menu.addAction(QStringLiteral("First"));
    // Title, separator and the added entry: the constructor puts the first two in, so a caller's
    // own entries start at index 2.
    ASSERT_EQ(3, menu.actions().size());
    QAction* title = menu.actions()[0];
    EXPECT_EQ(QStringLiteral("Node: gain"), title->text());
    EXPECT_FALSE(title->isEnabled());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(63, title->font().weight());
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    // Wipes the style to show that fixStyle puts it back whatever was set in between.
    menu.setStyleSheet(QString());
    menu.fixStyle();
    EXPECT_EQ(QString::fromLatin1(Zr::ZrNodeMatrixPopupMenu::StyleSheet), menu.styleSheet());

    // Clicking the title chooses nothing; the first selectable entry is the one after the separator.
    const auto answers = testsupport::answerPopups(
        [&menu](QWidget* popup)
        {
            EXPECT_EQ(&menu, popup);
            // The click on the disabled title must leave the menu open, or the keys that follow
            // would reach nothing. Down then skips the title and the separator, and Return picks
            // the entry it lands on.
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(menu.actions()[0]).center());
            QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
            return false;
        });
    // Blocks while the menu is open, with the callback above running meanwhile, and returns the
    // action that was picked.
    QAction* chosen = menu.exec(QPoint(100, 100));
    EXPECT_EQ(first, chosen);
}

TEST(CellDelegate, FillsTheBackgroundAndDrawsNoFocusFrame)
{
    QStandardItemModel model(1, 1);
    // The colour comes from the model's background role; the option passed to paint carries none.
    model.setData(model.index(0, 0), QBrush(Qt::red), Qt::BackgroundRole);
    Zr::CellDelegate delegate;
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 20);
    // Focus is switched on deliberately, since without it no frame would be drawn in any case.
    option.state = QStyle::State_HasFocus | QStyle::State_Enabled;
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    // One pixel near the corner, where a frame would show, and one in the middle. The image starts
    // white, so red proves that the delegate painted there.
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(1, 1));
    EXPECT_EQ(QColor(Qt::red), image.pixelColor(20, 10));
}

namespace
{
// Follows Qt's convention: a move names no causing button, and the buttons argument holds those
// still down after the event, so a release passes none. sendEvent returns after delivery, which
// lets callers check at once.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
} // namespace

TEST(ExtendedParameterWindow, LayoutAndHandleAreas)
{
    Zr::ZrNodeMatrixExtendedParameterWidget window(QString(), QStringLiteral("ZrNodeMatrixExtendedParameterWidget"));
    EXPECT_EQ(QStringLiteral("node"), window.property("kivouistyle").toString());
    EXPECT_TRUE(window.hasMouseTracking());
    EXPECT_EQ(1, window.layout()->verticalSpacing());
    // layout() gives the grid of the scrolled content and not a layout of the window frame, so
    // controls added through it scroll.
    EXPECT_EQ(window.layout(), window.contentWidget()->layout());
    EXPECT_EQ(QStringLiteral("ZrNodeMatrixParameterWidgetScrollAreaContent"), window.contentWidget()->objectName());
    EXPECT_EQ(QStringLiteral("ZrNodeMatrixParameterWidgetScrollArea"), window.scrollArea()->objectName());
    EXPECT_TRUE(window.scrollArea()->widgetResizable());
    window.setGeometry(0, 0, 300, 200);
    window.show();
    QApplication::processEvents();
    // Both squares are 20 pixels wide and end one pixel short of the edge: 300 - 20 - 1 = 279
    // across and 200 - 20 - 1 = 179 down.
    EXPECT_EQ(QRectF(279, 0, 20, 20), window.closeHandleArea());
    EXPECT_EQ(QRectF(279, 179, 20, 20), window.resizeHandleArea());
    // The labels must cover exactly the areas that react to the mouse, or the visible handle and
    // the active spot would drift apart.
    EXPECT_EQ(QRect(279, 0, 20, 20), window.closeLabel()->geometry());
    EXPECT_EQ(QRect(279, 179, 20, 20), window.resizeLabel()->geometry());
}

TEST(ExtendedParameterWindow, HandleGesturesInTheDisplayArea)
{
    QGraphicsScene scene;
    QGraphicsView graphicsView(&scene);
    auto* area = new Zr::ZrNodeMatrixParameterDisplayArea(QRectF(0, 0, 400, 300));
    area->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsFocusable);
    area->hide();
    auto* proxy = new QGraphicsProxyWidget(area);
    area->setHostedWidget(proxy);
    auto* window =
        new Zr::ZrNodeMatrixExtendedParameterWidget(QString(), QStringLiteral("ZrNodeMatrixExtendedParameterWidget"));
    proxy->setWidget(window);
    // From here the scene owns the area, and with it the proxy and the window, so nothing is
    // deleted by hand.
    scene.addItem(area);
    area->show();
    proxy->setGeometry(area->rect());
    QApplication::processEvents();
    // The fixed points below count on a window 400 wide; at another width they would miss the
    // handles.
    ASSERT_EQ(400, window->width());

    QSignalSpy closes(window, &Zr::ZrNodeMatrixExtendedParameterWidget::requestClose);
    QSignalSpy moves(window, &Zr::ZrNodeMatrixExtendedParameterWidget::requestMove);
    QSignalSpy resizes(window, &Zr::ZrNodeMatrixExtendedParameterWidget::requestResizeFromBottomRight);

    // Resize handle: translucent while dragging; the area follows the corner.
    sendMouse(window, QEvent::MouseButtonPress, QPoint(390, 290), Qt::LeftButton);
    // The press at (390, 290) falls into the bottom right square, which starts at (379, 279) in a
    // 400 by 300 window.
    EXPECT_TRUE(window->isResizing());
    EXPECT_DOUBLE_EQ(0.3, proxy->opacity());
    sendMouse(window, QEvent::MouseMove, QPoint(350, 260), Qt::LeftButton);
    ASSERT_EQ(1, resizes.count());
    // The request carries the pointer position in the window. The area's top left stays at the
    // origin, so that position is at once the new size, 350 by 260.
    EXPECT_EQ(QPointF(350, 260), resizes[0].at(0).toPointF());
    EXPECT_EQ(QRectF(0, 0, 350, 260), area->rect());
    // Released far from the handle on purpose: the drag ends because it was running, wherever the
    // pointer is.
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    EXPECT_FALSE(window->isResizing());
    EXPECT_DOUBLE_EQ(1.0, proxy->opacity());

    // Outside the content: a move request only.
    const QPoint frame(window->width() - 3, 150);
    // Taken from the width after the resize. The point lies 3 pixels inside the right edge, below
    // the close square and above the resize square, so only the frame can react.
    ASSERT_FALSE(window->contentWidget()->geometry().contains(frame));
    sendMouse(window, QEvent::MouseButtonPress, frame, Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, frame, Qt::NoButton);
    EXPECT_EQ(1, moves.count());
    // A press in the content asks for nothing.
    sendMouse(window, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    sendMouse(window, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
    EXPECT_EQ(1, moves.count());

    // Close handle: press and release inside closes the area once.
    const QPoint close = window->closeHandleArea().center().toPoint();
    sendMouse(window, QEvent::MouseButtonPress, close, Qt::LeftButton);
    // The press only arms the handle; the request goes out with the release.
    EXPECT_TRUE(window->isClosePressed());
    sendMouse(window, QEvent::MouseButtonRelease, close, Qt::NoButton);
    EXPECT_EQ(1, closes.count());
    EXPECT_FALSE(window->isClosePressed());
    EXPECT_FALSE(area->isVisible());
    // A release with no press before it sends nothing, because the first release cleared the
    // pressed state.
    sendMouse(window, QEvent::MouseButtonRelease, close, Qt::NoButton);
    EXPECT_EQ(1, closes.count());
}

TEST(ParameterDisplayArea, ResizeRespectsTheHostedMinimum)
{
    Zr::ZrNodeMatrixParameterDisplayArea area(QRectF(0, 0, 400, 300));
    auto* hosted = new QGraphicsWidget(&area);
    hosted->setMinimumSize(100, 80);
    area.setHostedWidget(hosted);
    struct Case
    {
        QPointF corner;
        QRectF expected;
    };
    // The rows build on each other: a refused corner keeps the previous rectangle. With a minimum
    // of 100 by 80, 105 and 85 are refused while 105.5 and 85.5 pass, so each side must exceed its
    // minimum by more than 5. One side too small refuses the whole corner.
    const Case cases[] = {
        {QPointF(250, 200), QRectF(0, 0, 250, 200)},  {QPointF(105, 200), QRectF(0, 0, 250, 200)},
        {QPointF(200, 85), QRectF(0, 0, 250, 200)},   {QPointF(105.5, 85.5), QRectF(0, 0, 105.5, 85.5)},
        {QPointF(50, 50), QRectF(0, 0, 105.5, 85.5)},
    };
    for (const Case& c : cases)
    {
        area.slotRequestResizeFromBottomRight(c.corner);
        EXPECT_EQ(c.expected, area.rect()) << c.corner.x() << "," << c.corner.y();
        // The hosted widget has to match after a refused corner as well.
        EXPECT_EQ(area.rect(), hosted->geometry());
    }
}

TEST(ParameterDisplayArea, ChildEventsCloseAndResizingDrag)
{
    QGraphicsScene scene;
    auto* area = new Zr::ZrNodeMatrixParameterDisplayArea(QRectF(0, 0, 400, 300));
    area->setFlags(QGraphicsItem::ItemIsMovable);
    auto* hosted = new QGraphicsWidget(area);
    area->setHostedWidget(hosted);
    scene.addItem(area);

    area->slotHandleChildEvents();
    EXPECT_TRUE(area->handlesChildEvents());
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setPos(QPointF(10, 10));
    scene.sendEvent(area, &press);
    // A press on the area itself takes back what slotHandleChildEvents switched on. It is
    // accepted, which in normal delivery makes the item the mouse grabber, so that the moves and
    // the release reach it.
    EXPECT_FALSE(area->handlesChildEvents());
    EXPECT_TRUE(press.isAccepted());

    // Set by hand here, as no window is hosted whose resize handle could start it.
    area->setResizing(true);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setPos(QPointF(300, 250));
    move.setButtons(Qt::LeftButton);
    scene.sendEvent(area, &move);
    // While resizing, the move position becomes the bottom right corner; the item is movable, yet
    // its rectangle grows or shrinks instead.
    EXPECT_EQ(QRectF(0, 0, 300, 250), area->rect());
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    scene.sendEvent(area, &release);
    EXPECT_FALSE(area->isResizing());

    area->slotRequestClose();
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(hosted->isVisible());
    area->show();
    // A child hidden along with its parent returns with it, while one hidden by a call of its own
    // would stay hidden. Closing must therefore leave the hosted widget able to reappear.
    EXPECT_TRUE(hosted->isVisible());
}

namespace
{
// Finds the handle by its tooltip, so a changed text makes this return null and the callers fail.
// Only direct children are searched, which keeps labels deeper in the panel out.
QLabel* extendedHandle(Zr::ZrNodeMatrixParameterWidget* panel)
{
    for (QLabel* label : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (label->toolTip() == QStringLiteral("Show extended parameter list"))
            return label;
    }
    return nullptr;
}

void pressAndRelease(QWidget* widget, const QPoint& pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}
} // namespace

TEST(ExtendedParameterWindow, PanelHandleOpensAndTheCloseHandleClosesIt)
{
    paneltest::PanelHarness harness;
    Zr::ZrNodeMatrixParameterWidget* panel = harness.panel(QStringLiteral("ext"), QStringLiteral("Saturation"));
    panel->enableProcessorSwitch(false);
    // One control in the extended list is what makes the handle appear; the last test leaves it
    // out and finds the handle hidden.
    panel->addInteger(QStringLiteral("x"), 0, 10, QString(), Zr::ZrNodeMatrixParameterWidget::Extended);
    panel->setWidgetPos(QStringLiteral("x"), 0, 0, 1, 1, Zr::ZrNodeMatrixParameterWidget::Extended);
    panel->execPositions();
    QLabel* handle = extendedHandle(panel);
    ASSERT_TRUE(handle);
    // isHidden looks at the label's own flag. isVisible would also require the panel around it to
    // be on screen.
    EXPECT_FALSE(handle->isHidden());

    Zr::ZrNode& node = panel->node();
    // Area and window are reached through the node, and they exist, hidden, before the first
    // press.
    Zr::ZrNodeMatrixParameterDisplayArea* area = node.displayArea();
    Zr::ZrNodeMatrixExtendedParameterWidget* window = node.extendedWidget();
    ASSERT_TRUE(area && window);
    EXPECT_FALSE(area->isVisible());
    QSignalSpy requests(panel, &Zr::ZrNodeMatrixParameterWidget::requestExtendedParameterDisplay);
    pressAndRelease(panel, panel->parameterHandleArea().center().toPoint());
    EXPECT_EQ(1, requests.count());
    EXPECT_TRUE(area->isVisible());
    // The title joins the two names given to the harness, "ext" and "Saturation", with a slash.
    EXPECT_EQ(QStringLiteral("Parameters: ext/Saturation"), window->title());

    // The window's close handle hides the area; the handle opens it again.
    QApplication::processEvents();
    pressAndRelease(window, window->closeHandleArea().center().toPoint());
    EXPECT_FALSE(area->isVisible());
    // Reopening must work after a close from the window's side, so the panel may not go on
    // treating the window as open.
    pressAndRelease(panel, panel->parameterHandleArea().center().toPoint());
    EXPECT_EQ(2, requests.count());
    EXPECT_TRUE(area->isVisible());
}

TEST(ExtendedParameterWindow, NoExtendedControlsNoHandle)
{
    paneltest::PanelHarness harness;
    Zr::ZrNodeMatrixParameterWidget* panel = harness.panel(QStringLiteral("plain"), QStringLiteral("Saturation"));
    panel->enableProcessorSwitch(false);
    panel->execPositions();
    // The label exists even without extended controls and is merely hidden, so its absence would
    // be a different failure.
    ASSERT_TRUE(extendedHandle(panel));
    EXPECT_TRUE(extendedHandle(panel)->isHidden());
    QSignalSpy requests(panel, &Zr::ZrNodeMatrixParameterWidget::requestExtendedParameterDisplay);
    // Pressed where the handle would be: hiding the label must also switch off the area under it.
    pressAndRelease(panel, panel->parameterHandleArea().center().toPoint());
    EXPECT_EQ(0, requests.count());
}
