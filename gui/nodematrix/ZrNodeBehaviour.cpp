// Node tile behaviour: viewing, the embedded panel, port sites and relocation, master-control values.
#include "gui/nodematrix/ZrNode.h"

#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsItemAnimation>
#include <QGraphicsPathItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QLabel>
#include <QTimeLine>
#include <QUuid>

namespace Zr
{
// Text that does not parse gives the null UUID, so an ordinary name such as "Blur1" yields false.
// The all-zero UUID also counts as not generated.
bool ZrNode::isGeneratedName(const QString& name)
{
    return !QUuid(name).isNull();
}

// The list can briefly hold two ports while the view changes from one to another;
// slotPortSelectionUpdate() uses it to switch the older one off.
QList<ZrNodePort*> ZrNode::selectedViewerPorts() const
{
    QList<ZrNodePort*> result;
    for (ZrNodePort* port : ports())
    {
        if (port->previewing())
        {
            result.append(port);
        }
    }
    return result;
}

ZrNodePort* ZrNode::selectedViewerPort() const
{
    const QList<ZrNodePort*> selected = selectedViewerPorts();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Brings the previewing port, the viewer outline and the scene selection into line. A port that
// already previews is kept; otherwise one is chosen here. Since a port reports its change back to
// the node, this method can be entered again from within enablePreview().
void ZrNode::selectForViewing(bool select)
{
    // This blocks deselection as well as selection.
    if (m_mode == MasterControlNode || m_editor.hasPermanentViewerNode())
    {
        return;
    }
    if (!select)
    {
        // There may be no such port: slotPortSelectionUpdate() also calls this once the last
        // preview has ended, and then just the outline is left to hide.
        if (ZrNodePort* port = selectedViewerPort())
        {
            port->enablePreview(false);
        }
        adjustHighlightingLayout();
        m_viewerHighlight->hide();
        return;
    }
    // Without ports there is nothing to preview, so the outline and the selection stay as they
    // are.
    if (ports().isEmpty())
    {
        KivoMessageBox::information(nullptr, "ZrNode", tr("Cannot select for viewing. %1 has no ports.").arg(m_type),
                                    QString());
        return;
    }
    if (!selectedViewerPort())
    {
        const QList<ZrNodePort*> inputs = inputPorts(NormalPort);
        const QList<ZrNodePort*> outputs = outputPorts(NormalPort);
        // These two types show their first input rather than an output. The test comes before the
        // default viewer port, which therefore has no effect on them.
        if (m_type == "Crop" || m_type == "LaserRender")
        {
            if (!outputs.isEmpty())
            {
                m_toggleOutputPort = outputs.first();
            }
            if (!inputs.isEmpty())
            {
                inputs.first()->enablePreview(true);
            }
        }
        else if (!m_defaultViewerPort.isEmpty())
        {
            // The output is tried first, so it wins if an input has the same name.
            ZrNodePort* port = outputPort(m_defaultViewerPort, NormalPort);
            if (!port)
            {
                port = inputPort(m_defaultViewerPort, NormalPort);
            }
            if (port)
            {
                // The counterpart on the other side is stored before the preview starts, so it is
                // already in place when the port reports back. For an input in view this is the
                // first output, and the reverse for an output.
                if (port->role() == ZrNodePort::Input && !outputs.isEmpty())
                {
                    m_toggleOutputPort = outputs.first();
                }
                if (port->role() == ZrNodePort::Output && !inputs.isEmpty())
                {
                    m_toggleInputPort = inputs.first();
                }
                port->enablePreview(true);
            }
        }
        else if (!outputs.isEmpty())
        {
            if (!inputs.isEmpty())
            {
                m_toggleInputPort = inputs.first();
            }
            outputs.first()->enablePreview(true);
        }
        else if (!inputs.isEmpty())
        {
            inputs.first()->enablePreview(true);
        }
    }
    else if (ZrNodeMatrixViewerInterface* viewer = m_editor.viewer())
    {
        // A port of another node can be viewed without this node losing its selection (a remote
        // render target, a permanent viewer node): selected for viewing means viewed.
        ZrNodePort* port = selectedViewerPort();
        // Turning the preview on leads back here through slotPortSelectionUpdate(). The viewer may
        // still show the other port at that moment, and without the flag the two methods could
        // keep calling one another.
        if (viewer->nodePort() != port && !m_viewingAgain)
        {
            m_viewingAgain = true;
            port->enablePreview(true);
            m_viewingAgain = false;
        }
    }
    // A tile that is not in a scene skips this step and can still be viewed.
    if (ZrNodeMatrixGraphicsScene* scene = myScene())
    {
        scene->requestSelection(this, false);
    }
    adjustHighlightingLayout();
    m_viewerHighlight->show();
}

// Handles a port whose preview was switched on or off, and reduces the previewing ports of this
// tile to the one that reported last. If none is left, the tile leaves the viewing state.
void ZrNode::slotPortSelectionUpdate(ZrNodePort* port)
{
    if (!port)
    {
        return;
    }
    // Remembered whether the preview went on or off, so both toggle ports follow the latest report
    // from their side.
    if (port->role() == ZrNodePort::Input)
    {
        m_toggleInputPort = port;
    }
    else
    {
        m_toggleOutputPort = port;
    }
    if (!selectedViewerPort())
    {
        qDebug() << "No port of" << m_name << "previews any more";
        selectForViewing(false);
        return;
    }
    if (port->previewing())
    {
        // The list was built before the loop, so switching ports off does not disturb the
        // iteration. Say input A previews and output B reports: B stays and A is switched off.
        // When A then reports, B still previews and A does not, so neither branch below runs and
        // the exchange ends.
        for (ZrNodePort* other : selectedViewerPorts())
        {
            if (other != port)
            {
                other->enablePreview(false);
            }
        }
        selectForViewing(true);
        qDebug() << "Port" << port->portName() << "of" << m_name << "is ready for viewing";
        emit readyForViewing(this);
    }
}

void ZrNode::slotRequestToggleSelection(QMouseEvent*)
{
    // The modifiers come from the application's keyboard state, not from the event passed in.
    // Shift is tested first, so it wins over Control when both are held.
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
    {
        selectForViewing(!selectedForViewing());
    }
    else if (modifiers & Qt::ControlModifier)
    {
        if (ZrNodeMatrixGraphicsScene* scene = myScene())
        {
            scene->requestSelection(this, !isSelected());
        }
    }
}

void ZrNode::slotRequestResetSelection()
{
    if (ZrNodeMatrixGraphicsScene* scene = myScene())
    {
        scene->resetSelection();
    }
}

void ZrNode::slotPortRequestingConnection(ZrNodePort* port, QPointF scenePos)
{
    emit portRequestingConnection(port, scenePos);
}

// ---- the embedded panel ----

void ZrNode::setParameterWidget(ZrNodeMatrixParameterWidget* widget)
{
    // Null is ignored and does not clear the panel; unloadProxy() is the call that detaches one.
    if (!widget)
    {
        return;
    }
    // Stored before the proxy is touched, because unloadProxy() and loadProxy() both write the
    // title to this panel.
    m_parameterWidget = widget;
    unloadProxy();
    loadProxy(widget);
    // After embedding: the proxy resets the attribute when it takes the widget.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);

    if (m_extendedWidget)
    {
        ZrNodePanelAccess::placeExtendedWidgets(widget, m_extendedWidget->layout());
    }

    // These text-based connections are checked at run time. If a signature here no longer matches,
    // the code still compiles and Qt merely prints a warning, so change both sides together.
    connect(widget, SIGNAL(requestToggleSelection(QMouseEvent*)), this, SLOT(slotRequestToggleSelection(QMouseEvent*)));
    connect(widget, SIGNAL(requestResize(QPointF, bool)), this, SLOT(slotRequestResize(QPointF, bool)));
    connect(widget, SIGNAL(requestExtendedParameterDisplay()), this, SLOT(slotRequestExtendedParameterDisplay()));
    connect(widget, SIGNAL(raiseZOrder()), this, SLOT(slotRaiseZOrder()));
    connect(widget, SIGNAL(resetZOrder()), this, SLOT(slotResetZOrder()));

    // The panel can ask for ports to be hidden by name. Inputs are searched before outputs, and a
    // name that matches neither is skipped.
    for (const QString& name : ZrNodePanelAccess::portHidingRequests(widget))
    {
        ZrNodePort* port = m_inputPorts.value(name, nullptr);
        if (!port)
        {
            port = m_outputPorts.value(name, nullptr);
        }
        if (port)
        {
            port->setVisible(false);
        }
    }
}

void ZrNode::loadProxy(QWidget* widget)
{
    if (!widget)
    {
        return;
    }
    // Qt embeds top-level widgets, so a widget that still has an ordinary parent is released from
    // it first.
    if (widget->parentWidget())
    {
        widget->setParent(nullptr);
    }
    m_proxy->setWidget(widget);
    m_proxy->setZValue(3.9);
    m_proxy->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    // The panel takes the full rectangle of the tile, which is why both text labels are hidden
    // next and the name moves into the panel's title.
    m_proxy->setGeometry(boundingRect());
    m_nameLabel->hide();
    m_typeLabel->hide();
    if (m_parameterWidget)
    {
        ZrNodePanelAccess::setTitle(m_parameterWidget, isGeneratedName(m_name) ? m_type : m_name);
    }
}

// Takes the current widget out and gives the tile its text labels back. The labels are restored
// even if the proxy was empty.
void ZrNode::unloadProxy()
{
    if (QWidget* widget = m_proxy->widget())
    {
        // Taking the widget out of the proxy must not delete it.
        m_proxy->setWidget(nullptr);
        // The widget is left without a parent, so whoever detached it has to embed it again or
        // delete it.
        widget->setParent(nullptr);
    }
    m_nameLabel->setPlainText(m_name);
    // A UUID means nothing to a reader, so the name label stays hidden and the type, shown in
    // either case, identifies the tile.
    if (isGeneratedName(m_name))
    {
        m_nameLabel->hide();
        if (m_parameterWidget)
        {
            ZrNodePanelAccess::setTitle(m_parameterWidget, m_type);
        }
    }
    else
    {
        m_nameLabel->show();
        if (m_parameterWidget)
        {
            ZrNodePanelAccess::setTitle(m_parameterWidget, m_name);
        }
    }
    m_typeLabel->show();
}

// A null argument gives false even if the proxy is empty; the two null pointers would otherwise
// compare equal.
bool ZrNode::hasProxyContent(QWidget* widget) const
{
    return widget && m_proxy->widget() == widget;
}

void ZrNode::slotRequestExtendedParameterDisplay()
{
    if (!m_displayArea)
    {
        return;
    }
    if (ZrNodeMatrixGraphicsScene* scene = myScene())
    {
        // Adding an item to the scene it is already in makes Qt print a warning, so it is added
        // just the first time or after it has left the scene.
        if (m_displayArea->scene() != scene)
        {
            scene->addItem(m_displayArea);
        }
    }
    animatedDisplay(m_displayArea);
    m_extendedWidget->setTitle("Parameters: " + m_name + "/" + m_type);
    m_extendedWidget->setGeometry(m_displayArea->boundingRect().toAlignedRect());
}

void ZrNode::animatedDisplay(ZrNodeMatrixParameterDisplayArea* area) const
{
    if (!area)
    {
        return;
    }
    // The slide starts at the tile's own position, whatever position the area had before.
    area->setPos(pos());
    area->show();
    // Owned by the area until it ran, so an area that goes first takes the slide with it.
    auto* timeLine = new QTimeLine(300, area);
    timeLine->setFrameRange(0, 100);
    auto* animation = new QGraphicsItemAnimation(timeLine);
    animation->setItem(area);
    animation->setTimeLine(timeLine);
    // Key i sets the place for time i/100, moved i to the right and i up, since y grows downwards.
    // Halfway, after 150 ms, the offset is (50, -50); the last key is (99, -99) at 0.99.
    for (int i = 0; i < 100; ++i)
    {
        animation->setPosAt(i / 100.0, pos() + QPointF(i, -i));
    }
    animation->setRotationAt(1, 0);
    // The time line (and the animation it parents) goes once the slide-in ran.
    QObject::connect(timeLine, &QTimeLine::finished, timeLine, &QObject::deleteLater);
    timeLine->start();
}

// ---- port sites ----

void ZrNode::slotPortRequestingDisplayOfPortSites(ZrNodePort* port, bool on)
{
    if (!port)
    {
        return;
    }
    // The items are deleted before the map is cleared; without the clear it would keep dangling
    // pointers, and relocation takes a filled map as the sign that sites exist.
    if (!on)
    {
        qDebug() << " Unmanaging port sides ... " << m_portSites.size();
        qDeleteAll(m_portSites);
        m_portSites.clear();
        return;
    }
    qDebug() << " Displaying available port sides ....";
    // A second request without a switch-off in between replaces the earlier sites, so none are
    // left behind on the tile.
    qDeleteAll(m_portSites);
    m_portSites.clear();
    const double h = portHSpacing(port);
    const double v = portVSpacing(port);
    const double w = port->boundingRect().width();
    const double ht = port->boundingRect().height();
    const double W = boundingRect().width();
    const double H = boundingRect().height();
    const ZrNodeMatrixGraphicsScene* scene = myScene();
    // Without a scene the spacing is 0 and the sites lie on the tile's edges instead of half a gap
    // outside.
    const double s = scene ? scene->getTileSpacing() : 0.0;
    // With s = 20, ports of 10 by 10, both factors 1.5 and the area top at 35, site 0 is at (-10,
    // 35), site 1 at (-10, 50), site 8 at (5, H) and site 14 at (W, 35). The index is unsigned, so
    // 7 and 14 may be subtracted only in the branches where it is at least that large.
    for (unsigned int i = 0; i < 21; ++i)
    {
        QPointF pos;
        if (i <= 6)
        {
            pos = QPointF(-s / 2.0, m_portAreaTop + i * v * ht);
        }
        else if (i <= 13)
        {
            pos = QPointF(-s / 2.0 + (i - 7) * h * w, H - ht + s / 2.0);
        }
        else
        {
            pos = QPointF(W - w + s / 2.0, m_portAreaTop + (i - 14) * v * ht);
        }
        // As a child of the tile the site is placed in tile coordinates and moves along with it.
        // It stays invisible because relocation needs its geometry and nothing else.
        auto* site = new QGraphicsRectItem(0, 0, w, ht, this);
        site->setPos(pos);
        site->setVisible(false);
        m_portSites.insert(i, site);
    }
}

void ZrNode::slotPortRequestingRelocation(ZrNodePort* port, QPointF scenePos)
{
    // The sites must have been built first through slotPortRequestingDisplayOfPortSites(); with
    // none, the request is dropped.
    if (!port || m_portSites.isEmpty())
    {
        return;
    }
    // Site rectangles are mapped to their parent, this tile, so the drop point has to be in tile
    // coordinates too.
    const QPointF P = mapFromScene(scenePos);
    auto centre = [](QGraphicsItem* site) { return site->mapToParent(site->boundingRect().center()); };
    auto distance = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length(); };
    double best = distance(P, centre(m_portSites.first()));
    // Read once before the loop, so entries written during the search do not alter it. The port's
    // own present site counts as taken throughout.
    const QList<unsigned int> taken = m_portIndexes.values();
    for (auto it = m_portSites.constBegin(); it != m_portSites.constEnd(); ++it)
    {
        const bool free = !taken.contains(it.key());
        QGraphicsItem* site = it.value();
        // A free site right under the point ends the search. Its insert overwrites any nearer-site
        // choice made earlier in the loop, since a port has one entry in the map.
        if (free && site->mapToParent(site->boundingRect()).boundingRect().contains(P))
        {
            m_portIndexes.insert(port->portName(), it.key());
            break;
        }
        const double d = distance(P, centre(site));
        if (free && d < best)
        {
            m_portIndexes.insert(port->portName(), it.key());
            best = d;
        }
    }
    // Layout, repaint and the save request follow even if the search changed nothing. The layout
    // comes first, so listeners meet a tile that has been laid out from the map they receive.
    adjustPorts();
    if (scene())
    {
        scene()->invalidate();
    }
    emit nodeRequestingToSavePortIndexes(this, m_portIndexes);
}

// ---- master control ----

void ZrNode::slotMasterControlSettingSlave(const QString& masterControlPort, const QString& nodeParameter,
                                           const QVariant& value)
{
    qDebug() << "Master control setting values on slave nodes ... " << masterControlPort << "/" << nodeParameter << "/"
             << value;
    ZrNodePort* port = outputPort(masterControlPort, MasterPort);
    if (!port)
    {
        return;
    }
    // The slave is at the source end of these wires, although the value leaves through an output
    // port of this node. One port can drive several slaves, one per wire.
    for (ZrNodeWire* wire : port->wire())
    {
        ZrNodePort* slavePort = wire->sourcePort();
        ZrNode* slave = slavePort ? slavePort->node() : nullptr;
        // The value is delivered through the slave's panel, so a slave without one is passed over.
        if (slave && slave->parameterWidget())
        {
            ZrNodePanelAccess::presetAndSend(slave->parameterWidget(), nodeParameter, value);
        }
    }
}

void ZrNode::slotMasterControlSettingsUpdate(const QMap<QString, QVariant>& settings)
{
    emit nodeRequestingMasterControlSettingsUpdate(this, settings);
}
} // namespace Zr
