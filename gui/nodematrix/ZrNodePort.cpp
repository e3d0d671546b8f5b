/*
 * Draws a node's port and turns mouse input on it into wiring, relocation, selection or preview. A
 * press picks the gesture by the Shift key, moves carry it on and the release completes it, so the
 * three handlers share m_wiring and m_moved. Connections and relocations are only requested
 * through signals, for others to carry out. Previewing runs through enablePreview, which updates
 * the render target flag, the viewer, the image pump and the node's panel together.
 */
#include "gui/nodematrix/ZrNodePort.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPen>

namespace Zr
{
namespace
{
// The match is exact, so a further viewer type must be added here before its outputs are render
// targets from construction on.
bool isViewerType(const QString& type)
{
    return type == "Viewer" || type == "ValueViewer" || type == "ValueVectorViewer" || type == "ValueDataViewer";
}
} // namespace

ZrNodePort::ZrNodePort(ZrNodeMatrixEditor& editor, ZrNode& node, QColor innerColor, QColor outerColor, Role role,
                       const QString& name, PortMode mode, QGraphicsItem* parent)
    : QObject(), QGraphicsItem(parent), m_editor(editor), m_node(node), m_role(role), m_mode(mode),
      m_innerColor(innerColor), m_outerColor(outerColor), m_name(name)
{
    // ItemSendsGeometryChanges makes Qt report moves to itemChange; without it the wires would not
    // follow the port.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable |
             QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setZValue(4.2);

    m_label = new QGraphicsTextItem(this);
    m_label->setDefaultTextColor(m_innerColor);
    const QVariant font = editor.credentials().getEntry(ZrCredentials::TitleFont);
    if (font.canConvert<QFont>())
    {
        m_label->setFont(font.value<QFont>());
    }
    m_label->setPlainText(m_name);
    m_label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    m_label->setAcceptHoverEvents(false);
    m_label->adjustSize();
    m_label->setZValue(zValue() + 2.2);
    m_label->hide();

    createShape();

    m_indicator = new QGraphicsLineItem(this);
    m_indicator->setZValue(5.0);
    m_indicator->setPen(QPen(QBrush(Qt::blue), 1.0, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
    m_indicator->hide();

    if (m_role == Output && isViewerNodeOutput())
    {
        enableRenderTarget(true);
    }
}

ZrNodePort::~ZrNodePort()
{
    // Neither the viewer nor the engine may keep a port that is gone.
    ZrNodeMatrixViewerInterface* viewer = m_editor.viewer();
    // Another port may be in the viewer by now, and its preview must survive this one's end.
    if (viewer && viewer->nodePort() == this)
    {
        if (ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump())
        {
            pump->setPreviewNodePort(nullptr);
        }
        viewer->setNodePort(nullptr);
    }
}

bool ZrNodePort::isViewerNodeOutput() const
{
    return m_role == Output && isViewerType(m_node.nodeType());
}

void ZrNodePort::createShape()
{
    ZrNodeMatrixGraphicsScene* scene = myScene();
    // Ports are built before their node joins a scene; the editor's scene uses layout 0.
    const int layout = scene ? scene->matrixLayout() : ZrNodeMatrixGraphicsScene::StandardLayout;
    m_outerPath = QPainterPath();
    m_innerPath = QPainterPath();
    if (layout == ZrNodeMatrixGraphicsScene::StandardLayout)
    {
        m_outerPath.addEllipse(QRectF(0, 0, 20, 20));
        m_innerPath.addEllipse(QRectF(5, 5, 10, 10));
    }
    else if (layout == ZrNodeMatrixGraphicsScene::SnappedLayout)
    {
        m_outerPath.addEllipse(QRectF(0, 0, 23, 23));
        m_innerPath.addEllipse(QRectF(6.75, 6.75, 11.5, 11.5));
    }
    prepareGeometryChange();
}

QPainterPath ZrNodePort::shape() const
{
    // The hit area is the outer circle, so a click in a corner of the bounding rectangle misses
    // the port.
    return m_outerPath;
}

QRectF ZrNodePort::boundingRect() const
{
    return m_outerPath.controlPointRect().adjusted(-0.5, -0.5, 1, 1);
}

void ZrNodePort::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // A factor of 100 leaves the colour as it is, so the hover effect shows only while editing is
    // allowed.
    const int factor = (m_hovered && m_editor.editingAllowed()) ? 150 : 100;
    const QColor outer = m_previewing ? ZrNodeMatrix::SELECTED_OUTER_FILL_COLOR : m_outerColor;
    painter->fillPath(m_outerPath, outer.lighter(factor));
    painter->fillPath(m_innerPath, m_innerColor);
    if (isSelected())
    {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(
            QPen(QBrush(ZrNodeMatrix::HIGHLIGHTING_COLOR), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawRect(boundingRect());
    }
}

void ZrNodePort::addWire(ZrNodeWire* wire)
{
    // The port does not delete its wires. A wire must be removed before it dies, because
    // itemChange calls adjust on each one listed.
    m_wires.append(wire);
    wire->adjust();
}

void ZrNodePort::removeWire(ZrNodeWire* wire)
{
    m_wires.removeOne(wire);
}

ZrNodeMatrixGraphicsScene* ZrNodePort::myScene() const
{
    // Null while the port is in no scene, or in one of another class, so callers test the result.
    return qobject_cast<ZrNodeMatrixGraphicsScene*>(scene());
}

void ZrNodePort::drawWiringIndicator(const QPointF& from, const QPointF& to) const
{
    const QRectF rect = boundingRect();
    // The from point is the port's top left; half the bounds are added so that the line starts in
    // the middle.
    const QPointF centre = from + QPointF(rect.width() / 2.0, rect.height() / 2.0);
    m_indicator->setLine(QLineF(centre, to));
}

void ZrNodePort::placeLabel()
{
    const double w = QFontMetricsF(m_label->font()).horizontalAdvance(m_name);
    const unsigned int i = m_node.portIndex(m_name);
    const int n = m_node.portsPerSide();
    const double y = boundingRect().height() / 2.0 - m_label->boundingRect().height() / 2.0;
    // Names stand right of the port, or left of it from index 1.5 * n on: with 4 ports per side,
    // indices 6 and up start 10 units plus the text width before the port.
    const double x = (i >= 1.5 * n) ? -10.0 - w : boundingRect().width();
    m_label->setPos(x, y);
}

void ZrNodePort::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    placeLabel();
    m_label->show();
    update();
    QGraphicsItem::hoverEnterEvent(event);
}

void ZrNodePort::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    m_label->hide();
    update();
    QGraphicsItem::hoverLeaveEvent(event);
}

void ZrNodePort::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // No base handler: the port grabs the mouse and is never moved by the view.
    m_moved = false;
    // The gesture is fixed at the press: with Shift a drag relocates the port, without it a drag
    // pulls a wire.
    if (event->modifiers() & Qt::ShiftModifier)
    {
        m_wiring = false;
        m_indicator->hide();
    }
    else
    {
        m_wiring = true;
        m_indicator->show();
    }
    setCursor(Qt::PointingHandCursor);
    emit portRequestingDisplayOfPortSites(this, true);
}

void ZrNodePort::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    m_moved = true;
    if (m_wiring)
    {
        // mapFromParent(pos()) is the port's own origin in its own coordinates, the system that
        // event->pos() uses too.
        drawWiringIndicator(mapFromParent(pos()), event->pos());
    }
    else
    {
        emit portRequestingRelocation(this, event->scenePos());
    }
    update();
}

void ZrNodePort::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_indicator->hide();
    m_indicator->setLine(QLineF());
    // Any move makes the gesture a drag. A wiring drag asks for a connection, a Shift click
    // toggles the preview and a plain click toggles the selection. A relocation was already
    // requested during the moves and needs nothing more here.
    if (m_wiring && m_moved)
    {
        emit portRequestingConnection(this, event->scenePos());
    }
    else if (event->modifiers() & Qt::ShiftModifier)
    {
        if (!m_wiring && !m_moved && m_mode == NormalPort)
        {
            enablePreview(!m_previewing);
        }
    }
    else if (m_wiring && !m_moved)
    {
        if (ZrNodeMatrixGraphicsScene* scene = myScene())
        {
            scene->requestSelection(this, !isSelected());
        }
    }
    // Pairs with the true sent by the press, so it has to go out whichever branch ran.
    emit portRequestingDisplayOfPortSites(this, false);
}

void ZrNodePort::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*)
{
    if (m_mode != NormalPort)
    {
        return;
    }
    if (ZrNodePort* current = m_node.selectedViewerPort())
    {
        current->enablePreview(false);
    }
    enablePreview(!m_previewing);
}

QVariant ZrNodePort::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemPositionHasChanged)
    {
        for (ZrNodeWire* wire : qAsConst(m_wires))
        {
            wire->adjust();
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

void ZrNodePort::enableRenderTarget(bool on)
{
    if (m_mode != NormalPort)
    {
        return;
    }
    // The flag is set before the pump is told, since the pump is handed the editor and not this
    // port's new state.
    m_renderTarget = on;
    if (ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump())
    {
        pump->updateRenderTargets(m_editor);
    }
}

void ZrNodePort::enablePreview(bool on)
{
    if (m_mode != NormalPort)
    {
        return;
    }
    qDebug() << "enablePreview(" << on << ") ->" << m_node.nodeType();
    // Qt stacks override cursors, so a return added between here and the restore at the end would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A viewer node's output was made a render target on construction and stays one when its
    // preview ends.
    if (!isViewerNodeOutput())
    {
        enableRenderTarget(on);
    }
    // Set ahead of portSelectionUpdate, so the flag is current while directly connected slots run.
    m_previewing = on;
    ZrNodeMatrixImagePumpInterface* pump = m_editor.imagePump();
    ZrNodeMatrixViewerInterface* viewer = m_editor.viewer();
    if (on)
    {
        if (viewer)
        {
            viewer->setNodePort(this);
        }
        // The port viewed before stops being a render target first: the frame rendered for this
        // port must not fail, or be refused, for the other one's chain.
        emit portSelectionUpdate(this);
        if (pump)
        {
            pump->setPreviewNodePort(nullptr);
            pump->setPreviewNodePort(this);
        }
    }
    else
    {
        // Only the port the viewer still holds may clear it; if another has taken over, switching
        // this one off must not end that preview.
        if (viewer && viewer->nodePort() == this)
        {
            if (pump)
            {
                pump->setPreviewNodePort(nullptr);
            }
            viewer->setNodePort(nullptr);
        }
        emit portSelectionUpdate(this);
    }
    if (ZrNodeMatrixParameterWidget* panel = m_node.parameterWidget())
    {
        ZrNodePanelAccess::requestedForViewing(panel);
    }
    update();
    QApplication::restoreOverrideCursor();
}
} // namespace Zr
