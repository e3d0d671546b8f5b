// The editor's graphics view on a shown editor: shortcuts, wheel and key zoom, rubber band,
// panning, border scrolling, the port toggle, navigation labels, tool buttons and the zoom panel;
// select-all and paste on an editor over the real engine facade.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixNavLabel.h"
#include "gui/nodematrix/ZrNodeMatrixZoomPanel.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/nodematrix/support/FacadeEditorTest.h"
#include "tests/gui/nodematrix/support/ModalAnswerers.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWheelEvent>

using namespace Zr;

// Sends key, wheel, mouse and hover events to the editor's graphics view and checks its transform,
// scroll bars, selection and signals. Most tests use a scene harness with two tiles placed far
// apart, so that scrolling and the overview zoom have something to act on. Select-all and paste
// use a second fixture over the real engine facade, because they lead to editing operations that
// ask the engine. Both fixtures show and focus the view last, once the tiles stand, as the view's
// shortcuts depend on keyboard focus. Boxes and menus are met by answerer objects that must exist
// before the event that opens them.
NODEMATRIX_FACADE_TEST_ENVIRONMENT();

namespace
{
// Polls with events running, so that timers and boxes can act between checks. The last call of
// done() still counts a result that arrives right at the limit.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(10);
    return done();
}

// The editor at 640 x 480 with its view focused, so that the view's shortcuts act.
void showWithFocus(ZrNodeMatrixEditor& editor, ZrNodeMatrixGraphicsView* view)
{
    editor.resize(640, 480);
    // The view is set to the editor's full size, so that it matches the 640 x 480 of the window.
    view->setGeometry(0, 0, 640, 480);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    // Focus is set after activation: the view's shortcuts have widget context and do nothing while
    // another widget has the focus.
    view->setFocus();
    // An inactive window only gives a warning, because tests that send events straight to the
    // viewport can work without it.
    if (!QTest::qWaitForWindowActive(&editor, 2000))
        qWarning("editor window not active");
}

class GraphicsViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        view = harness.editor->view();
        ASSERT_NE(nullptr, view);
        // Nodes far out so that the scene is larger than the view and can scroll.
        a = node("a", "Gain", {"in"}, {"out"}, QPoint(1, 1));
        b = node("b", "Saturation", {"in"}, {"out"}, QPoint(6, 5));
        // Called after both tiles have been placed, so that the scene takes in the far one.
        scene->adjustMatrix();
        showWithFocus(*harness.editor, view);
    }

    ZrNode* node(const QString& name, const QString& type, const QStringList& inputs, const QStringList& outputs,
                 const QPoint& index)
    {
        // Makes a tile in the scene with the listed ports. Either list may be empty, which the
        // port toggle tests use for nodes with only one kind of port.
        ZrNode* n = scene->addNode(name, type, ProcessingNode);
        for (const QString& input : inputs)
            n->addInputPort(input, NormalPort);
        for (const QString& output : outputs)
            n->addOutputPort(output, NormalPort);
        n->moveToIndex(index);
        return n;
    }

    // Without rotation, the diagonal of the transform holds the horizontal and the vertical scale.
    double scaleX() const { return view->transform().m11(); }
    double scaleY() const { return view->transform().m22(); }
    void setScale(double factor)
    {
        // scale() multiplies the current transform, so without the reset a second setScale(0.5)
        // would end at 0.25.
        view->resetTransform();
        view->scale(factor, factor);
    }
    void wheel(int delta)
    {
        const QPoint pos(100, 100);
        // The delta is passed as an angle in eighths of a degree, where 120 is one notch of a
        // common wheel. The pixel delta stays empty.
        QWheelEvent event(QPointF(pos), QPointF(view->viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(view, Qt::Key(key), modifiers);
    }
    // A bare AltGr press and release, as the window system delivers it (no text).
    void altGr()
    {
        QTest::sendKeyEvent(QTest::Press, view, Qt::Key_AltGr, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, view, Qt::Key_AltGr, QString(), Qt::NoModifier);
    }
    void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
    {
        // button is the one that caused the event and buttons are those held after it. A release
        // therefore passes the left button as the cause and none as held.
        QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Finds a label by its action code, because the order in the list differs from the codes.
    // Gives null if no label has the code.
    ZrNodeMatrixNavLabel* label(int action) const
    {
        for (ZrNodeMatrixNavLabel* l : view->navigationLabels())
            if (l->action() == action)
                return l;
        return nullptr;
    }

    nmscene::EditorHarness harness;
    // Must stay below the harness: members are initialized in the order of their declaration, and
    // this one already calls it.
    ZrNodeMatrixGraphicsScene* scene = harness.scene();
    ZrNodeMatrixGraphicsView* view = nullptr;
    ZrNode* a = nullptr;
    ZrNode* b = nullptr;
};

// The view of an editor over the real engine facade: select-all and paste reach editing
// operations that ask the engine.
class GraphicsViewEditingTest : public nmfacade::FacadeEditorTest
{
protected:
    void SetUp() override
    {
        nmfacade::FacadeEditorTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so without this
        // check the editor would be used although setup had failed.
        if (HasFatalFailure())
            return;
        scene = editor->scene();
        view = editor->view();
        ASSERT_NE(nullptr, view);
        a = node("a", "Gain", QPoint(1, 1));
        b = node("b", "Saturation", QPoint(6, 5));
        scene->adjustMatrix();
        showWithFocus(*editor, view);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(view, Qt::Key(key), modifiers);
    }

    ZrNodeMatrixGraphicsScene* scene = nullptr;
    ZrNodeMatrixGraphicsView* view = nullptr;
    ZrNode* a = nullptr;
    ZrNode* b = nullptr;
};

// A focusable scene item that records the key presses the scene hands it, except the presses of
// the modifier keys themselves.
class KeyRecorder : public QGraphicsRectItem
{
public:
    // Without this flag the item could not take the scene's focus and would receive no keys.
    KeyRecorder() : QGraphicsRectItem(0, 0, 10, 10) { setFlag(QGraphicsItem::ItemIsFocusable); }
    struct Press
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int count;
    };
    QList<Press> presses;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A simulated Ctrl+V also delivers the press of Ctrl itself. Filtering the modifier keys
        // leaves exactly one record for the V.
        const QList<int> modifierKeys = {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr};
        if (event->type() != QEvent::KeyPress || modifierKeys.contains(event->key()))
        {
            // Ignored events can travel on to whoever else may handle them.
            event->ignore();
            return;
        }
        presses.append(Press{event->key(), event->modifiers(), event->text(), event->count()});
        event->accept();
    }
};
} // namespace

TEST_F(GraphicsViewTest, ConstructionLabelsButtonsAndQuickSave)
{
    EXPECT_EQ("ZrNodeMatrixGraphicsView", view->objectName());
    EXPECT_EQ(harness.editor.get(), view->parentWidget());
    EXPECT_EQ(QGraphicsView::NoAnchor, view->transformationAnchor());
    EXPECT_EQ(scene, view->myScene());
    EXPECT_TRUE(view->isVisible());

    // The expected positions below are built from the icon's size, so they hold for whatever size
    // the resource has.
    const QPixmap north(":/Nav_North");
    ASSERT_FALSE(north.isNull());
    const int W = north.width();
    const int H = north.height();
    const QList<ZrNodeMatrixNavLabel*> labels = view->navigationLabels();
    ASSERT_EQ(11, labels.size());
    // Action codes in list order, which is not ascending: the third label carries 4, and 6 comes
    // last.
    const int codes[] = {0, 1, 4, 3, 2, 5, 7, 8, 9, 10, 6};
    // If the icon were 24 x 24, the second label would sit at (2 * 24 + 6, 37) = (54, 37) and the
    // seventh at (4 * 24 + 12, 33 - 24) = (108, 9).
    const QPoint positions[] = {{W + 4, 37},          {2 * W + 6, 37},      {3 * W + 8, 37},      {4, H + 39},
                                {4, 2 * H + 41},      {4, 3 * H + 43},      {4 * W + 12, 33 - H}, {5 * W + 14, 33 - H},
                                {6 * W + 16, 33 - H}, {7 * W + 18, 33 - H}, {8 * W + 20, 33 - H}};
    for (int i = 0; i < labels.size(); ++i)
    {
        EXPECT_EQ(codes[i], labels[i]->action()) << i;
        EXPECT_EQ(positions[i], labels[i]->pos()) << i;
        EXPECT_EQ("ZrNodeMatrixNavLabel", labels[i]->objectName());
        EXPECT_FALSE(labels[i]->pixmap(Qt::ReturnByValue).isNull()) << i;
        EXPECT_FALSE(labels[i]->isVisible());
    }

    const QList<QPushButton*> buttons = view->toolButtons();
    ASSERT_EQ(4, buttons.size());
    const char* names[] = {"ZrNodeMatrixCopyNodeButton", "ZrNodeMatrixRemoveWireButton", "ZrNodeMatrixRemoveNodeButton",
                           "ZrNodeMatrixAddWireButton"};
    const char* tips[] = {"Copy Node(s)", "Remove Wire", "Remove Node(s)", "Add Wire"};
    // Row number and offset for the y position, row * 30 + offset: 184, 216, 248 and 280, a step
    // of 32 between buttons.
    const int rows[][2] = {{5, 34}, {6, 36}, {7, 38}, {8, 40}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(names[i], buttons[i]->objectName());
        EXPECT_EQ(tips[i], buttons[i]->toolTip());
        EXPECT_EQ(QSize(30, 30), buttons[i]->iconSize());
        EXPECT_FALSE(buttons[i]->isEnabled());
        EXPECT_FALSE(buttons[i]->isVisible());
        EXPECT_EQ(QPoint(2, rows[i][0] * 30 + rows[i][1]), buttons[i]->pos()) << i;
    }

    // The editor's permissions reach the buttons; the display switch shows labels and buttons.
    emit harness.editor->allowAddWire(true);
    emit harness.editor->allowCopyNode(true);
    EXPECT_TRUE(view->addWireButton()->isEnabled());
    EXPECT_TRUE(view->copyNodeButton()->isEnabled());
    // Only the two permissions emitted above may change anything; this button got none and stays
    // disabled.
    EXPECT_FALSE(view->removeNodeButton()->isEnabled());
    view->slotDisplayNavLabels();
    EXPECT_TRUE(view->navigationShown());
    EXPECT_TRUE(labels.first()->isVisible());
    EXPECT_TRUE(buttons.first()->isVisible());
    view->slotDisplayNavLabels();
    EXPECT_FALSE(labels.first()->isVisible());

    // The editor answers an add-wire request without a selection with a box.
    nmscene::BoxAnswerer boxes;
    QSignalSpy addWire(view, &ZrNodeMatrixGraphicsView::executeAddWire);
    QSignalSpy copy(view, &ZrNodeMatrixGraphicsView::executeCopyNode);
    view->addWireButton()->click();
    view->copyNodeButton()->click();
    EXPECT_EQ(1, addWire.count());
    EXPECT_EQ(1, copy.count());

    // Quick save sits in the main window's registry; the others act on the view only.
    const QList<QAction*> saves = harness.window.getShortcutList().value("Node Matrix Editor");
    ASSERT_EQ(1, saves.size());
    EXPECT_EQ("Quick save processing", saves.first()->text());
    EXPECT_EQ(QKeySequence("Ctrl+S"), saves.first()->shortcut());
    const QList<QAction*> actions = view->actions();
    const QList<QPair<QString, QKeySequence>> expected = {{"Select all nodes", QKeySequence("Ctrl+A")},
                                                          {"Past node", QKeySequence("Ctrl+V")},
                                                          {"Zoom node matrix", QKeySequence("Ctrl++")},
                                                          {"Zoom node matrix", QKeySequence("Ctrl+-")},
                                                          {"Toggle in/out port", QKeySequence(Qt::Key_AltGr)},
                                                          {"Check data consistency", QKeySequence("Ctrl+Q")},
                                                          {"Save viewport", QKeySequence("Ctrl+W")}};
    // Fatal, because the loop indexes the expected list by the number of actions found. Quick save
    // is absent from this list, as it is registered with the window.
    ASSERT_EQ(expected.size(), actions.size());
    for (int i = 0; i < actions.size(); ++i)
    {
        EXPECT_EQ(Qt::WidgetShortcut, actions[i]->shortcutContext());
        EXPECT_EQ(expected[i].first, actions[i]->text()) << i;
        EXPECT_EQ(expected[i].second, actions[i]->shortcut()) << i;
    }
}

TEST_F(GraphicsViewTest, QuickSaveFollowsItsSwitch)
{
    QSignalSpy save(view, &ZrNodeMatrixGraphicsView::shortCutSaveProcessing);
    view->quickSaveAction()->trigger();
    EXPECT_EQ(1, save.count());
    view->enableQuickSave(false);
    view->quickSaveAction()->trigger();
    EXPECT_EQ(1, save.count());
    // Switched on twice on purpose. A second connection would make one trigger emit twice and take
    // the count from 1 to 3 instead of 2.
    view->enableQuickSave(true);
    view->enableQuickSave(true);
    view->quickSaveAction()->trigger();
    EXPECT_EQ(2, save.count());
}

TEST_F(GraphicsViewTest, WheelZoomsByWholeNotches)
{
    // A full notch scales by 0.95, so two notches down give 0.95 * 0.95 = 0.9025.
    wheel(-240);
    EXPECT_NEAR(0.9025, scaleX(), 1e-12);
    EXPECT_NEAR(0.9025, scaleY(), 1e-12);
    // Half a notch up and half a notch down leave the scale as it was.
    wheel(60);
    wheel(-60);
    EXPECT_NEAR(0.9025, scaleX(), 1e-12);
    // One notch up divides by 0.95: 0.9025 / 0.95 = 0.95.
    wheel(120);
    EXPECT_NEAR(0.95, scaleX(), 1e-12);
    // Four notches up would reach about 1.17, but the scale stops at 1.
    wheel(480);
    EXPECT_DOUBLE_EQ(1.0, scaleX());
    EXPECT_DOUBLE_EQ(1.0, scaleY());
}

TEST_F(GraphicsViewTest, KeyZoomWithinItsLimits)
{
    // One step from 0.97 would give about 1.02, so this start shows that the key lands exactly on
    // 1 and does not overshoot.
    setScale(0.97);
    key(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(1.0, scaleX());
    EXPECT_TRUE(view->transform().isIdentity());
    // At full size a further step in changes nothing, not even the offset, since the whole
    // transform must be the identity.
    key(Qt::Key_Plus);
    EXPECT_TRUE(view->transform().isIdentity());
    key(Qt::Key_Minus);
    EXPECT_NEAR(0.95, scaleX(), 1e-12);

    // At the lower limit nothing scales.
    setScale(0.1);
    // A step down from here would give 0.095, below the limit, so the scale is left untouched.
    key(Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(0.1, scaleX());
    EXPECT_EQ(scene->centerNode(), a);
}

TEST_F(GraphicsViewTest, SaveViewportWritesTheVisibleSceneRectangle)
{
    // Scrolled and scaled before saving, so that a rectangle which ignored either one would
    // differ.
    view->horizontalScrollBar()->setValue(40);
    view->verticalScrollBar()->setValue(30);
    setScale(0.5);
    key(Qt::Key_W);
    // Computed after the key press from the same viewport. The bounding rectangle turns the mapped
    // polygon into the form that is stored.
    const QRectF expected =
        view->mapToScene(QRect(0, 0, view->viewport()->width(), view->viewport()->height())).boundingRect();
    QSettings settings;
    const QVariant stored = settings.value("ZrNodeMatrixGraphicsView/VisibleScene");
    // The type is checked first, because converting some other value would quietly give an empty
    // rectangle.
    ASSERT_EQ(QMetaType::QRectF, int(stored.type()));
    EXPECT_EQ(expected, stored.toRectF());
}

TEST_F(GraphicsViewTest, ConsistencyShortcutEmits)
{
    QSignalSpy check(view, &ZrNodeMatrixGraphicsView::checkDataConsistency);
    key(Qt::Key_Q);
    EXPECT_EQ(1, check.count());
}

TEST_F(GraphicsViewTest, RubberBandWithCtrlAlt)
{
    QSignalSpy band(view, &ZrNodeMatrixGraphicsView::rubberBandSelection);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
    // The drag runs up and to the left, so the raw rectangle between the points has a negative
    // size. The view has to normalize it for the band as well as for the signal.
    const QPoint from(300, 200);
    const QPoint to(120, 60);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, both);
    EXPECT_TRUE(view->rubberBand()->isVisible());
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, both);
    EXPECT_EQ(QRect(from, to).normalized(), view->rubberBand()->geometry());
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, both);
    EXPECT_FALSE(view->rubberBand()->isVisible());
    ASSERT_EQ(1, band.count());
    // The signal carries the band in scene coordinates, although it was drawn in those of the
    // viewport.
    EXPECT_EQ(view->mapToScene(QRect(from, to).normalized()), band.at(0).at(0).value<QPolygonF>());
}

TEST_F(GraphicsViewTest, PressesOnFreeTilesAndTheContextMenuRequest)
{
    scene->requestSelection(a, true);
    ASSERT_EQ(1, scene->currentNodeSelection().size());
    QSignalSpy cell(scene, &ZrNodeMatrixGraphicsScene::indexSelected);
    // Cell (0, 0) is free; its tile never sees the press.
    const QPoint freeCell = view->mapFromScene(scene->indexPosition(QPoint(0, 0)) + QPointF(40, 40));
    mouse(QEvent::MouseButtonPress, freeCell, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mouse(QEvent::MouseButtonRelease, freeCell, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // A left press on a free cell clears the selection, and the scene does not announce the cell
    // as selected.
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    EXPECT_EQ(0, cell.count());

    // Selected again because the left press has just cleared it; the middle button must do the
    // same on its own.
    scene->requestSelection(a, true);
    mouse(QEvent::MouseButtonPress, freeCell, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());

    // The editor answers the request on a free cell with the cell's menu, closed here unchosen.
    nmanswer::MenuAnswerer cellMenu(QString{});
    QSignalSpy menu(view, &ZrNodeMatrixGraphicsView::generalContextMenuRequest);
    // The right press requests the menu here even with Ctrl held.
    mouse(QEvent::MouseButtonPress, freeCell, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    ASSERT_EQ(1, menu.count());
    EXPECT_EQ(view->mapToScene(freeCell), menu.at(0).at(0).toPointF());
    EXPECT_EQ(1, cellMenu.menus);
    EXPECT_TRUE(cellMenu.title.isEmpty());
    EXPECT_TRUE(cellMenu.entries.contains("Add Node"));
    EXPECT_FALSE(cellMenu.entries.contains("Add Master Control"));
    // The menu was closed without a choice, so only the two tiles from SetUp() remain.
    EXPECT_EQ(2, scene->nodes().size());
}

TEST_F(GraphicsViewTest, AltPansAndLeftDragsScrollAtTheBorder)
{
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(100);
    // A plain move first, so that the view knows where the pointer was. The Alt move is then 10 to
    // the right and 5 down, and the scroll bars go back by as much: 100 - 10 = 90 and 100 - 5 =
    // 95. The content follows the pointer.
    mouse(QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouse(QEvent::MouseMove, QPoint(210, 205), Qt::NoButton, Qt::NoButton, Qt::AltModifier);
    EXPECT_EQ(90, view->horizontalScrollBar()->value());
    EXPECT_EQ(95, view->verticalScrollBar()->value());

    // The middle of the visible area is far from the left and right borders, which lets the first
    // drag test the top border alone.
    const QSize area = view->visibleRegion().boundingRect().size();
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(100);
    // Ten pixels from the top scrolls one step of 30 upwards, 100 - 30 = 70, and leaves the
    // horizontal bar alone.
    mouse(QEvent::MouseMove, QPoint(area.width() / 2, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(100, view->horizontalScrollBar()->value());
    EXPECT_EQ(70, view->verticalScrollBar()->value());
    // In the corner both directions act at once: 100 - 30 = 70 across and 70 - 30 = 40 down.
    mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(70, view->horizontalScrollBar()->value());
    EXPECT_EQ(40, view->verticalScrollBar()->value());
    // Without the left button, or with another button too, nothing scrolls.
    mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(70, view->horizontalScrollBar()->value());
    EXPECT_EQ(40, view->verticalScrollBar()->value());
}

TEST_F(GraphicsViewTest, DoubleClickTogglesViewingOnlyWhileLocked)
{
    const QPoint onA = view->mapFromScene(a->mapToScene(a->boundingRect().center()));
    harness.editor->setEditingAllowed(false);
    // Locking the editor must have reached the scene, because the double clicks below depend on
    // it.
    ASSERT_TRUE(scene->isClipping());
    mouse(QEvent::MouseButtonDblClick, onA, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(a->selectedForViewing());
    mouse(QEvent::MouseButtonDblClick, onA, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(a->selectedForViewing());

    // With editing allowed again, the same double click no longer selects the tile for viewing.
    harness.editor->setEditingAllowed(true);
    mouse(QEvent::MouseButtonDblClick, onA, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(a->selectedForViewing());
}

TEST_F(GraphicsViewTest, BareAltGrTogglesTheViewedPort)
{
    nmscene::BoxAnswerer boxes;
    altGr();
    // Waits because the box may come up only after the key event has returned.
    ASSERT_TRUE(waitUntil([&] { return boxes.seen.count == 1; }));
    EXPECT_EQ("ZrNodeMatrixGraphicsView", boxes.seen.title);
    EXPECT_EQ("Please select a node for viewing first.", boxes.seen.text);

    // The output previews first; AltGr goes to the input and back.
    a->selectForViewing(true);
    ZrNodePort* in = a->inputPort("in", NormalPort);
    ZrNodePort* out = a->outputPort("out", NormalPort);
    ASSERT_TRUE(out->previewing());
    altGr();
    EXPECT_TRUE(in->previewing());
    EXPECT_FALSE(out->previewing());
    altGr();
    EXPECT_TRUE(out->previewing());
    EXPECT_FALSE(in->previewing());
    // Still the one box from the start: with a viewed node and both ports present, toggling asks
    // nothing.
    EXPECT_EQ(1, boxes.seen.count);
}

TEST_F(GraphicsViewTest, AltGrNeedsBothTogglePorts)
{
    nmscene::BoxAnswerer boxes;
    // Only an input: it previews, but there is no output to toggle to.
    ZrNode* sink = node("sink", "Gain", {"in"}, {}, QPoint(3, 3));
    sink->selectForViewing(true);
    ASSERT_TRUE(sink->inputPort("in", NormalPort)->previewing());
    // Calls the slot directly, as the path from the key to it is covered by the test above.
    view->slot_AltGr();
    ASSERT_TRUE(waitUntil([&] { return boxes.seen.count == 1; }));
    EXPECT_EQ("In order to toggle, select corresponding ports once.", boxes.seen.text);

    // Only outputs: nothing to toggle, silently.
    sink->selectForViewing(false);
    ZrNode* source = node("source", "SequenceInput", {}, {"out"}, QPoint(3, 5));
    source->selectForViewing(true);
    view->slot_AltGr();
    // Gives a box time to appear before its absence is checked.
    QTest::qWait(60);
    EXPECT_EQ(1, boxes.seen.count);
    EXPECT_TRUE(source->outputPort("out", NormalPort)->previewing());
}

TEST_F(GraphicsViewTest, NavigationLabelsActWhileHovered)
{
    view->verticalScrollBar()->setValue(200);
    ZrNodeMatrixNavLabel* north = label(0);
    ASSERT_NE(nullptr, north);
    QEvent enter(QEvent::Enter);
    // Entering the label starts its timer, which repeats the action every 50 milliseconds until
    // the pointer leaves.
    QApplication::sendEvent(north, &enter);
    EXPECT_TRUE(north->timer()->isActive());
    EXPECT_EQ(50, north->timer()->interval());
    // Two steps of 25 take the bar from 200 to 150. Waiting for "at most" allows for further ticks
    // in between.
    ASSERT_TRUE(waitUntil([&] { return view->verticalScrollBar()->value() <= 150; }));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(north, &leave);
    EXPECT_FALSE(north->timer()->isActive());
    // The number of ticks is not known, so only the step size is checked: the distance must be a
    // multiple of 25.
    EXPECT_EQ(0, (200 - view->verticalScrollBar()->value()) % 25);

    view->horizontalScrollBar()->setValue(100);
    // update() on a label performs its action once, without hovering. Codes 2 and 3 move the
    // horizontal bar by +25 and -25, and code 1 moves the vertical bar by +25.
    label(2)->update();
    EXPECT_EQ(125, view->horizontalScrollBar()->value());
    label(3)->update();
    EXPECT_EQ(100, view->horizontalScrollBar()->value());
    const int vertical = view->verticalScrollBar()->value();
    label(1)->update();
    EXPECT_EQ(vertical + 25, view->verticalScrollBar()->value());

    // Code 9 sets 0.5 whatever the scale was. Code 5 then multiplies by 0.95 to reach 0.475, and
    // code 4 divides by it to return to 0.5.
    label(9)->update();
    EXPECT_DOUBLE_EQ(0.5, scaleX());
    label(5)->update();
    EXPECT_NEAR(0.475, scaleX(), 1e-12);
    label(4)->update();
    EXPECT_NEAR(0.5, scaleX(), 1e-12);
    // Codes 10, 8 and 7 are fixed scales too, 0.25, 0.75 and full size, so they do not build on
    // each other.
    label(10)->update();
    EXPECT_DOUBLE_EQ(0.25, scaleY());
    label(8)->update();
    EXPECT_DOUBLE_EQ(0.75, scaleY());
    label(7)->update();
    EXPECT_TRUE(view->transform().isIdentity());
    label(4)->update();
    EXPECT_TRUE(view->transform().isIdentity());

    // The overview shrinks each axis separately, and only if the outermost item lies beyond the
    // view. With a height of 480 and an item at 600 the factor is 480 / 600 = 0.8; an axis that
    // already fits stays at 1.
    label(6)->update();
    const QPointF outmost = scene->outmostVisibleItemPosition();
    EXPECT_DOUBLE_EQ(outmost.x() > view->width() ? view->width() / outmost.x() : 1.0, scaleX());
    EXPECT_DOUBLE_EQ(outmost.y() > view->height() ? view->height() / outmost.y() : 1.0, scaleY());
    // Makes sure the tiles really reach below the view, or the checks above could pass without any
    // shrinking.
    EXPECT_LT(scaleY(), 1.0);
}

TEST_F(GraphicsViewTest, ZoomPanelDrivesTheEditorsView)
{
    ZrNodeMatrixZoomPanel panel(nmscene::app(), *harness.editor);
    EXPECT_EQ(nullptr, panel.parentWidget());
    EXPECT_FALSE(panel.acceptDrops());
    ASSERT_NE(nullptr, panel.zoomInButton());
    EXPECT_EQ("Zoom", panel.zoomInButton()->getAction()->text());
    EXPECT_EQ("Overview", panel.zoomOverButton()->getAction()->text());
    EXPECT_EQ("Zoom In", panel.zoomInButton()->toolTip());
    EXPECT_TRUE(panel.zoomOutButton()->toolTip().startsWith("Zoom Out"));
    EXPECT_TRUE(panel.zoom100Button()->toolTip().startsWith("Zoom Reset"));

    // At full size the zoom-in button changes nothing but still centres.
    view->centerOn(2000, 2000);
    const QPointF before = view->mapToScene(view->viewport()->rect().center());
    panel.zoomInButton()->click();
    EXPECT_TRUE(view->transform().isIdentity());
    EXPECT_NE(before, view->mapToScene(view->viewport()->rect().center()));

    panel.zoomOutButton()->click();
    EXPECT_NEAR(0.95, scaleX(), 1e-12);
    panel.zoomInButton()->click();
    EXPECT_DOUBLE_EQ(1.0, scaleX());
    // Zoomed out again so that the reset has something to undo.
    panel.zoomOutButton()->click();
    panel.zoom100Button()->click();
    EXPECT_TRUE(view->transform().isIdentity());
    panel.zoomOverButton()->click();
    EXPECT_LT(scaleY(), 1.0);
}

TEST_F(GraphicsViewTest, ShownViewActivatesItsScene)
{
    // A scene is active only while a view showing it is, so this rests on the window activation
    // done in SetUp().
    EXPECT_TRUE(scene->isActive());
}

TEST_F(GraphicsViewEditingTest, SelectAllTogglesAndRespectsTheLock)
{
    // Nothing here may ask; an answered dialog would show up in the answerer.
    nmanswer::Answerer answerer;
    QSignalSpy selection(view, &ZrNodeMatrixGraphicsView::shortCutSelection);
    // The signal's argument says what is wanted, true to select and false to deselect, and changes
    // with every press.
    key(Qt::Key_A);
    EXPECT_EQ((QList<ZrNode*>{a, b}), scene->currentNodeSelection());
    // The editor's enabling follows the selection to the view's tool buttons.
    EXPECT_TRUE(view->copyNodeButton()->isEnabled());
    EXPECT_TRUE(view->removeNodeButton()->isEnabled());
    key(Qt::Key_A);
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    EXPECT_FALSE(view->copyNodeButton()->isEnabled());
    EXPECT_FALSE(view->removeNodeButton()->isEnabled());
    ASSERT_EQ(2, selection.count());
    EXPECT_TRUE(selection.at(0).at(0).toBool());
    EXPECT_FALSE(selection.at(1).at(0).toBool());

    // Locked, the view still toggles and asks; the editor selects nothing.
    editor->setEditingAllowed(false);
    // The wish alternates in the view itself and not by looking at the selection. While locked it
    // therefore moves on to true, although nothing gets selected.
    key(Qt::Key_A);
    ASSERT_EQ(3, selection.count());
    EXPECT_TRUE(selection.at(2).at(0).toBool());
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    EXPECT_FALSE(view->copyNodeButton()->isEnabled());

    // Unlocked, the toggle goes on from where it was: deselect, then select again.
    editor->setEditingAllowed(true);
    key(Qt::Key_A);
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    key(Qt::Key_A);
    // The whole run of arguments is true, false, true while locked, false, true.
    ASSERT_EQ(5, selection.count());
    EXPECT_FALSE(selection.at(3).at(0).toBool());
    EXPECT_TRUE(selection.at(4).at(0).toBool());
    EXPECT_EQ((QList<ZrNode*>{a, b}), scene->currentNodeSelection());
    EXPECT_TRUE(answerer.objectNames.isEmpty()) << answerer.objectNames.join(", ").toStdString();
}

TEST_F(GraphicsViewEditingTest, PasteWithoutSelectionStaysWithTheView)
{
    nmanswer::Answerer answerer;
    auto* focus = new KeyRecorder;
    // The scene takes ownership of the item, so the test does not delete it.
    scene->addItem(focus);
    // Placed at negative coordinates, away from the tiles.
    focus->setPos(-100, -100);
    focus->setFocus();
    ASSERT_EQ(focus, scene->focusItem());
    // Taken as a baseline, so that the later checks measure the change and not a fixed list.
    const QStringList engineBefore = engineNodes();
    QSignalSpy copy(view, &ZrNodeMatrixGraphicsView::shortCutCopyNode);

    // No node selected: the view hands a bare Ctrl+V to its own key handling, which gives it to
    // the scene's focus item (the text field of an embedded panel, in use).
    key(Qt::Key_V);
    EXPECT_EQ(0, copy.count());
    ASSERT_EQ(1, focus->presses.size());
    EXPECT_EQ(Qt::Key_V, focus->presses.first().key);
    EXPECT_EQ(Qt::KeyboardModifiers(Qt::ControlModifier), focus->presses.first().modifiers);
    // The key arrives as it was sent, with Ctrl, no text and a count of 1, so the focus item can
    // recognize a paste.
    EXPECT_TRUE(focus->presses.first().text.isEmpty());
    EXPECT_EQ(1, focus->presses.first().count);
    EXPECT_EQ(2, scene->nodes().size());
    EXPECT_EQ(engineBefore, engineNodes());

    // A node selected: the paste duplicates it beside itself, in the engine too.
    scene->requestSelection(a, true);
    key(Qt::Key_V);
    EXPECT_EQ(1, copy.count());
    // With a node selected the view uses the key itself; the focus item gets no second press.
    EXPECT_EQ(1, focus->presses.size());
    const QList<ZrNode*> nodes = scene->nodes();
    ASSERT_EQ(3, nodes.size());
    // The new tile is found as the one that is neither a nor b, since its name is generated and
    // not known beforehand.
    ZrNode* duplicate = nullptr;
    for (ZrNode* n : nodes)
        if (n != a && n != b)
            duplicate = n;
    ASSERT_NE(nullptr, duplicate);
    EXPECT_EQ("Gain", duplicate->nodeType());
    // A QUuid in text form has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters in
    // all. The next check makes sure that it also parses as one.
    EXPECT_EQ(38, duplicate->nodeName().size());
    EXPECT_FALSE(QUuid(duplicate->nodeName()).isNull());
    // A distance of 1 means a direct neighbour and not a diagonal one. Seen from (1, 1), that
    // could be (2, 1) or (1, 2).
    EXPECT_EQ(1, (duplicate->getIndex() - a->getIndex()).manhattanLength());
    EXPECT_TRUE(engineNodes().contains(duplicate->nodeName()));
    EXPECT_EQ(engineBefore.size() + 1, engineNodes().size());
    // The selection moves from the copied node to the new one.
    EXPECT_EQ(QList<ZrNode*>{duplicate}, scene->currentNodeSelection());
    EXPECT_TRUE(answerer.objectNames.isEmpty()) << answerer.objectNames.join(", ").toStdString();
}
