// Master controls in the editor: loading the plug-ins, making and connecting control objects,
// master-control nodes with their menus, port toggling, automatic completion and the settings
// written into <ipmastercontrol>.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"

#include "ImagePump/DataSourceV2.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixPluginLoader.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QDebug>
#include <QToolBar>
#include <QUuid>

#include <tinyxml.h>

#include <algorithm>
#include <memory>

namespace Zr
{
namespace
{
using ZrNodeMatrixEditorNodeSetup::EditorTitle;
// The name filter for each plug-in folder: files that don't start with "lib" or lack this exact
// ending are never opened.
const char* const PluginPattern = "lib*_ZrNodeMatrixMasterControl.so";
// Environment variable holding a colon-separated list of folders. When it is set, it replaces the
// default folder instead of adding to it.
const char* const PluginDirectoryVariable = "ZAV_MASTERCONTROL_PLUGINS";

// A plug-in's root object is one per library and process: editors living side by side share it, and
// the last one to let go deletes it.
QHash<ZrNodeMatrixMasterControlInterface*, int>& rootHolders()
{
    // Created on first use and shared by every editor in the process. The value is the number of
    // editors whose registry holds that root object.
    static QHash<ZrNodeMatrixMasterControlInterface*, int> holders;
    return holders;
}

// A fresh UUID as text. Nodes are looked up by name in the scene and in the XML, so a generated
// name must not meet one already in use.
QString newName()
{
    return QUuid::createUuid().toString();
}

// Master ports that automatic completion would fill: no wire and a non-empty allowed-type set.
QList<ZrNodePort*> completablePorts(const ZrNode* master)
{
    QList<ZrNodePort*> ports;
    for (ZrNodePort* port : master->outputPorts(MasterPort))
    {
        // The context menu's count and the completion both go through this test, so the number
        // shown is the number of ports that will be tried.
        if (port->wire().isEmpty() && !port->wiringConstraints().isEmpty())
            ports.append(port);
    }
    return ports;
}
} // namespace

// Fills the registry that maps a type name to a plug-in's root object. A library that fails to
// load, has no matching interface or repeats a known type is passed over, and the search goes on
// with the next file.
void ZrNodeMatrixEditor::loadMasterControlPlugins()
{
    // Native code: only the configured folders or the program's own, never the working folder.
    QString list = QString::fromLocal8Bit(qgetenv(PluginDirectoryVariable));
    // An unset and an empty variable look the same here; both lead to the folder next to the
    // executable.
    if (list.isEmpty())
        list = QCoreApplication::applicationDirPath() + QStringLiteral("/mastercontrolplugins");
    // Skipping empty parts matters: "/a::/b" gives "/a" and "/b", whereas an empty path in QDir
    // would stand for the current directory.
    const QStringList directories = list.split(QLatin1Char(':'), Qt::SkipEmptyParts);

    qDebug() << "Loading master controls ...";
    for (const QString& directory : directories)
    {
        m_masterControlPluginDir.setPath(directory);
        m_masterControlPluginDir.setNameFilters(QStringList{QString::fromLatin1(PluginPattern)});
        m_masterControlPluginDir.setFilter(QDir::Files);
        m_masterControlPluginDir.setSorting(QDir::Unsorted);
        const QStringList files = m_masterControlPluginDir.entryList();
        for (const QString& file : files)
        {
            qDebug() << "Loading master control plugin: " << file;
            auto* loader = new ZrNodeMatrixPluginLoader(m_masterControlPluginDir.absoluteFilePath(file), this);
            QObject* instance = loader->instance();
            if (!instance)
            {
                KivoMessageBox::critical(
                    nullptr, EditorTitle, tr("Error loading master control plugin"),
                    tr("Failed to create [%1] plugin instance: %2").arg(file, loader->errorString()));
                continue;
            }
            auto* root = qobject_cast<ZrNodeMatrixMasterControlInterface*>(instance);
            // A library may load and still hold some other kind of plug-in; it is left out without
            // a message.
            if (!root)
                continue;
            const QString typeName = root->masterControlTypeName();
            // The first plug-in to claim a type name keeps it, so folders listed earlier win over
            // later ones.
            if (!m_masterControlPlugins.contains(typeName))
            {
                m_masterControlPlugins.insert(typeName, root);
                // A new hash entry starts at 0, so the first editor brings it to 1. Counting only
                // on insertion keeps one count per registry entry, which is what the release loop
                // takes back.
                ++rootHolders()[root];
            }
            else
            {
                KivoMessageBox::critical(
                    nullptr, EditorTitle, tr("Error loading master control plugin"),
                    tr("Skipping master control plugin [%1]. Plugin identifier is already used up.").arg(typeName));
            }
        }
    }
}

// Gives back this editor's share of each root object. Nothing may use a root taken from this
// registry afterwards, since it may have been deleted.
void ZrNodeMatrixEditor::releaseMasterControlPlugins()
{
    for (ZrNodeMatrixMasterControlInterface* root : qAsConst(m_masterControlPlugins))
    {
        // With two editors the count is 2: the first release leaves 1 and the object lives on, the
        // second reaches 0 and deletes it.
        if (--rootHolders()[root] > 0)
            continue;
        rootHolders().remove(root);
        delete root;
    }
    // Emptying the registry makes a second call harmless, because there is nothing left to count
    // down.
    m_masterControlPlugins.clear();
}

// Asks the type's root object for a new control, hands it to the node and wires up the signals
// between control, node and editor. An unknown type or a null control leaves the node without one.
void ZrNodeMatrixEditor::createMasterControl(Zr::ZrNode* node, const QString& typeName) const
{
    if (m_masterControlPlugins.isEmpty() || !node)
        return;
    ZrNodeMatrixMasterControlInterface* root = m_masterControlPlugins.value(typeName);
    if (!root)
        return;
    ZrNodeMatrixMasterControlInterface* control = root->newMasterControl();
    if (!control)
        return;
    // The node gets the control before the checks below, so it keeps it even if the cast or a
    // connection fails.
    node->setMasterControl(control);

    // The interface pointer can't be passed to connect() as it is; the cast reaches the QObject
    // side of the same plug-in object.
    QObject* object = dynamic_cast<QObject*>(control);
    if (!object)
    {
        KivoMessageBox::critical(
            nullptr, EditorTitle,
            tr("Failed to cast the master control plugin instance [%1].").arg(control->masterControlTypeName()),
            QString());
        return;
    }
    // The method is const, but connect() needs a non-const receiver for the editor's slots.
    auto* editor = const_cast<ZrNodeMatrixEditor*>(this);
    // The control's signals are matched by their text at run time, so a plug-in must declare
    // exactly these parameter types. The chain stops at the first failure, and connections made
    // before it stay. The third one runs from node to editor and carries settings to the slot that
    // writes them to the XML.
    const bool connected = connect(object, SIGNAL(masterControlSettingSlave(QString, QString, QVariant)), node,
                                   SLOT(slotMasterControlSettingSlave(QString, QString, QVariant))) &&
                           connect(object, SIGNAL(masterControlSettingsUpdate(QMap<QString, QVariant>)), node,
                                   SLOT(slotMasterControlSettingsUpdate(QMap<QString, QVariant>))) &&
                           connect(node, &ZrNode::nodeRequestingMasterControlSettingsUpdate, editor,
                                   &ZrNodeMatrixEditor::slotNodeRequestingMasterControlSettingsUpdate) &&
                           connect(object, SIGNAL(renderCurrentImage()), editor, SLOT(slotRenderCurrentImage()));
    if (!connected)
    {
        KivoMessageBox::critical(
            nullptr, EditorTitle,
            tr("Failed to establish MasterControl plugin [%1] connectivity.").arg(control->masterControlTypeName()),
            QString());
    }
}

// Builds a complete master-control node and returns it, or null when the scene makes none. The
// menu passes a new name, the XML restore the stored name and index. Pushing the control's GUI
// into the panel is left to the caller.
Zr::ZrNode* ZrNodeMatrixEditor::addMasterControlNode(const QPoint& index, const QString& typeName,
                                                     const QString& nodeName)
{
    ZrNode* node = m_scene->addNode(nodeName, typeName, MasterControlNode);
    if (!node)
        return nullptr;
    // The requested index is kept if its tile is free. Otherwise the scene is asked for an empty
    // tile, and if it has none the requested index is used after all.
    QPoint target = index;
    ZrNodeMatrixBaseTile* tile = m_scene->baseTile(index);
    if (!tile || !tile->isEmpty())
    {
        if (ZrNodeMatrixBaseTile* empty = m_scene->selectEmptyTile(index))
            target = empty->getIndex();
    }
    node->moveToIndex(target);

    ZrNodeMatrixEditorNodeSetup::buildPanel(*this, node);
    createMasterControl(node, typeName);

    // The ports are described by the root object rather than by the node's own control, so they
    // are added even when creating the control failed.
    if (ZrNodeMatrixMasterControlInterface* root = m_masterControlPlugins.value(typeName))
    {
        const QMap<QString, ZrNodeMatrixPortConstraint> ports = root->masterControlMasterPorts();
        for (auto it = ports.constBegin(); it != ports.constEnd(); ++it)
        {
            node->addOutputPort(it.key(), MasterPort);
            if (ZrNodePort* port = node->outputPort(it.key(), MasterPort))
            {
                // Master ports start hidden; toggling the master ports brings them into view.
                port->hide();
                port->setWiringConstraints(it.value().nodeTypes);
                port->setWiringLimit(it.value().connectionLimit);
            }
        }
    }
    // A master control is always on: its panel is set to enabled and the means to switch it off
    // are taken away.
    if (ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
    {
        panel->setAllowDisable(false);
        panel->setState(ZrNodeMatrixParameterWidget::Enabled);
        panel->enableProcessorSwitch(false);
    }
    slotNodeHasNewPosition(node);
    return node;
}

// Lets the user pick a master control type at the cursor and places a node of it at the index. An
// empty type list stands for all registered types.
void ZrNodeMatrixEditor::slotRaiseMasterControlSelection(QPoint index, QStringList types)
{
    if (types.isEmpty())
        types = getMasterControlSet();
    if (types.isEmpty())
        return;
    ZrNodeMatrixPopupMenu menu(this);
    // The action's text is the type name itself and is read back below to create the node, so it
    // must not be translated or decorated.
    for (const QString& type : types)
        menu.addAction(type);
    QAction* chosen = menu.exec(QCursor::pos());
    // Null means that the menu was closed without a choice.
    if (!chosen)
        return;
    ZrNode* node = addMasterControlNode(index, chosen->text(), newName());
    if (node && node->masterControl() && node->masterControl()->masterControlGui() && node->parameterWidget())
        node->parameterWidget()->pushIn(node->masterControl()->masterControlGui());
}

// Builds the menu from what the node offers at this moment and runs the chosen entry. Entries that
// don't apply stay null and can't match, because the chosen action is known to be non-null by
// then.
void ZrNodeMatrixEditor::execMasterControlContextMenue(Zr::ZrNode* node, const QPointF& position)
{
    Q_UNUSED(position);
    if (!node)
        return;
    ZrNodeMatrixPopupMenu menu(node->nodeType(), this);
    QAction* togglePorts = menu.addAction(tr("Toggle master ports"));
    QAction* toggleGui = nullptr;
    ZrNodeMatrixMasterControlInterface* control = node->masterControl();
    ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
    // This condition also covers the branch for the entry below, which uses panel, control and GUI
    // without testing them again.
    if (panel && control && control->masterControlGui())
        toggleGui = menu.addAction(tr("Toggle GUI"));
    QAction* complete = nullptr;
    // With three master ports, one wired and one without allowed types, the entry reads
    // "Auto-complete [1]"; at zero it is left out.
    const int completable = completablePorts(node).size();
    if (completable > 0)
        complete = menu.addAction(tr("Auto-complete [%1]").arg(completable));
    QAction* exportAction = nullptr;
    if (isNodeExportFeatureEnabled())
    {
        exportAction = menu.addAction(tr("Export"));
        exportAction->setCheckable(true);
        exportAction->setChecked(node->exportAllowed());
    }
    menu.addSeparator();
    QAction* lock = nullptr;
    // Offered only while there is an export interface, so the branch for it can use the pointer
    // directly.
    if (m_nodeExport)
    {
        lock = menu.addAction(m_nodeExport->isLocked() ? tr("Unlock application view") : tr("Lock application view"));
        lock->setCheckable(true);
        lock->setChecked(m_nodeExport->isLocked());
    }

    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen)
        return;
    if (chosen == togglePorts)
    {
        toggleMasterSlaveConnection(node);
    }
    else if (chosen == toggleGui)
    {
        QWidget* gui = control->masterControlGui();
        // The first choice puts the GUI into the panel and makes sure it shows; later choices flip
        // it. isHidden() tells whether the widget itself was hidden, so a GUI inside a hidden
        // panel still counts as shown.
        if (panel->pushedIn(gui))
        {
            gui->setVisible(gui->isHidden());
        }
        else
        {
            panel->pushIn(gui);
            if (gui->isHidden())
                gui->show();
        }
    }
    else if (chosen == complete)
    {
        automatedMasterSlaveCompletion(node);
    }
    else if (chosen == exportAction)
    {
        // Triggering a checkable action has already flipped its mark, so isChecked() is the new
        // state. The transfer is called for both states.
        node->allowExport(exportAction->isChecked());
        slotTransferNode(node, QStringLiteral("default"));
    }
    else if (chosen == lock)
    {
        m_nodeExport->lockEditing(!m_nodeExport->isLocked());
    }
}

// Flips the visibility of a node's master or slave ports, together with their wires and the ports
// at the far end. Nodes of other modes are left alone.
void ZrNodeMatrixEditor::toggleMasterSlaveConnection(const Zr::ZrNode* node) const
{
    if (!node)
        return;
    if (node->mode() == MasterControlNode)
    {
        const QList<ZrNodePort*> ports = node->outputPorts(MasterPort);
        const bool anyVisible =
            std::any_of(ports.begin(), ports.end(), [](const ZrNodePort* port) { return port->isVisible(); });
        const bool anyHidden =
            std::any_of(ports.begin(), ports.end(), [](const ZrNodePort* port) { return !port->isVisible(); });
        // A mixed state is first brought to all hidden, so the flip below shows everything: one
        // visible and one hidden port both become hidden, then both visible.
        if (anyVisible && anyHidden)
        {
            for (ZrNodePort* port : ports)
                port->hide();
        }
        for (ZrNodePort* port : ports)
        {
            port->setVisible(!port->isVisible());
            // The wire copies the port's state instead of flipping its own, which brings ends that
            // had drifted apart back in step. A master's wires have the slave port as their
            // source.
            for (ZrNodeWire* wire : port->wire())
            {
                wire->setVisible(port->isVisible());
                if (wire->sourcePort())
                    wire->sourcePort()->setVisible(wire->isVisible());
            }
        }
    }
    else if (node->mode() == ProcessingNode)
    {
        // Slave ports flip one by one, with no levelling of a mixed state, and only a port's first
        // wire follows.
        for (ZrNodePort* port : node->inputPorts(SlavePort))
        {
            port->setVisible(!port->isVisible());
            if (!port->wire().isEmpty())
            {
                ZrNodeWire* wire = port->wire().first();
                wire->setVisible(port->isVisible());
                // Seen from the slave, the far end is the master port, which is the wire's
                // destination.
                if (wire->destPort())
                    wire->destPort()->setVisible(wire->isVisible());
            }
        }
    }
}

// Gives each free master port a new processing node of an allowed type and wires the two. The list
// of ports is taken once, before the first wire is added.
void ZrNodeMatrixEditor::automatedMasterSlaveCompletion(const Zr::ZrNode* master)
{
    if (!master || master->mode() != MasterControlNode)
        return;
    for (ZrNodePort* masterPort : completablePorts(master))
    {
        // The allowed types in sorted order, so that completion is the same on every run.
        QStringList types = masterPort->wiringConstraints().values();
        types.sort();
        // The list can't be empty here, since completablePorts() leaves out ports without allowed
        // types. For the types "B" and "A" the choice is "A".
        const QString type = types.first();
        const QString name = newName();
        // The engine's graph comes first and the scene second, both under the same name, so a node
        // refused by the engine never shows up in the editor.
        const ErrorValue created = ipGraphCreateNode(type, name);
        if (created.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, tr("Failed to add node in IpGraph."),
                                     QString::fromStdString(created.getMsg()));
            return;
        }
        ZrNode* slave = m_scene->addNode(name, type, ProcessingNode);
        if (!slave)
            continue;
        ZrNodeMatrixEditorNodeSetup::buildPanel(*this, slave);
        ZrNodeMatrixEditorNodeSetup::applyOverrides(*this, slave);
        ZrNodeMatrixEditorNodeSetup::addTypePorts(*this, slave);
        ZrNodeMatrixEditorNodeSetup::finishPanel(*this, slave);
        if (ZrNodeMatrixBaseTile* empty = m_scene->selectEmptyTile(master->getIndex()))
            slave->moveToIndex(empty->getIndex());
        slotNodeHasNewPosition(slave);

        // slotExecuteAddWire() takes no arguments; the two ports reach it through the scene's
        // selection, which therefore has to be cleared of earlier picks first.
        m_scene->resetSelection();
        m_scene->requestSelection(masterPort, true);
        if (ZrNodePort* slavePort =
                slave->inputPort(QString::fromLatin1(ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME), SlavePort))
            m_scene->requestSelection(slavePort, true);
        slotExecuteAddWire();
    }
    // Two flips return evenly shown or evenly hidden ports to their state, while the new wires and
    // slave ports take on the state of their master port. A mixed state becomes all shown, then
    // all hidden.
    toggleMasterSlaveConnection(master);
    toggleMasterSlaveConnection(master);
    if (m_imagePump)
        m_imagePump->updateRenderTargets(*this);
    publishApplicationContext();
}

// Replaces the stored settings of one master control with the given ones. It is reached through
// the connection made in createMasterControl().
void ZrNodeMatrixEditor::slotNodeRequestingMasterControlSettingsUpdate(const Zr::ZrNode* node,
                                                                       QMap<QString, QVariant> settings)
{
    if (!node || node->mode() != MasterControlNode || !m_imagePump)
        return;
    qDebug() << " Writing master control settings to xml ... ";
    TiXmlElement* section = m_imagePump->getMasterControlXmlHandle();
    if (!section)
        return;
    // Stops only when the section has children of other kinds; an empty section passes, finds no
    // element below and ends with the signal.
    if (!section->NoChildren() && !section->FirstChildElement("MasterControl"))
    {
        qDebug() << " No child nodes found. Cant't store any port information.";
        return;
    }
    const std::string name = node->nodeName().toStdString();
    for (TiXmlElement* element = section->FirstChildElement("MasterControl"); element;
         element = element->NextSiblingElement("MasterControl"))
    {
        const char* value = element->Attribute("name");
        if (!value || name != value)
            continue;
        if (element->FirstChildElement("Setting"))
            qDebug() << " Setting child found";
        TiXmlElement* setting = element->FirstChildElement("Setting");
        while (setting)
        {
            // RemoveChild() deletes the element, so its successor has to be fetched beforehand.
            TiXmlElement* next = setting->NextSiblingElement("Setting");
            qDebug() << " Dropping setting information "
                     << (setting->Attribute("name") ? setting->Attribute("name") : "");
            element->RemoveChild(setting);
            setting = next;
        }
        qDebug() << " Creating setting elements ...";
        // All old settings are gone by now, so a key missing from the map also disappears from the
        // XML. The map yields its keys in sorted order.
        for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        {
            // Values are stored as text. The restore reads them back as strings and skips those
            // that are empty.
            const QString text = it.value().toString();
            qDebug() << "Name = " << it.key() << " Value = " << text;
            TiXmlElement created("Setting");
            created.SetAttribute("name", it.key().toStdString());
            created.SetAttribute("value", text.toStdString());
            // InsertEndChild() stores a copy, so the local element may go out of scope.
            element->InsertEndChild(created);
        }
        emit updateIpMasterControlSection();
        return;
    }
    qDebug() << "Missing guiInfo section for node: " << node->nodeName() << " in XML. Won't create one this time.";
    emit updateIpMasterControlSection();
}

QStringList ZrNodeMatrixEditor::getMasterControlSet() const
{
    // The registry is a QMap: its keys come sorted.
    return m_masterControlPlugins.keys();
}

// Creates the tool bar on first request and returns the same one afterwards. The editor is its
// parent and deletes it.
QToolBar* ZrNodeMatrixEditor::masterControlToolBar()
{
    if (!m_masterControlToolBar)
        m_masterControlToolBar = new QToolBar(tr("Node Matrix MasterControls"), this);
    return m_masterControlToolBar;
}

// Releases every master/slave pair in the engine, using the scene's wires as the list of pairs.
// The wires themselves are not removed here.
void ZrNodeMatrixEditor::unslaveAllMasterControls()
{
    if (!m_imagePump)
        return;
    for (ZrNodeWire* wire : m_scene->wirings())
    {
        ZrNodePort* slavePort = wire->sourcePort();
        ZrNodePort* masterPort = wire->destPort();
        // Leaves out wires with a missing end and those that don't join a slave port to a master
        // port.
        if (!slavePort || !masterPort || masterPort->mode() != MasterPort || slavePort->mode() != SlavePort)
            continue;
        ZrNode* slave = slavePort->node();
        // Port name, slave type and slave name are the same three values that enslaveNode() is
        // given when a connection is restored.
        m_imagePump->unslaveNode(masterPort->portName(), slave->nodeType(), slave->nodeName());
    }
}
} // namespace Zr
