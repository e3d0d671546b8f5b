/*
 * Writes the engine's graph and the output section of a processing as XML, stores them under the
 * current processing key, and saves the images of the render targets. Graph parameters come from
 * the engine's parameter store, while target and directory edits change m_outputXml in place and
 * are then stored through storeOutputXml. Storing happens only while storing() allows it. The save
 * takes its targets from the processing XML, lends them to the engine for one run and gives the
 * preview's own targets back afterwards.
 */
#include "gui/engine/ZrImagePump.h"

#include "ImageOutput/FileOutputManager.h"
#include "ImageOutput/OutImageSequence.h"
#include "ImageOutput/SaveCoordinator.h"
#include "ImagePump/RenderManager.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"
#include "foundation/XmlInput.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/toolkit/KivoNumberText.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QCoreApplication>
#include <QDebug>

#include <boost/any.hpp>
#include <tinyxml.h>

#include <algorithm>

namespace Zr
{
namespace
{
// The database-backed data source a stored parameter is fed from, or null.
const char* dataSourceOf(const std::string& nodeType, const std::string& parameter)
{
    // Type and parameter must match as a pair: "Lut" with "lutdata" has a source, "Lut" with
    // "lutpack" has none.
    if ((nodeType == "Lut" && parameter == "lutdata") ||
        ((nodeType == "Lut3D" || nodeType == "Zarodive") && parameter == "lutpack"))
        return "kivobeamluts";
    if ((nodeType == "Filter" || nodeType == "UnsharpMasking") && parameter == "filterdata")
        return "kivobeamfilters";
    return nullptr;
}

// Parameters that generateProcessingXml leaves out of the XML although the store returns them.
bool neverWritten(const std::string& nodeType, const std::string& parameter)
{
    return (nodeType == "JobInput" && parameter == "filename") ||
           ((nodeType == "Norva" || nodeType == "HD Input") && parameter == "mode");
}

// The value and type texts of a stored value; false for types that are not
// written.
bool valueText(const boost::any& value, std::string& text, const char*& type)
{
    // any_cast matches the exact type only, so a bool is never taken for an int here, and a float
    // or long falls through to false. In that case text and type are left unchanged.
    if (const int* i = boost::any_cast<int>(&value))
    {
        text = std::to_string(*i);
        type = "int";
        return true;
    }
    if (const bool* b = boost::any_cast<bool>(&value))
    {
        text = *b ? "true" : "false";
        type = "bool";
        return true;
    }
    if (const std::string* s = boost::any_cast<std::string>(&value))
    {
        text = *s;
        type = "string";
        return true;
    }
    if (const double* d = boost::any_cast<double>(&value))
    {
        text = KivoNumberText::stored(*d).toStdString();
        type = "double";
        return true;
    }
    return false;
}

// A missing attribute never matches, not even an empty value.
bool attributeIs(const TiXmlElement* element, const char* name, const std::string& value)
{
    const char* attribute = element->Attribute(name);
    return attribute && value == attribute;
}
} // namespace

// Returns the engine's graph with the stored parameters added to its nodes, or null if the engine
// gives no element. The caller must delete the result.
TiXmlElement* ZrImagePump::generateProcessingXml()
{
    TiXmlElement* graph = m_renderManager->createXmlData().ToElement();
    if (!graph)
    {
        qCritical() << "Error generating IP XML";
        return nullptr;
    }
    NodeParameterStore* store = m_renderManager->getNodeParameterStore();
    for (TiXmlElement* node = graph->FirstChildElement(); node; node = node->NextSiblingElement())
    {
        const char* id = node->Attribute("id");
        const char* type = node->Attribute("type");
        // The attribute may be missing, and a std::string can't be built from a null pointer.
        std::string nodeId = id ? id : "";
        std::string nodeType = type ? type : "";
        for (const NodeParameterStore::Entry& entry :
             store->getXmlParametersForNode(ElementIdHashedString(nodeType, nodeId)))
        {
            if (neverWritten(nodeType, entry.first))
                continue;
            std::string text;
            const char* valueType = nullptr;
            if (!valueText(entry.second, text, valueType))
                continue;
            TiXmlElement param("param");
            param.SetAttribute("name", entry.first);
            param.SetAttribute("value", text);
            param.SetAttribute("type", valueType);
            if (const char* dataSource = dataSourceOf(nodeType, entry.first))
                param.SetAttribute("datasource", dataSource);
            // TinyXML inserts a clone, so the local element may go out of scope. It becomes a
            // child of node, not a sibling, and so does not disturb the outer loop.
            node->InsertEndChild(param);
        }
    }
    return graph;
}

// Returns false only if no graph could be generated. With storing off, or without a model, nothing
// is stored and the result is still true.
bool ZrImagePump::storeGeneratedGraphXml()
{
    if (!storing())
        return true;
    TiXmlElement* graph = generateProcessingXml();
    if (!graph)
        return false;
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (model)
        model->replaceGraphXml(graph, m_currentProcessingKey);
    // The graph is deleted right after the model was given it, so the model must not hold on to
    // this pointer.
    delete graph;
    return true;
}

void ZrImagePump::storeOutputXml()
{
    // A load writes the global output directory into the section it brings: that is no edit.
    if (storing())
        storeSection(m_outputXml, m_storedOutput, &ZrProcessingDataModel::replaceOutputXml, m_currentProcessingKey);
}

// Lists a port under its target element, creating the target when no element has the same id and
// type. Needs m_outputXml to be set. A port that is already listed counts as success and is not
// stored again.
ErrorValue ZrImagePump::addProcessingRenderTarget(QString type, QString name, QString port)
{
    std::string nodeType = type.toStdString();
    std::string nodeName = name.toStdString();
    std::string portName = port.toStdString();
    TiXmlElement* target = nullptr;
    for (TiXmlElement* child = m_outputXml->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (attributeIs(child, "id", nodeName) && attributeIs(child, "type", nodeType))
        {
            target = child;
            break;
        }
    }
    if (target)
    {
        for (TiXmlElement* child = target->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            if (attributeIs(child, "id", portName))
                return ErrorValue();
        }
    }
    else
    {
        TiXmlElement element("target");
        element.SetAttribute("id", nodeName);
        element.SetAttribute("type", nodeType);
        // InsertEndChild returns the clone inside the tree. The port must be added to that one,
        // since the local element is lost at the end of this block.
        target = m_outputXml->InsertEndChild(element)->ToElement();
    }
    Node* node = m_renderManager->findNodeById(ElementIdHashedString(nodeType, nodeName));
    if (!node)
        return ErrorValue("node not found");
    NodePortOut* out = nullptr;
    try
    {
        // An unknown port may show as a thrown error or as null; both end in the same message
        // below.
        out = node->getOutPort(portName);
    }
    catch (ErrorValue&)
    {
        out = nullptr;
    }
    if (!out)
        return ErrorValue("port not found");
    TiXmlElement element("port");
    element.SetAttribute("id", portName);
    element.SetAttribute("type", out->getDataType().asText());
    target->InsertEndChild(element);
    storeOutputXml();
    return ErrorValue();
}

// Removes one port, or the whole target if port is empty. With ports "a" and "b" listed, removing
// "a" keeps the target, and removing "b" after it takes the target away too. Only a missing target
// is an error; a port that is not listed still gives success.
ErrorValue ZrImagePump::removeProcessingRenderTarget(QString type, QString name, QString port)
{
    std::string nodeType = type.toStdString();
    std::string nodeName = name.toStdString();
    std::string portName = port.toStdString();
    TiXmlElement* target = nullptr;
    for (TiXmlElement* child = m_outputXml->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        if (child->Attribute("id") && child->Attribute("type") && attributeIs(child, "id", nodeName) &&
            attributeIs(child, "type", nodeType))
        {
            target = child;
            break;
        }
    }
    if (!target)
        return ErrorValue("not found");
    if (!portName.empty())
    {
        for (TiXmlElement* child = target->FirstChildElement("port"); child; child = child->NextSiblingElement("port"))
        {
            if (attributeIs(child, "id", portName))
            {
                target->RemoveChild(child);
                // RemoveChild deletes the element, so the loop must not step on from it.
                break;
            }
        }
    }
    if (!target->FirstChild() || portName.empty())
        m_outputXml->RemoveChild(target);
    storeOutputXml();
    return ErrorValue();
}

// The directory is remembered even without an output section. With one, the globaldir element is
// created on first use.
void ZrImagePump::setGlobalOutputDirectory(QString dir)
{
    m_globalOutputDirectory = dir;
    if (!m_outputXml)
        return;
    TiXmlElement* global = m_outputXml->FirstChildElement("globaldir");
    if (!global)
        global = m_outputXml->InsertEndChild(TiXmlElement("globaldir"))->ToElement();
    std::string text = dir.toStdString();
    // An existing text is overwritten in place, so repeated calls do not pile up text nodes.
    if (TiXmlNode* first = global->FirstChild())
        first->SetValue(text);
    else
        global->InsertEndChild(TiXmlText(text));
    storeOutputXml();
}

// Runs the engine once to write the images of the targets listed in the processing XML. The
// engine's targets and output sequences are changed for that run only, and the result is reported
// in a message box.
void ZrImagePump::saveRenderTargetsOutput()
{
    const KivoOperation operation(QStringLiteral("Save Render Targets"));
    if (m_viewer && m_viewer->timelinePanel())
        m_viewer->timelinePanel()->stop();

    TiXmlDocument document;
    XmlInput::parse(document, getIpXml().toStdString());
    if (document.Error())
    {
        KivoMessageBox::warning(nullptr, "Saving render targets output",
                                "Error parsing the processing XML:", document.ErrorDesc());
        return;
    }
    std::vector<std::string> targets;
    ErrorValue error = ZrLocalRenderQueue::getRenderTargets(document, targets);
    if (error.isError())
    {
        KivoMessageBox::warning(nullptr, "Saving render target output",
                                "Error parsing the processing XML:", QString::fromStdString(error.getMsg()));
        return;
    }
    error = m_renderManager->setRenderTargets(targets);
    if (error.isError())
    {
        KivoMessageBox::warning(nullptr, "Saving render target output",
                                "Error setting render targets:", QString::fromStdString(error.getMsg()));
        return;
    }

    // Declared before the sequences, so on an unwinding exit the sequences that write through the
    // handlers are destroyed first.
    ZrLocalRenderQueue::HandlerList handlers;
    ZrLocalRenderQueue::SequenceList sequences;
    SaveCoordinator* coordinator = m_renderManager->getFileOutputManager()->saveCoordinator();
    try
    {
        error =
            ZrLocalRenderQueue::createOutputSequences(document, std::string(), m_renderManager, handlers, sequences);
        if (!error.isError())
            error = m_renderManager->setOutImageSequence(sequences);
        if (!error.isError())
        {
            // Pending events are delivered before the queue is emptied and the error reset, so
            // whatever they set off comes before the run.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            coordinator->purgeQueue();
            m_renderManager->resetGlobalError();
            qDebug() << "saveRenderTargetsOutput: starting singleRun";
            error = m_renderManager->singleRun(std::string(), 0, true);
            if (!error.isError())
            {
                // The queue is flushed before the global error is read, so an error recorded while
                // the images are being written is noticed too. The result of singleRun alone would
                // not show it.
                coordinator->flushQueue();
                ErrorValue global = m_renderManager->getGlobalError();
                if (global.isError())
                    error = global;
            }
        }
    }
    catch (ErrorValue& thrown)
    {
        error = thrown;
    }
    // Reached after success, a returned error and a thrown one. The engine gets an empty sequence
    // list before the local lists are cleared.
    coordinator->purgeQueue();
    m_renderManager->setOutImageSequence(ZrLocalRenderQueue::SequenceList());
    // The sequences count before the handlers they write through go.
    size_t written = sequences.size();
    sequences.clear();
    handlers.clear();
    // Gives the engine back the targets that updateRenderTargets collected, so later previews
    // render those and not the saved ones.
    m_renderManager->setRenderTargets(m_renderTargets);

    if (error.isError())
    {
        KivoMessageBox::warning(nullptr, "Saving render targets output",
                                "Error:", QString::fromStdString(error.getMsg()));
        return;
    }
    // The number shown is that of the output sequences, taken before their list was cleared.
    KivoMessageBox::information(nullptr, "Saving render targets output",
                                QString("Successfully saved %1 images").arg(written), QString());
}
} // namespace Zr
