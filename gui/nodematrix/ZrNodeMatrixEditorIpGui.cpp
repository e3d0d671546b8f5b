// The editor's writers of the <ipgui> section (and of the node entries of <ipmastercontrol>): tile
// positions, sizes, port order, exports and the secondary view's state. Each edits the element the
// engine facade hands out, in place, and announces the change.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixNodeExportInterface.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

#include <tinyxml.h>

namespace Zr
{
namespace
{
// The section, element name and signal of a node's mode.
struct IpGuiSection
{
    TiXmlElement* element = nullptr;
    const char* elementName = nullptr;
    bool master = false;
    bool known = false;
};

IpGuiSection sectionOf(const ZrNodeMatrixEditor& editor, const ZrNode* node)
{
    IpGuiSection section;
    ZrNodeMatrixImagePumpInterface* pump = editor.imagePump();
    if (!node || !pump)
    {
        return section;
    }
    if (node->mode() == ProcessingNode)
    {
        section.element = pump->getGuiXmlHandle();
        section.elementName = "Node";
        section.known = true;
    }
    else if (node->mode() == MasterControlNode)
    {
        section.element = pump->getMasterControlXmlHandle();
        section.elementName = "MasterControl";
        section.master = true;
        section.known = true;
    }
    return section;
}

void emitSectionUpdate(ZrNodeMatrixEditor& editor, const IpGuiSection& section)
{
    if (section.master)
    {
        emit editor.updateIpMasterControlSection();
    }
    else
    {
        emit editor.updateIpGuiSection();
    }
}

// The <ipgui> element's SecondaryView child, created when missing.
TiXmlElement* secondaryViewElement(const ZrNodeMatrixEditor& editor, const char* failure)
{
    ZrNodeMatrixImagePumpInterface* pump = editor.imagePump();
    TiXmlElement* gui = pump ? pump->getGuiXmlHandle() : nullptr;
    if (!gui)
    {
        if (pump)
        {
            qCritical("%s", failure);
        }
        return nullptr;
    }
    TiXmlElement* view = gui->FirstChildElement("SecondaryView");
    if (!view)
    {
        view = gui->InsertEndChild(TiXmlElement("SecondaryView"))->ToElement();
    }
    return view;
}

// The first element of that name whose "name" equals the node's name.
TiXmlElement* findNodeElement(TiXmlElement* section, const char* elementName, const QString& nodeName)
{
    if (!section || section->NoChildren())
    {
        return nullptr;
    }
    const std::string name = nodeName.toStdString();
    for (TiXmlElement* element = section->FirstChildElement(elementName); element;
         element = element->NextSiblingElement(elementName))
    {
        const char* value = element->Attribute("name");
        if (value && name == value)
        {
            return element;
        }
    }
    return nullptr;
}

void removeChildren(TiXmlElement* parent, const char* name)
{
    // Take the follower before removing, so that every child is visited once.
    TiXmlElement* child = parent->FirstChildElement(name);
    while (child)
    {
        TiXmlElement* next = child->NextSiblingElement(name);
        parent->RemoveChild(child);
        child = next;
    }
}

// The node's section; false (a missing element logged with `failure`) when there is none to edit.
bool openSection(const ZrNodeMatrixEditor& editor, const ZrNode* node, const char* failure, IpGuiSection& section)
{
    section = sectionOf(editor, node);
    if (!section.known)
    {
        return false;
    }
    if (!section.element)
    {
        qCritical("%s", failure);
        return false;
    }
    return true;
}

// The node's tile element updated by `update`, or created from the node with `extent` when missing.
template <class Update>
void placeTile(ZrNodeMatrixEditor& editor, ZrNode* node, const char* failure, QSize extent, Update update)
{
    IpGuiSection section;
    if (!openSection(editor, node, failure, section))
    {
        return;
    }
    if (TiXmlElement* element = findNodeElement(section.element, section.elementName, node->nodeName()))
    {
        qDebug() << "Found guiInfo in XML, updating data.";
        update(element);
    }
    else
    {
        qDebug() << "Missing guiInfo in XML, creating new element.";
        TiXmlElement created(section.elementName);
        created.SetAttribute("name", node->nodeName().toStdString());
        created.SetAttribute("type", node->nodeType().toStdString());
        created.SetAttribute("col", node->getIndex().x());
        created.SetAttribute("row", node->getIndex().y());
        created.SetAttribute("col_extent", extent.width());
        created.SetAttribute("row_extent", extent.height());
        section.element->InsertEndChild(created);
    }
    emitSectionUpdate(editor, section);
}

// The export writers' walk: `edit` gets the node's element when the section has one; an empty section
// is announced unchanged, a section without node elements is left alone.
template <class Edit>
void editExport(ZrNodeMatrixEditor& editor, const ZrNode* node, const char* failure, const char* noNodes, Edit edit)
{
    IpGuiSection section;
    if (!openSection(editor, node, failure, section))
    {
        return;
    }
    if (section.element->NoChildren())
    {
        emitSectionUpdate(editor, section);
        return;
    }
    if (!section.element->FirstChildElement(section.elementName))
    {
        qDebug() << noNodes;
        return;
    }
    if (TiXmlElement* element = findNodeElement(section.element, section.elementName, node->nodeName()))
    {
        edit(element);
    }
    emitSectionUpdate(editor, section);
}

// Reads an integer attribute text; a non-numeric text reads as 0.
int numberOf(const std::string& text)
{
    bool ok = false;
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

void ZrNodeMatrixEditor::slotNodeHasNewPosition(ZrNode* node)
{
    placeTile(*this, node, "ZrNodeMatrixEditor::slotNodeHasNewPosition:: docHandle == NULL",
              QSize(node ? node->colSpan() : 0, node ? node->rowSpan() : 0),
              [node](TiXmlElement* element)
              {
                  element->SetAttribute("col", node->getIndex().x());
                  element->SetAttribute("row", node->getIndex().y());
              });
}

void ZrNodeMatrixEditor::slotNodeRequestingToSaveSize(ZrNode* node, QSize size)
{
    placeTile(*this, node, "ZrNodeMatrixEditor::slotNodeRequestingToSaveSize docHandle == NULL", size,
              [size](TiXmlElement* element)
              {
                  element->SetAttribute("col_extent", size.width());
                  element->SetAttribute("row_extent", size.height());
              });
}

void ZrNodeMatrixEditor::slotNodeRequestingToSavePortIndexes(ZrNode* node, QMap<QString, unsigned int> indexes)
{
    IpGuiSection section;
    if (!openSection(*this, node, "ZrNodeMatrixEditor::slotNodeRequestingToSavePortIndexes docHandle == NULL", section))
    {
        return;
    }
    qDebug() << " Writing port indexes to XML ... ";
    if (section.element->NoChildren())
    {
        qDebug() << "Missing guiInfo section for node: " << node->nodeName() << " in XML. Won't create one this time.";
        emitSectionUpdate(*this, section);
        return;
    }
    if (!section.element->FirstChildElement(section.elementName))
    {
        qDebug() << " No child nodes found. Cant't store any port information.";
        return;
    }
    TiXmlElement* element = findNodeElement(section.element, section.elementName, node->nodeName());
    if (!element)
    {
        qDebug() << "Missing guiInfo section for node: " << node->nodeName() << " in XML. Won't create one this time.";
        emitSectionUpdate(*this, section);
        return;
    }
    if (element->FirstChildElement("Port"))
    {
        qDebug() << " Port Child found";
    }
    TiXmlElement* port = element->FirstChildElement("Port");
    while (port)
    {
        TiXmlElement* next = port->NextSiblingElement("Port");
        const char* name = port->Attribute("name");
        qDebug() << " Dropping port information " << (name ? name : "");
        element->RemoveChild(port);
        port = next;
    }
    qDebug() << " Creating port elements ...";
    for (auto it = indexes.constBegin(); it != indexes.constEnd(); ++it)
    {
        TiXmlElement created("Port");
        created.SetAttribute("name", it.key().toStdString());
        created.SetAttribute("index", int(it.value()));
        element->InsertEndChild(created);
    }
    emitSectionUpdate(*this, section);
}

void ZrNodeMatrixEditor::slotExportIndexUpdate(ZrNodeMatrixParameterWidget* panel, QPoint index)
{
    if (!panel)
    {
        return;
    }
    ZrNode* node = nullptr;
    for (ZrNode* candidate : scene()->nodes())
    {
        if (candidate->parameterWidget() == panel)
        {
            node = candidate;
        }
    }
    if (!node)
    {
        return;
    }
    editExport(*this, node, "ZrNodeMatrixEditor::slotExportIndexUpdate docHandle == NULL",
               " No child nodes found. Cant't add export index attribute .",
               [index](TiXmlElement* element)
               {
                   if (TiXmlElement* exportElement = element->FirstChildElement("Export"))
                   {
                       exportElement->SetAttribute("row", index.x());
                       exportElement->SetAttribute("col", index.y());
                   }
               });
}

void ZrNodeMatrixEditor::addExportInstructionToXml(const ZrNode* node, const QString& view)
{
    editExport(*this, node, "ZrNodeMatrixEditor::addExportInstructionToXml docHandle == NULL",
               " No child nodes found. Cant't store add any export instruction.",
               [&view](TiXmlElement* element)
               {
                   std::string row;
                   std::string col;
                   if (TiXmlElement* former = element->FirstChildElement("Export"))
                   {
                       row = former->Attribute("row") ? former->Attribute("row") : "";
                       col = former->Attribute("col") ? former->Attribute("col") : "";
                       element->RemoveChild(former);
                   }
                   qDebug() << " Creating new export instruction  ...";
                   TiXmlElement created("Export");
                   created.SetAttribute("view", view.toStdString());
                   if (!row.empty() && !col.empty())
                   {
                       created.SetAttribute("row", numberOf(row));
                       created.SetAttribute("col", numberOf(col));
                   }
                   else
                   {
                       created.SetAttribute("row", -1);
                       created.SetAttribute("col", -1);
                   }
                   element->InsertEndChild(created);
               });
}

void ZrNodeMatrixEditor::removeExportInstructionFromXml(const ZrNode* node)
{
    editExport(*this, node, "ZrNodeMatrixEditor::removeExportInstructionFromXml docHandle == NULL",
               " No child nodes found. Cant't remove any export instruction.",
               [](TiXmlElement* element)
               {
                   if (TiXmlElement* former = element->FirstChildElement("Export"))
                   {
                       element->RemoveChild(former);
                   }
               });
}

void ZrNodeMatrixEditor::slotSecondaryViewSaveState(QMap<QString, QString> state)
{
    TiXmlElement* view =
        secondaryViewElement(*this, "ZrNodeMatrixEditor::slotSecondaryViewSaveState docHandle == NULL");
    if (!view)
    {
        return;
    }
    removeChildren(view, "Setting");
    for (auto it = state.constBegin(); it != state.constEnd(); ++it)
    {
        TiXmlElement setting("Setting");
        setting.SetAttribute("name", it.key().toStdString());
        setting.SetAttribute("value", it.value().toStdString());
        view->InsertEndChild(setting);
    }
    emit updateIpGuiSection();
}

void ZrNodeMatrixEditor::slotSecondaryViewSaveSpans(QList<Zr::SpansQuadrupel> spans)
{
    TiXmlElement* view =
        secondaryViewElement(*this, "ZrNodeMatrixEditor::slotSecondaryViewSaveSpans docHandle == NULL");
    if (!view)
    {
        return;
    }
    removeChildren(view, "Span");
    for (const SpansQuadrupel& span : spans)
    {
        TiXmlElement element("Span");
        element.SetAttribute("row", span.row);
        element.SetAttribute("col", span.column);
        element.SetAttribute("rowSpan", span.rowSpan);
        element.SetAttribute("colSpan", span.columnSpan);
        view->InsertEndChild(element);
    }
    emit updateIpGuiSection();
}

void ZrNodeMatrixEditor::removeNodeFromXml(const ZrNode* node) const
{
    TiXmlElement* gui = (node && imagePump()) ? imagePump()->getGuiXmlHandle() : nullptr;
    if (!gui)
    {
        return;
    }
    const std::string name = node->nodeName().toStdString();
    for (TiXmlElement* element = gui->FirstChildElement("Node"); element; element = element->NextSiblingElement("Node"))
    {
        const char* value = element->Attribute("name");
        if (value && name == value)
        {
            qDebug() << "Removing NODE from xml" << node->nodeName();
            gui->RemoveChild(element);
            return;
        }
    }
}

void ZrNodeMatrixEditor::swapExportedNodes() const
{
    ZrNodeMatrixNodeExportInterface* nodeExport = nodeExportInterface();
    if (!nodeExport)
    {
        return;
    }
    const QMap<QString, ZrNode*> exported = exportedNodes();
    int inNode = 0;
    int outside = 0;
    for (ZrNode* node : exported)
    {
        if (ZrNodeMatrixParameterWidget* panel = node->parameterWidget())
        {
            if (node->hasProxyContent(panel))
            {
                ++inNode;
            }
            else
            {
                ++outside;
            }
        }
    }
    if (inNode > 0 && outside > 0)
    {
        for (ZrNode* node : exported)
        {
            ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
            if (panel && !node->hasProxyContent(panel))
            {
                nodeExport->reclaim(panel);
                node->loadProxy(panel);
            }
        }
    }
    for (ZrNode* node : exported)
    {
        ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
        if (!panel)
        {
            continue;
        }
        if (!node->hasProxyContent(panel))
        {
            nodeExport->reclaim(panel);
            node->loadProxy(panel);
            ZrNodePanelAccess::displayNodeExportIndicator(panel, true);
        }
        else
        {
            node->unloadProxy();
            nodeExport->transfer(panel);
            ZrNodePanelAccess::displayNodeExportIndicator(panel, false);
        }
    }
}
} // namespace Zr
