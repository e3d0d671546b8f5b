// The editor rebuilt from the engine's graph whenever a processing becomes current: tiles with
// panels, ports and layout from <ipgui>, render targets from <output>, wires, master controls, the
// secondary view's state, then housekeeping of stale <ipgui> entries. The keyboard of a field being
// typed into goes to the rebuilt panel's field.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QUuid>

#include <tinyxml.h>

namespace Zr
{
namespace
{
// The fallback stands in only for a missing attribute; one that is present but empty comes back
// empty, and toInt then makes it 0.
QString attribute(const TiXmlElement* element, const char* name, const char* fallback)
{
    const char* value = element->Attribute(name);
    return QString::fromUtf8(value ? value : fallback);
}

// Not a number: 0.
int toInt(const QString& text)
{
    return text.toInt();
}

// Not an integer: -1.
int toIndexPart(const QString& text)
{
    // Without the flag, unreadable text could not be told from a real 0: row "2" with col "x"
    // gives 2 and -1.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

QGraphicsView* firstView(const Zr::ZrNodeMatrixGraphicsScene* scene)
{
    const QList<QGraphicsView*> views = scene->views();
    return views.isEmpty() ? nullptr : views.first();
}

// Takes the keys typed while it has the focus and does nothing with them; Tab and Shift+Tab
// still lead out.
class KeyboardParking : public QWidget
{
public:
    explicit KeyboardParking(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ZrNodeMatrixKeyboardParking"));
        // Neither Tab nor a click can focus this widget; only an explicit setFocus, as in
        // parkKeyboard, gets there.
        setFocusPolicy(Qt::NoFocus);
        setProperty(KivoMainWindow::keepsTypedKeysProperty, true);
        setGeometry(0, 0, 0, 0);
    }

protected:
    bool event(QEvent* event) override
    {
        // Plain keys are this widget's, as they are a text field's; keys with Ctrl or Alt stay
        // the window's shortcuts.
        if (event->type() == QEvent::ShortcutOverride)
        {
            // Shift and the keypad flag are masked out, so Shift+A and a keypad 5 count as plain
            // keys, while Ctrl+S keeps its Ctrl and goes to the base class.
            const Qt::KeyboardModifiers modifiers =
                static_cast<QKeyEvent*>(event)->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            if (modifiers != Qt::NoModifier)
                return QWidget::event(event);
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // firing a shortcut bound to it.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        {
            // Tab and Shift+Tab move the focus on, as from any field.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return QWidget::event(event);
            // An accepted key stops here; an ignored one would travel on to the parent widgets.
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
};
} // namespace

// Throws the scene away and builds it again from the engine's graph. Nodes come first, then wires,
// master controls and the secondary view, because each of these refers to nodes by name. An early
// return leaves the later steps undone.
void ZrNodeMatrixEditor::slotGraphCreated(GraphInfo info)
{
    if (!m_imagePump)
        return;
    qDebug() << "Signal -> ZrNodeMatrixEditor::slotGraphCreated";
    // Nodes of one type run one script: its fault is told once.
    const KivoMessageBoxOnce once;

    // The type tables are read once. After a failure the flag stays false, so the next graph tries
    // again, and the present scene is left as it was.
    if (!m_nodeTypesLoaded)
    {
        const ErrorValue e = ipGraphGetAvailableNodeTypes();
        if (e.isError())
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     QStringLiteral("Failed query installed IP plugins."),
                                     QString::fromStdString(e.getMsg()));
            return;
        }
        m_nodeTypesLoaded = true;
    }

    // The viewer gives up its port before the reset, so that it does not hold on to a port of a
    // node that is going away.
    if (m_viewer)
        m_viewer->setNodePort(nullptr);
    // The place must be noted while the old panels still exist; the focus is parked after the
    // reset, so keys typed during the rebuild have somewhere to go.
    const bool typing = keepKeyboardPlace();
    m_scene->fullReset();
    if (typing)
        parkKeyboard();

    // An empty graph ends with an empty scene. returnKeyboard is not reached, so a noted keyboard
    // place is kept for a later rebuild.
    if (info.nodes.empty())
        return;

    // Either section may be absent, so the lookups below test both pointers.
    TiXmlElement* gui = m_imagePump->getGuiXmlHandle();
    TiXmlElement* output = m_imagePump->getOutputXmlHandle();

    Zr::ZrNode* firstNode = nullptr;
    for (const auto& entry : info.nodes)
    {
        const QString name = QString::fromStdString(entry.first);
        const QString type = QString::fromStdString(entry.second);
        Zr::ZrNode* node = m_scene->addNode(name, type, Zr::ProcessingNode);
        // A null result is reported as a duplicate name and ends the whole rebuild, leaving the
        // nodes added so far without wires.
        if (!node)
        {
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     QStringLiteral("Internal error while adding node to editor"),
                                     QStringLiteral("A node with name '%1' already exists in the editor").arg(name));
            return;
        }
        if (!firstNode)
            firstNode = node;

        createParameterWidget(*node);
        applyOverrideSettings(node);
        Zr::ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
        // A node without a panel stays in the scene but gets no ports, layout or render targets.
        if (!panel)
            continue;

        const Zr::ZrNodeMatrixNodeInfo flags = m_nodeInfos.value(type);
        // The CPU/GPU switch is offered only if the type implements both.
        panel->enableProcessorSwitch(flags.cpuImplemented && flags.gpuImplemented);
        setAllowEnableDisable(node);
        const QString renderMode = m_imagePump->getNodeParameter(type, name, QStringLiteral("rendermode")).toString();
        // Only the exact text "cpu" selects the CPU; any other value, or none, means GPU.
        panel->selectProcessor(renderMode == QLatin1String("cpu") ? Zr::ZrNodeMatrixParameterWidget::CPU
                                                                  : Zr::ZrNodeMatrixParameterWidget::GPU);

        addPorts(node, type);
        addStandardSlavePort(node);

        // Finds the <Node> entry with this node's name; if there are several, the first one
        // counts.
        const TiXmlElement* layout = nullptr;
        for (const TiXmlElement* e = gui ? gui->FirstChildElement("Node") : nullptr; e;
             e = e->NextSiblingElement("Node"))
        {
            const char* nodeName = e->Attribute("name");
            if (nodeName && QString::fromUtf8(nodeName) == name)
            {
                layout = e;
                break;
            }
        }
        if (layout)
        {
            // Columns are x and rows are y: col "3" and row "1" give QPoint(3, 1). Missing
            // attributes put the node at 0, 0 with a size of one by one.
            node->moveToIndex(QPoint(toInt(attribute(layout, "col", "0")), toInt(attribute(layout, "row", "0"))));
            node->setSize(
                QSize(toInt(attribute(layout, "col_extent", "1")), toInt(attribute(layout, "row_extent", "1"))));
            QMap<QString, unsigned int> indexes;
            for (const TiXmlElement* port = layout->FirstChildElement("Port"); port;
                 port = port->NextSiblingElement("Port"))
            {
                const QString portName = attribute(port, "name", "");
                qDebug() << "Reading information for port " << portName;
                // Entries for ports the type does not have are skipped, so an old layout cannot
                // bring in unknown names. The ports must have been added before this.
                if (node->outputPort(portName, Zr::NormalPort) || node->inputPort(portName, Zr::NormalPort))
                    indexes.insert(portName, static_cast<unsigned int>(toInt(attribute(port, "index", ""))));
            }
            node->updatePortIndexes(indexes);
            if (const TiXmlElement* exportElement = layout->FirstChildElement("Export"))
            {
                const QString row = attribute(exportElement, "row", "");
                const QString col = attribute(exportElement, "col", "");
                // The position in the export view is taken only if both parts are given; the
                // transfer below depends on the view name alone.
                if (!row.isEmpty() && !col.isEmpty())
                {
                    node->exportIndex = QPoint(toIndexPart(row), toIndexPart(col));
                    qDebug().noquote() << "### FOUND EXPORT ROW/COL (NODE): " + row + "/" + col;
                    qDebug() << "### SET EXPORT INDEX (NODE): " << node->exportIndex;
                }
                const QString view = attribute(exportElement, "view", "");
                if (!view.isEmpty())
                {
                    // slotTransferNode reads this permission to choose its direction; without it
                    // the call would try to take the panel back from the view.
                    node->allowExport(true);
                    slotTransferNode(node, view);
                }
            }
        }
        else
        {
            qDebug() << "No gui information found for node:" << name;
            // A node without a layout entry goes to an empty tile, or is not moved if the scene
            // offers none.
            if (Zr::ZrNodeMatrixBaseTile* tile = m_scene->selectEmptyTile())
                node->moveToIndex(tile->getIndex());
        }

        // The search goes on after a match, so several <target> elements with the same id all
        // contribute their ports.
        for (const TiXmlElement* target = output ? output->FirstChildElement("target") : nullptr; target;
             target = target->NextSiblingElement("target"))
        {
            const char* id = target->Attribute("id");
            if (!id || QString::fromUtf8(id) != name)
                continue;
            for (const TiXmlElement* port = target->FirstChildElement("port"); port;
                 port = port->NextSiblingElement("port"))
            {
                const char* portId = port->Attribute("id");
                if (!portId)
                    continue;
                if (Zr::ZrNodePort* out = node->outputPort(QString::fromUtf8(portId), Zr::NormalPort))
                {
                    // Port and node are both marked; a port id that the node does not have marks
                    // neither.
                    out->setProcessingRenderTarget(true);
                    node->setProcessingRenderTarget(true);
                }
            }
        }
    }

    // Wires wait until the node loop is done, since a connection may name a node that comes late
    // in the list. A connection with an unknown end is dropped.
    for (const NodeConnection& connection : info.connections)
    {
        Zr::ZrNode* source = m_scene->node(QString::fromStdString(connection.sourceNode));
        Zr::ZrNode* destination = m_scene->node(QString::fromStdString(connection.destinationNode));
        if (!source || !destination)
            continue;
        m_scene->addWire(source->outputPort(QString::fromStdString(connection.sourcePort), Zr::NormalPort),
                         destination->inputPort(QString::fromStdString(connection.destinationPort), Zr::NormalPort),
                         true, QUuid::createUuid().toString());
    }

    // Runs after the node loop because master-control wires attach to the slave ports added there.
    restoreMasterControlsFromXml();

    const TiXmlElement* secondary = gui ? gui->FirstChildElement("SecondaryView") : nullptr;
    if (secondary && m_nodeExport)
    {
        QMap<QString, QString> settings;
        for (const TiXmlElement* s = secondary->FirstChildElement("Setting"); s; s = s->NextSiblingElement("Setting"))
        {
            const QString key = attribute(s, "name", "");
            const QString value = attribute(s, "value", "");
            qDebug() << "Restoring secondary view  settting ... " << key;
            // A setting needs both a name and a value; if a name occurs twice, the later value
            // wins.
            if (!key.isEmpty() && !value.isEmpty())
                settings.insert(key, value);
        }
        // restoreState is skipped when nothing was read, whereas restoreSpans below is called even
        // with an empty list.
        if (!settings.isEmpty())
            m_nodeExport->restoreState(settings);
        QList<Zr::SpansQuadrupel> spans;
        for (const TiXmlElement* s = secondary->FirstChildElement("Span"); s; s = s->NextSiblingElement("Span"))
        {
            const Zr::SpansQuadrupel span(toInt(attribute(s, "row", "")), toInt(attribute(s, "col", "")),
                                          toInt(attribute(s, "rowSpan", "")), toInt(attribute(s, "colSpan", "")));
            qDebug() << "Restoring secondary view  spans " << span.row << "," << span.column;
            spans.append(span);
        }
        m_nodeExport->restoreSpans(spans);
    }

    m_imagePump->updateRenderTargets(*this);
    // The flag itself does not change; it is applied again because the nodes and panels are new.
    setEditingAllowed(m_editingAllowed);

    QGraphicsView* view = firstView(m_scene);
    if (view && firstNode)
        view->centerOn(firstNode);
    m_scene->adjustMatrix();
    // Must run before the errors are cleared: it counts them to tell an entry whose node failed to
    // be created, which is kept, from a stale one, which is removed.
    xmlHousekeeping();
    m_ipGraphErrors.clear();

    if (view)
    {
        QSettings settings;
        settings.beginGroup(view->objectName());
        const QRectF visible = settings.value(settingsKey(2)).toRectF();
        settings.endGroup();
        // A stored scroll position replaces the centring on the first node. With nothing stored
        // the rectangle has no size, and the centring stands.
        if (visible.width() != 0.0 || visible.height() != 0.0)
        {
            view->horizontalScrollBar()->setValue(int(visible.x()));
            view->verticalScrollBar()->setValue(int(visible.y()));
        }
    }

    publishApplicationContext();
    // Comes last, when the new panels and their fields are in place.
    returnKeyboard();
}

// Removes <Node> entries whose node is not in the scene. Entries without a name are left alone.
void ZrNodeMatrixEditor::xmlHousekeeping() const
{
    TiXmlElement* gui = m_imagePump ? m_imagePump->getGuiXmlHandle() : nullptr;
    if (!gui)
        return;
    // A single <MasterControl> in this section stops the clean-up, so nothing is removed until the
    // XML has been migrated.
    if (gui->FirstChildElement("MasterControl"))
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                 QStringLiteral("Please migrate your processing XML!"),
                                 QStringLiteral("MasterControls must not appear in section <ipgui> anymore.\nMove "
                                                "<MasterControl> elements to section <ipmastercontrol> (as is)."));
        return;
    }
    TiXmlElement* element = gui->FirstChildElement("Node");
    while (element)
    {
        // RemoveChild deletes the element, so its successor has to be fetched first.
        TiXmlElement* next = element->NextSiblingElement("Node");
        const char* name = element->Attribute("name");
        if (name && !m_scene->node(QString::fromUtf8(name)))
        {
            const QString nodeName = QString::fromUtf8(name);
            // The map can hold several errors for one name. With two errors the message says 2 and
            // the entry stays, which keeps the node's layout in the XML.
            const int errors = m_ipGraphErrors.values(nodeName).size();
            if (errors == 0)
                gui->RemoveChild(element);
            else
                KivoMessageBox::critical(
                    nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                    QStringLiteral("Node [%1] wasn't created due to %2 IpGraph error(s).").arg(nodeName).arg(errors),
                    QString());
        }
        element = next;
    }
}

// Climbs from the focused widget to the first parameter control, then on to the panel around it,
// and notes node and parameter by name, because the pointers will not outlast the reset. Returns
// true only if a place was noted.
bool ZrNodeMatrixEditor::keepKeyboardPlace()
{
    QWidget* focus = window()->focusWidget();
    ZrNodeMatrixParameterCommInterface* control = nullptr;
    QWidget* controlWidget = nullptr;
    for (QWidget* widget = focus; widget; widget = widget->parentWidget())
    {
        if (!control)
        {
            control = dynamic_cast<ZrNodeMatrixParameterCommInterface*>(widget);
            // Overwritten on each step until a control is found, so it ends as the control's own
            // widget and not a child inside it.
            controlWidget = widget;
            continue;
        }
        auto* panel = qobject_cast<ZrNodeMatrixParameterWidget*>(widget);
        if (!panel)
            continue;
        const QString node = panel->node().nodeName();
        // The place is useful only if the same names lead back to this control, so a panel that is
        // not the scene's own for that name, or a control not registered in it, is refused.
        if (m_scene->node(node) != &panel->node() || panel->childWidget(control->parameterName()) != control)
            return false;
        m_keyboardPlace.reset(new KeyboardPlace);
        m_keyboardPlace->node = node;
        m_keyboardPlace->parameter = control->parameterName();
        if (auto* edit = qobject_cast<QLineEdit*>(controlWidget))
        {
            m_keyboardPlace->text = edit->text();
            m_keyboardPlace->cursor = edit->cursorPosition();
            // Qt gives -1 here when nothing is selected. With "25" selected in "0.25", start and
            // length are both 2.
            m_keyboardPlace->selectionStart = edit->selectionStart();
            m_keyboardPlace->selectionLength = edit->selectedText().size();
        }
        return true;
    }
    return false;
}

void ZrNodeMatrixEditor::parkKeyboard()
{
    if (!m_keyboardParking)
    {
        QWidget* view = secondaryView();
        // The widget is made once and hangs below the secondary view or the editor, not below a
        // panel, so it can be used again in later rebuilds.
        m_keyboardParking = new KeyboardParking(view ? view : this);
        // A child added to a parent already on screen stays hidden until it is shown, and a hidden
        // widget cannot hold the keyboard focus.
        m_keyboardParking->show();
    }
    m_keyboardParking->setFocus(Qt::OtherFocusReason);
}

void ZrNodeMatrixEditor::returnKeyboard()
{
    // Moving the place out empties the member, so it is used at most once, whichever way this
    // method ends.
    const std::unique_ptr<KeyboardPlace> place = std::move(m_keyboardPlace);
    // If the focus has left the parking widget in the meantime, it is not pulled back.
    if (!place || !m_keyboardParking || window()->focusWidget() != m_keyboardParking)
        return;
    // The new graph may lack the node or the parameter, or have the field disabled; the keyboard
    // then stays parked.
    ZrNode* node = m_scene->node(place->node);
    ZrNodeMatrixParameterWidget* panel = node ? node->parameterWidget() : nullptr;
    auto* field = panel ? dynamic_cast<QWidget*>(panel->childWidget(place->parameter)) : nullptr;
    if (!field || !field->isEnabled())
        return;
    // A control laid out in a shown panel is shown from the event loop, after the keys typed next.
    if (field->isHidden() && !field->testAttribute(Qt::WA_WState_ExplicitShowHide) && field->parentWidget() &&
        field->parentWidget()->isVisible())
        field->show();
    field->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(field);
    // A control that is not a line edit gets the focus only, as no text or cursor was noted for
    // it.
    if (!edit)
        return;
    // The same value keeps its cursor and selection; a value of the new processing is selected
    // whole, so that what is typed next replaces it.
    if (edit->text() != place->text)
        edit->selectAll();
    else if (place->selectionStart >= 0)
        edit->setSelection(place->selectionStart, place->selectionLength);
    else
        edit->setCursorPosition(place->cursor);
}

// Makes the secondary view's splitter lay itself out again by changing its sizes slightly. It does
// nothing if the export view is not the table, or if it has no splitter or no panes.
void ZrNodeMatrixEditor::refreshApplicationView()
{
    QObject* exportObject = m_nodeExport ? dynamic_cast<QObject*>(m_nodeExport) : nullptr;
    if (!exportObject || !exportObject->inherits("Zr::ZrNodeMatrixSecondaryViewTable"))
        return;
    QSplitter* splitter = exportObject->findChild<QSplitter*>();
    if (!splitter)
        return;
    QList<int> sizes = splitter->sizes();
    qDebug() << "SIZES BEFORE " << sizes;
    if (sizes.isEmpty())
        return;
    // One pixel more makes the request differ from the present state: 300 and 500 become 301 and
    // 500.
    sizes[0] += 1;
    qDebug() << "SIZES AFTER MOD " << sizes;
    splitter->setSizes(sizes);
    // QSplitter fits the requested sizes to the room it has, so the sizes it really gave are read
    // back and set once more.
    const QList<int> readBack = splitter->sizes();
    qDebug() << "SIZES READ BACK " << readBack;
    splitter->setSizes(readBack);
    qDebug() << "SIZES " << splitter->sizes();
}
} // namespace Zr
