/*
 * Turns mouse, wheel and keyboard input on the node matrix into scrolling, zooming and signals,
 * and lays navigation labels and tool buttons over it. The constructor builds this overlay and
 * then hides it through the same toggle that later shows it. Zooming asks ZrNodeMatrixZoom for the
 * step or scale, changes the view's transform and then centres again. In the press, release and
 * move handlers the Ctrl+Alt rubber band is dealt with first; mouse events that are not used up go
 * on to QGraphicsView and so to the scene. The scene pointer may be null and is tested before use.
 */
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNavLabel.h"
#include "gui/nodematrix/ZrNodeMatrixZoom.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>

namespace Zr
{
namespace
{
bool ctrlAndAlt(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) && (modifiers & Qt::AltModifier);
}

ZrNodeMatrixZoom::Scale scaleOf(const QTransform& transform)
{
    return ZrNodeMatrixZoom::Scale{transform.m11(), transform.m22()};
}
} // namespace

ZrNodeMatrixGraphicsView::ZrNodeMatrixGraphicsView(KivoMainWindow& mainWindow, ZrNodeMatrixGraphicsScene* scene,
                                                   const QString& name, QWidget* parent)
    : QGraphicsView(scene, parent), m_scene(scene), m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this)),
      m_mainWindow(&mainWindow)
{
    setObjectName(name);
    // Qt would otherwise shift the view on a scale() to hold an anchor point; here centerView() or
    // centerOn() sets the position after a zoom.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    installViewportNavigation();
    installWiringTools();
    // m_navigationShown starts as true, so this call flips it to false and hides the overlay. It
    // must follow both install calls, which fill the lists it walks.
    slotDisplayNavLabels();

    addShortcutAction(tr("Select all nodes"), QKeySequence(Qt::CTRL + Qt::Key_A), SLOT(slot_Ctrl_A()));
    // Quick save acts window-wide and is listed in the main window's shortcut registry.
    m_quickSaveAction = new QAction(tr("Quick save processing"), this);
    m_quickSaveAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    connect(m_quickSaveAction, SIGNAL(triggered()), this, SLOT(slot_Ctrl_S()), Qt::UniqueConnection);
    mainWindow.addAction(m_quickSaveAction, QStringLiteral("Node Matrix Editor"), false);
    addShortcutAction(tr("Past node"), QKeySequence(Qt::CTRL + Qt::Key_V), SLOT(slot_Ctrl_V()));
    addShortcutAction(tr("Zoom node matrix"), QKeySequence(Qt::CTRL + Qt::Key_Plus), SLOT(slot_Ctrl_Plus()));
    addShortcutAction(tr("Zoom node matrix"), QKeySequence(Qt::CTRL + Qt::Key_Minus), SLOT(slot_Ctrl_Minus()));
    addShortcutAction(tr("Toggle in/out port"), QKeySequence(Qt::Key_AltGr), SLOT(slot_AltGr()));
    addShortcutAction(tr("Check data consistency"), QKeySequence(Qt::CTRL + Qt::Key_Q), SLOT(slot_Ctrl_Q()));
    addShortcutAction(tr("Save viewport"), QKeySequence(Qt::CTRL + Qt::Key_W), SLOT(slot_Ctrl_W()));
}

ZrNodeMatrixGraphicsView::~ZrNodeMatrixGraphicsView()
{
    // The QPointer is null if the main window was destroyed first. The action is still alive here,
    // since Qt deletes child objects only after this destructor body.
    if (m_mainWindow)
        m_mainWindow->removeShortcut(m_quickSaveAction);
    qDebug().noquote().nospace() << "~ZrNodeMatrixGraphicsView instance " << objectName();
}

// The slot must be a SLOT() string, which Qt looks up at run time: a misspelt name compiles and
// only gives a warning. The view owns the action, and addAction() is what makes its shortcut live
// there.
QAction* ZrNodeMatrixGraphicsView::addShortcutAction(const QString& text, const QKeySequence& key, const char* slot)
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    // Limits the key to times when the view itself has the focus, so that Ctrl+A or Ctrl+V in
    // another widget is not caught.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, SIGNAL(triggered()), this, slot);
    addAction(action);
    return action;
}

QPointF ZrNodeMatrixGraphicsView::visiblePart()
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ZrNodeMatrixGraphicsView::installViewportNavigation()
{
    // One picture sets the raster for the labels, so the icons are expected to share its size.
    // With W = H = 30 the row at y 37 has x 34, 66 and 98, the column at x 4 has y 69, 101 and
    // 133, and the top row lies at y 3. Neighbours are 2 pixels apart, and the top row ends at y
    // 33, 4 pixels above the next.
    const QPixmap north(QStringLiteral(":/Nav_North"));
    const int W = north.width();
    const int H = north.height();
    struct Entry
    {
        const char* pixmap;
        int action;
        QPoint pos;
    };
    const Entry entries[] = {
        {":/Nav_North", 0, QPoint(W + 4, 37)},
        {":/Nav_South", 1, QPoint(2 * W + 6, 37)},
        {":/Nav_ZoomIn", 4, QPoint(3 * W + 8, 37)},
        {":/Nav_West", 3, QPoint(4, H + 39)},
        {":/Nav_East", 2, QPoint(4, 2 * H + 41)},
        {":/Nav_ZoomOut", 5, QPoint(4, 3 * H + 43)},
        {":/Nav_Zoom100", 7, QPoint(4 * W + 12, 33 - H)},
        {":/Nav_Zoom75", 8, QPoint(5 * W + 14, 33 - H)},
        {":/Nav_Zoom50", 9, QPoint(6 * W + 16, 33 - H)},
        {":/Nav_Zoom25", 10, QPoint(7 * W + 18, 33 - H)},
        {":/Nav_ZoomMatrix", 6, QPoint(8 * W + 20, 33 - H)},
    };
    for (const Entry& entry : entries)
    {
        // A child of the view, not a scene item: it keeps its place while the matrix scrolls, and
        // Qt deletes it with the view.
        auto* label = new ZrNodeMatrixNavLabel(this, entry.action, this);
        label->setObjectName(QStringLiteral("ZrNodeMatrixNavLabel"));
        label->setPixmap(QPixmap(QString::fromLatin1(entry.pixmap)));
        label->adjustSize();
        label->move(entry.pos);
        m_navLabels.append(label);
    }
}

QPushButton* ZrNodeMatrixGraphicsView::addToolButton(const QString& pixmap, const QString& name, int row, int offset,
                                                     const QString& tip, const char* slot)
{
    const QPixmap picture(pixmap);
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(30, 30));
    // Starts disabled and hidden: the allow methods enable it, slotDisplayNavLabels() shows it.
    // The explicit hide() also keeps it from appearing when the view is first shown.
    button->setEnabled(false);
    button->hide();
    // The step is the picture's height, not the 30-pixel icon size: at height 32, row 5 with
    // offset 34 gives y 194 and row 6 with offset 36 gives 228.
    button->move(2, row * picture.height() + offset);
    button->setToolTip(tip);
    connect(button, SIGNAL(clicked()), this, slot);
    m_toolButtons.append(button);
    return button;
}

void ZrNodeMatrixGraphicsView::installWiringTools()
{
    m_copyNodeButton = addToolButton(QStringLiteral(":/Node_Copy"), QStringLiteral("ZrNodeMatrixCopyNodeButton"), 5, 34,
                                     tr("Copy Node(s)"), SLOT(slotExecuteCopyNode()));
    m_removeWireButton = addToolButton(QStringLiteral(":/Wire_Remove"), QStringLiteral("ZrNodeMatrixRemoveWireButton"),
                                       6, 36, tr("Remove Wire"), SLOT(slotExecuteRemoveWire()));
    m_removeNodeButton = addToolButton(QStringLiteral(":/Node_Remove"), QStringLiteral("ZrNodeMatrixRemoveNodeButton"),
                                       7, 38, tr("Remove Node(s)"), SLOT(slotExecuteRemoveNode()));
    m_addWireButton = addToolButton(QStringLiteral(":/Wire_Add"), QStringLiteral("ZrNodeMatrixAddWireButton"), 8, 40,
                                    tr("Add Wire"), SLOT(slotExecuteAddWire()));
}

void ZrNodeMatrixGraphicsView::centerView()
{
    if (ZrNode* node = m_scene ? m_scene->centerNode() : nullptr)
        centerOn(node);
    else
        centerOn(0.0, 0.0);
}

void ZrNodeMatrixGraphicsView::enableQuickSave(bool enable)
{
    // UniqueConnection allows enabling twice, or right after construction: the slot stays
    // connected once, so one press emits one save signal.
    if (enable)
        connect(m_quickSaveAction, SIGNAL(triggered()), this, SLOT(slot_Ctrl_S()), Qt::UniqueConnection);
    else
        disconnect(m_quickSaveAction, SIGNAL(triggered()), this, SLOT(slot_Ctrl_S()));
}

bool ZrNodeMatrixGraphicsView::zoomIn()
{
    const ZrNodeMatrixZoom::Step step = ZrNodeMatrixZoom::zoomIn(scaleOf(transform()));
    if (step.kind == ZrNodeMatrixZoom::Step::None)
        return false;
    scale(ZrNodeMatrixZoom::ZoomInFactor, ZrNodeMatrixZoom::ZoomInFactor);
    // The step can overshoot: if the factor were 1.25, a scale of 0.9 on both axes would become
    // 1.125 and be set back to exactly 1. Both axes are tested because zoomOverview() can leave
    // them different.
    if (transform().m11() > 1.0 && transform().m22() > 1.0)
        resetTransform();
    centerView();
    return true;
}

void ZrNodeMatrixGraphicsView::zoomOut()
{
    const ZrNodeMatrixZoom::Step step = ZrNodeMatrixZoom::zoomOut(scaleOf(transform()));
    if (step.kind == ZrNodeMatrixZoom::Step::Multiply)
        scale(step.factor, step.factor);
    centerView();
}

void ZrNodeMatrixGraphicsView::zoomTo(double factor)
{
    // Starting from the identity makes the factor absolute: zoomTo(0.5) twice gives 0.5, not 0.25.
    resetTransform();
    if (factor != 1.0)
        scale(factor, factor);
    centerView();
}

void ZrNodeMatrixGraphicsView::zoomOverview()
{
    // The fit is an absolute scale for each axis, so an earlier zoom must be dropped before it is
    // applied.
    resetTransform();
    const QPointF outmost = m_scene ? m_scene->outmostVisibleItemPosition() : QPointF();
    const ZrNodeMatrixZoom::Scale fit = ZrNodeMatrixZoom::overview(QSizeF(width(), height()), outmost);
    scale(fit.x, fit.y);
    centerOn(0.0, 0.0);
}

// ---- tool buttons ----

void ZrNodeMatrixGraphicsView::allowAddWire(bool allow)
{
    m_addWireButton->setEnabled(allow);
}

void ZrNodeMatrixGraphicsView::allowRemoveWire(bool allow)
{
    m_removeWireButton->setEnabled(allow);
}

void ZrNodeMatrixGraphicsView::allowRemoveNode(bool allow)
{
    m_removeNodeButton->setEnabled(allow);
}

void ZrNodeMatrixGraphicsView::allowCopyNode(bool allow)
{
    m_copyNodeButton->setEnabled(allow);
}

void ZrNodeMatrixGraphicsView::slotExecuteAddWire()
{
    emit executeAddWire();
}

void ZrNodeMatrixGraphicsView::slotExecuteRemoveWire()
{
    emit executeRemoveWire();
}

void ZrNodeMatrixGraphicsView::slotExecuteRemoveNode()
{
    emit executeRemoveNode();
}

void ZrNodeMatrixGraphicsView::slotExecuteCopyNode()
{
    emit executeCopyNode();
}

void ZrNodeMatrixGraphicsView::slotDisplayNavLabels()
{
    m_navigationShown = !m_navigationShown;
    for (ZrNodeMatrixNavLabel* label : m_navLabels)
        label->setVisible(m_navigationShown);
    for (QPushButton* button : m_toolButtons)
        button->setVisible(m_navigationShown);
}

// ---- shortcuts ----

void ZrNodeMatrixGraphicsView::slot_Ctrl_A()
{
    // The first press asks to select, the next to deselect, as the flag flips after each signal.
    emit shortCutSelection(!m_selectAll);
    m_selectAll = !m_selectAll;
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_S()
{
    emit shortCutSaveProcessing();
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_V()
{
    if (!m_scene || m_scene->currentNodeSelection().isEmpty())
    {
        // Nothing to duplicate: the paste belongs to a text field of an embedded panel.
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(), false, 1);
        // The base handler passes the key to the scene, which gives it to the item with the focus.
        // The call is synchronous, so an event on the stack is enough.
        QGraphicsView::keyPressEvent(&paste);
        return;
    }
    emit shortCutCopyNode();
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_Plus()
{
    zoomIn();
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_Minus()
{
    zoomOut();
}

void ZrNodeMatrixGraphicsView::slot_AltGr()
{
    ZrNode* node = m_scene ? m_scene->selectedNodeForViewing() : nullptr;
    if (!node)
    {
        KivoMessageBox::information(nullptr, QStringLiteral("ZrNodeMatrixGraphicsView"),
                                    tr("Please select a node for viewing first."), QString());
        return;
    }
    if (node->inputPorts(NormalPort).isEmpty())
        return;
    ZrNodePort* input = node->toggleInputPort();
    ZrNodePort* output = node->toggleOutputPort();
    if (!input || !output)
    {
        KivoMessageBox::information(nullptr, QStringLiteral("ZrNodeMatrixGraphicsView"),
                                    tr("In order to toggle, select corresponding ports once."), QString());
        return;
    }
    // Preview is switched on for the side opposite the one that has it. The output is asked first;
    // if neither side previews, none is started.
    if (output->previewing())
        input->enablePreview(true);
    else if (input->previewing())
        output->enablePreview(true);
    node->update();
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_Q()
{
    emit checkDataConsistency();
}

void ZrNodeMatrixGraphicsView::slot_Ctrl_W()
{
    // The viewport maps to a polygon in scene coordinates. Its bounding rectangle is stored under
    // the view's object name, so views with different names keep separate entries.
    const QPolygonF visible = mapToScene(QRect(0, 0, viewport()->width(), viewport()->height()));
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("VisibleScene"), visible.boundingRect());
    settings.endGroup();
}

// ---- events ----

void ZrNodeMatrixGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // Key events reach the view only while it has the focus.
    if (event->key() == Qt::Key_AltGr)
    {
        slot_AltGr();
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void ZrNodeMatrixGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // Tested before the buttons, so with Ctrl+Alt held a press of whichever button starts the band
    // and does not reach the scene.
    if (ctrlAndAlt(event->modifiers()))
    {
        m_rubberBandOrigin = event->pos();
        m_rubberBand->setGeometry(QRect(m_rubberBandOrigin, QSize()));
        m_rubberBand->show();
        return;
    }
    if (event->button() == Qt::MiddleButton)
    {
        if (m_scene)
            m_scene->resetSelection();
        return;
    }
    if (event->button() == Qt::LeftButton)
    {
        QGraphicsItem* item = itemAt(event->pos());
        // The index label of a grid tile counts as the tile.
        if (item && !dynamic_cast<ZrNodeMatrixBaseTile*>(item) && item->parentItem())
        {
            auto* owner = dynamic_cast<ZrNodeMatrixBaseTile*>(item->parentItem());
            if (owner && owner->indexLabel() == item)
                item = owner;
        }
        // The casts accept a null item, as from a click beside everything. The ZrNode test keeps a
        // node from counting as a free cell. A press on free ground clears the selection and ends
        // here, while one on a node or port goes on to the scene.
        auto* tile = dynamic_cast<ZrNodeMatrixBaseTile*>(item);
        const bool freeTile = tile && !dynamic_cast<ZrNode*>(tile) && tile->isEmpty();
        if (!item || freeTile)
        {
            if (m_scene)
                m_scene->resetSelection();
            return;
        }
    }
    if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ControlModifier))
    {
        emit generalContextMenuRequest(mapToScene(event->pos()));
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void ZrNodeMatrixGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    // The modifiers are read at release: if Ctrl or Alt was let go first, the band vanishes
    // without a selection.
    if (ctrlAndAlt(event->modifiers()))
        emit rubberBandSelection(mapToScene(m_rubberBand->geometry()));
    m_rubberBand->hide();
    QGraphicsView::mouseReleaseEvent(event);
}

void ZrNodeMatrixGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_scene && m_scene->isClipping())
    {
        // The list runs from the topmost item down, so the first node or port under the cursor is
        // toggled and those below it are left alone.
        for (QGraphicsItem* item : items(event->pos()))
        {
            if (auto* node = dynamic_cast<ZrNode*>(item))
            {
                node->selectForViewing(!node->selectedForViewing());
                node->update();
                return;
            }
            if (auto* port = dynamic_cast<ZrNodePort*>(item))
            {
                port->enablePreview(!port->previewing());
                return;
            }
        }
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void ZrNodeMatrixGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (ctrlAndAlt(modifiers))
    {
        // A drag up or to the left gives a negative width or height; normalized() swaps the edges
        // so that the band has a valid rectangle.
        m_rubberBand->setGeometry(QRect(m_rubberBandOrigin, event->pos()).normalized());
        return;
    }
    if (modifiers & Qt::AltModifier)
    {
        // The matrix follows the cursor: 10 pixels to the right lower the horizontal value by 10.
        // In a right-to-left layout the bar runs the other way, so the sign turns.
        const QPoint delta = event->pos() - m_lastMousePos;
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setValue(horizontal->value() + (isRightToLeft() ? delta.x() : -delta.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    }
    // Recorded on moves without Alt as well, so that a later pan measures from the latest known
    // position and does not jump.
    m_lastMousePos = event->pos();
    // Equality, not a bit test: the border scrolls only while the left button alone is held.
    if (event->buttons() == Qt::LeftButton)
    {
        const QPoint scroll = ZrNodeMatrixZoom::borderScroll(visibleRegion().boundingRect().size(), event->pos());
        if (scroll.x() != 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + scroll.x());
        if (scroll.y() != 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + scroll.y());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void ZrNodeMatrixGraphicsView::wheelEvent(QWheelEvent* event)
{
    const int steps = ZrNodeMatrixZoom::wheelSteps(event->angleDelta().y());
    // angleDelta() counts eighths of a degree: 120 / 8 = 15 zooms in, -120 / 8 = -15 takes the
    // other branch. A delta of 7 gives 0 and lands there too, where the loop runs only for a
    // negative step count.
    if (event->angleDelta().y() / 8 >= 1)
    {
        for (int i = 0; i < steps; ++i)
            zoomIn();
    }
    else
    {
        for (int i = 0; i < -steps; ++i)
            zoomOut();
    }
    // The base handler is not called, so the wheel zooms without scrolling as well.
    event->accept();
}

void ZrNodeMatrixGraphicsView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (QGraphicsScene* graphicsScene = scene())
    {
        // Tells the scene on each show that its window is active. sendEvent() delivers before it
        // returns, so a local event is enough.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(graphicsScene, &activate);
    }
}
} // namespace Zr
