// The <ipmastercontrol> section: restoring master-control nodes with their slaving and settings
// after every graph rebuild, and the writers of master-control connections and elements.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "ImagePump/DataSourceV2.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>
#include <QUuid>

#include <tinyxml.h>

namespace Zr
{
namespace
{
using ZrNodeMatrixEditorNodeSetup::EditorTitle;

// A missing attribute gives a null string, for which isEmpty() is true just as for an empty one,
// so callers need only one test.
QString attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

// An integer attribute in base 10; absent gives the default, not a number gives 0.
int integerAttribute(const TiXmlElement* element, const char* name, int absent)
{
    const char* value = element->Attribute(name);
    if (!value)
        return absent;
    // With a default of 1, an absent attribute gives 1, "3" gives 3 and "x" gives 0.
    bool ok = false;
    const int number = QString::fromUtf8(value).toInt(&ok, 10);
    return ok ? number : 0;
}

// An export index part: not an integer gives -1.
int exportPart(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : -1;
}

// Finds the first MasterControl element with the node's name, or null. The element still belongs
// to the document, so the caller must not delete it.
TiXmlElement* masterControlElement(TiXmlElement* section, const QString& nodeName)
{
    const std::string name = nodeName.toStdString();
    for (TiXmlElement* element = section->FirstChildElement("MasterControl"); element;
         element = element->NextSiblingElement("MasterControl"))
    {
        const char* value = element->Attribute("name");
        // The null test comes first because a std::string must not be compared with a null
        // pointer.
        if (value && name == value)
            return element;
    }
    return nullptr;
}

// The slaving of one restored connection: engine, then the slave's driven controls. False when the
// engine refused it; the stored connection stays for the next restore.
bool restoreSlaving(ZrNodeMatrixEditor& editor, ZrNode* master, ZrNodePort* masterPort, ZrNode* slave)
{
    ZrNodeMatrixMasterControlInterface* control = master->masterControl();
    // A null control also gives null here and so ends in the branch that reports the failure.
    DataSourceV2* dataSource = dynamic_cast<DataSourceV2*>(control);
    if (dataSource)
    {
        const ErrorValue enslaved =
            editor.imagePump()->enslaveNode(masterPort->portName(), slave->nodeType(), slave->nodeName(), dataSource);
        if (enslaved.isError())
        {
            qWarning() << "Master control" << master->nodeName() << "cannot drive" << slave->nodeName() << ":"
                       << enslaved.getMsg().c_str();
            // Tells the caller to take the wire out again, so that the scene shows no connection
            // the engine doesn't have.
            return false;
        }
    }
    else
    {
        // Reports a control that is missing or is no DataSourceV2. This does not count as a
        // refusal, so the result is still true and the wire stays.
        KivoMessageBox::critical(
            nullptr, EditorTitle,
            ZrNodeMatrixEditor::tr(
                "Failed to register master control\n\n[%1]\n[%2]\n\n as a V2 DataSource w/ ImagePump")
                .arg(control ? control->masterControlTypeName() : QString(), master->nodeName()),
            QString());
    }
    // The control names the parameters it drives for this node type; their widgets are disabled in
    // the slave's panel.
    if (slave->parameterWidget() && control)
        ZrNodePanelAccess::enableChildWidgets(slave->parameterWidget(),
                                              control->slavedParameters(slave->nodeType(), QString()), false);
    return true;
}
} // namespace

// Rebuilds each stored master control in turn: node, size, port indexes, connections, settings,
// GUI and export. Slaves are looked up by name in the scene, so the processing nodes must already
// be there.
void ZrNodeMatrixEditor::restoreMasterControlsFromXml()
{
    if (!m_imagePump)
        return;
    TiXmlElement* section = m_imagePump->getMasterControlXmlHandle();
    if (!section || !section->FirstChildElement("MasterControl"))
        return;
    const QStringList registered = getMasterControlSet();
    for (TiXmlElement* element = section->FirstChildElement("MasterControl"); element;
         element = element->NextSiblingElement("MasterControl"))
    {
        const QString name = attribute(element, "name");
        const QString type = attribute(element, "type");
        // The column is x and the row is y: col="3" row="1" gives the index (3, 1). A missing part
        // counts as 0.
        const QPoint index(integerAttribute(element, "col", 0), integerAttribute(element, "row", 0));
        qDebug() << "Restoring master control ... ";
        qDebug() << "     name = " << name;
        qDebug() << "     type = " << type;
        qDebug() << "     targetIndex = " << index;

        // Without its plug-in the control can't be built. Its element is left as it is, so a later
        // restore with the plug-in present can still use it.
        if (!registered.contains(type))
        {
            KivoMessageBox::warning(
                nullptr, EditorTitle,
                tr("Master control type [%1] isn't available this time (missing plugin?)").arg(type), QString());
            continue;
        }
        qDebug() << "     Adding master control node ...";
        addMasterControlNode(index, type, name);
        // The scene is asked by name for the node; if there is none, the rest of this element is
        // skipped.
        ZrNode* master = m_scene->node(name);
        if (!master)
            continue;

        // Without stored extents the node covers a single tile.
        master->setSize(QSize(integerAttribute(element, "col_extent", 1), integerAttribute(element, "row_extent", 1)));

        QMap<QString, unsigned int> portIndexes;
        for (TiXmlElement* port = element->FirstChildElement("Port"); port; port = port->NextSiblingElement("Port"))
        {
            const QString portName = attribute(port, "name");
            qDebug() << "Reading port information ... " << portName;
            // A missing or malformed index becomes 0, since toUInt() returns 0 on failure.
            portIndexes.insert(portName, attribute(port, "index").toUInt());
        }
        // Needs the master ports to exist, which addMasterControlNode() has seen to by now.
        master->updatePortIndexes(portIndexes);

        qDebug() << "Creating master control connections ...";
        for (TiXmlElement* connection = element->FirstChildElement("Connection"); connection;
             connection = connection->NextSiblingElement("Connection"))
        {
            const QString slaveName = attribute(connection, "slave");
            qDebug() << "Slaving node ...  " << slaveName;
            ZrNode* slave = m_scene->node(slaveName);
            ZrNodePort* slavePort = slave ? slave->inputPort(attribute(connection, "inport"), SlavePort) : nullptr;
            ZrNodePort* masterPort = master->outputPort(attribute(connection, "outport"), MasterPort);
            // The slave may have left the graph, or a port may have another name now. Such a
            // connection is passed over and its element is kept.
            if (!slavePort || !masterPort)
                continue;
            // Wire names aren't stored in the Connection element, so each restored wire gets a new
            // one.
            ZrNodeWire* wire = m_scene->addWire(masterPort, slavePort, false, QUuid::createUuid().toString());
            if (wire && !restoreSlaving(*this, master, masterPort, slave))
            {
                // The wire leaves the scene at once, but its deletion waits for the event loop.
                m_scene->removeWire(wire);
                wire->deleteLater();
            }
        }

        // The settings are gathered first and handed over in one call, at a point where the
        // control's slaves are already connected.
        QMap<QString, QVariant> settings;
        for (TiXmlElement* setting = element->FirstChildElement("Setting"); setting;
             setting = setting->NextSiblingElement("Setting"))
        {
            const QString settingName = attribute(setting, "name");
            const QString value = attribute(setting, "value");
            qDebug() << "Restoring master controls setttings ... " << settingName;
            // Entries without a name or with an empty value are dropped. If none remain, the
            // control isn't called and stays as it was created.
            if (!settingName.isEmpty() && !value.isEmpty())
                settings.insert(settingName, QVariant(value));
        }
        ZrNodeMatrixMasterControlInterface* control = master->masterControl();
        if (!settings.isEmpty() && control)
            control->setMasterControlSettings(settings);

        // addMasterControlNode() doesn't place the GUI in the panel, so it is done here, and a
        // hidden GUI is shown as well.
        if (control && control->masterControlGui() && master->parameterWidget())
        {
            QWidget* gui = control->masterControlGui();
            master->parameterWidget()->pushIn(gui);
            if (gui->isHidden())
                gui->show();
        }

        if (TiXmlElement* exported = element->FirstChildElement("Export"))
        {
            const QString row = attribute(exported, "row");
            const QString col = attribute(exported, "col");
            // The export index changes only if both parts are present.
            if (!row.isEmpty() && !col.isEmpty())
            {
                qDebug() << "### FOUND EXPORT ROW/COL (MASTERCONTROL): " << row << "/" << col;
                // Here the row is x and the column is y, the reverse of the tile index above:
                // row="2" col="5" gives (2, 5). A part that is no number becomes -1.
                master->exportIndex = QPoint(exportPart(row), exportPart(col));
                qDebug() << "### SET EXPORT INDEX (MASTERCONTROL): " << master->exportIndex;
            }
            const QString view = attribute(exported, "view");
            // A stored view means that the node was exported: export is allowed again and the node
            // goes to that view. Without one, the export permission isn't touched.
            if (!view.isEmpty())
            {
                master->allowExport(true);
                slotTransferNode(master, view);
            }
        }
    }
}

// Appends one Connection element to the master's entry. Existing ones aren't compared, so it
// should be called once per new wire.
void ZrNodeMatrixEditor::addMasterControlConnectionToXml(const Zr::ZrNodePort* masterPort,
                                                         const Zr::ZrNodePort* slavePort)
{
    if (!masterPort || !slavePort || !m_imagePump)
        return;
    TiXmlElement* section = m_imagePump->getMasterControlXmlHandle();
    if (section && !section->NoChildren())
    {
        // A master without an element in the section gets none here; nothing is stored, but the
        // signal below is still sent.
        if (TiXmlElement* element = masterControlElement(section, masterPort->node()->nodeName()))
        {
            qDebug() << "Found master control in XML, adding connection.";
            TiXmlElement connection("Connection");
            // These three names identify a connection: the restore finds slave and ports by them,
            // and the removal compares all three.
            connection.SetAttribute("slave", slavePort->node()->nodeName().toStdString());
            connection.SetAttribute("outport", masterPort->portName().toStdString());
            connection.SetAttribute("inport", slavePort->portName().toStdString());
            element->InsertEndChild(connection);
        }
    }
    emit updateIpMasterControlSection();
}

// Takes the wire's stored connection out of its master's element. The wire must still have both
// ends attached, because the names to look for come from its ports.
void ZrNodeMatrixEditor::removeMasterControlConnectionFromXml(const Zr::ZrNodeWire* wire)
{
    if (!wire || !m_imagePump)
        return;
    // A master/slave wire ends at the master port and starts at the slave port.
    const ZrNodePort* masterPort = wire->destPort();
    const ZrNodePort* slavePort = wire->sourcePort();
    TiXmlElement* section = m_imagePump->getMasterControlXmlHandle();
    if (!section || section->NoChildren())
    {
        emit updateIpMasterControlSection();
        return;
    }
    if (!section->FirstChildElement("MasterControl"))
    {
        qDebug() << " No Master control child nodes found.";
        // Returns without the signal, unlike the case of an empty section above.
        return;
    }
    if (masterPort && slavePort)
    {
        if (TiXmlElement* element = masterControlElement(section, masterPort->node()->nodeName()))
        {
            const std::string slave = slavePort->node()->nodeName().toStdString();
            const std::string outport = masterPort->portName().toStdString();
            const std::string inport = slavePort->portName().toStdString();
            for (TiXmlElement* connection = element->FirstChildElement("Connection"); connection;
                 connection = connection->NextSiblingElement("Connection"))
            {
                const char* s = connection->Attribute("slave");
                const char* o = connection->Attribute("outport");
                const char* i = connection->Attribute("inport");
                // All three attributes must be present and equal, since one slave may be tied to
                // the same master through several ports.
                if (s && o && i && slave == s && outport == o && inport == i)
                {
                    qDebug() << " Removing Master/Slave connection. ";
                    element->RemoveChild(connection);
                    // The element has just been deleted, so the loop must not step on from it. At
                    // most one connection is removed per call.
                    break;
                }
            }
        }
    }
    emit updateIpMasterControlSection();
}

// Drops the master control's whole element, including its ports, connections, settings and export
// data. No update signal is sent from here.
void ZrNodeMatrixEditor::removeMasterControlFromXml(const Zr::ZrNode* node) const
{
    if (!m_imagePump || !node)
        return;
    TiXmlElement* section = m_imagePump->getMasterControlXmlHandle();
    if (!section)
        return;
    if (TiXmlElement* element = masterControlElement(section, node->nodeName()))
    {
        qDebug() << "Removing MASTER CONTROL from xml" << node->nodeName();
        // RemoveChild() also deletes the element, so the pointer must not be used after this.
        section->RemoveChild(element);
    }
}
} // namespace Zr
