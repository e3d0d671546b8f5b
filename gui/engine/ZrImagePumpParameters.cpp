#include "gui/engine/ZrImagePump.h"

#include "ImageInput/ImageProvider.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "GpuNodes/MetaNode.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/RenderManager.h"
#include "IpGraph/RootNode.h"
#include "gui/engine/ImagePumpSignalHandler.h"
#include "gui/engine/ZrNorvaCreateBufferDialog.h"
#include "gui/engine/ZrTripletParameters.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoNumberText.h"

#include <QApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>

#include <boost/any.hpp>
#include <tinyxml.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace Zr
{
namespace
{
// Stores an edit with its twins (the other form of a triplet or channel); true when that changed
// a stored number. An edit of the numbers stored already keeps the stored texts. The panels show
// what is stored after an edit of a twin, one batch per edit, so the last batch shown is the last
// edit, whatever came between; after a refused edit they show the stored value again.
bool storeEdit(RenderManager& engine, const ElementIdHashedString& key, const std::string& name,
               const boost::any& value)
{
    NodeParameterStore* store = engine.getNodeParameterStore();
    const auto stored = [&](const std::string& parameter) { return store->get(key, parameter); };
    ErrorValue refusal;
    const std::vector<ZrTripletParameters::Value> values =
        ZrTripletParameters::withTwins(key.type(), name, value, stored, &refusal);
    const bool changed = ZrTripletParameters::changesStored(values, stored);
    if (changed)
    {
        for (const ZrTripletParameters::Value& v : values)
            store->add(key, v);
    }
    if (refusal.isError())
        qWarning().noquote() << QString::fromStdString("ZrImagePump::setNodeParameter: refused for node " +
                                                       key.asText() + ": " + refusal.getMsg());
    NodeComChannel::QueuedMessages shown;
    if (values.size() > 1)
    {
        for (const ZrTripletParameters::Value& v : values)
            shown.push_back(NodeComChannel::QueuedMessage(ZrTripletParameters::Value(v.first, stored(v.first)),
                                                          NodeComChannel::DeliverOnly));
    }
    else if (values.empty())
    {
        shown.push_back(
            NodeComChannel::QueuedMessage(ZrTripletParameters::Value(name, stored(name)), NodeComChannel::DeliverOnly));
    }
    if (!shown.empty())
        engine.getNodeComHub()->sendMessages(key, shown);
    return changed;
}

// A stored value as a refusal names it; empty for a value that is no text or number.
std::string shownValue(const boost::any& value)
{
    if (const std::string* text = boost::any_cast<std::string>(&value))
        return " '" + *text + "'";
    if (const double* d = boost::any_cast<double>(&value))
        return " " + KivoNumberText::stored(*d).toStdString();
    if (const int* i = boost::any_cast<int>(&value))
        return " " + std::to_string(*i);
    if (const bool* b = boost::any_cast<bool>(&value))
        return *b ? " true" : " false";
    return std::string();
}

bool boundToDataSource(const TiXmlElement& node)
{
    for (const TiXmlElement* param = node.FirstChildElement("param"); param; param = param->NextSiblingElement("param"))
    {
        if (param->Attribute("datasource"))
            return true;
    }
    return false;
}

// Appends the text behind its length, so that no two lists of texts make the same key.
void appendField(std::string& key, const std::string& text)
{
    key += std::to_string(text.size());
    key += ':';
    key += text;
}

// Appends the value's exact text behind a letter for its type; false for a value without one.
bool appendValue(std::string& key, const boost::any& value)
{
    if (const std::string* text = boost::any_cast<std::string>(&value))
    {
        key += 's';
        appendField(key, *text);
        return true;
    }
    if (const double* d = boost::any_cast<double>(&value))
    {
        // The bits, not a rounded text: two numbers printed alike may be refused apart.
        std::uint64_t bits = 0;
        std::memcpy(&bits, d, sizeof bits);
        key += 'd';
        appendField(key, std::to_string(bits));
        return true;
    }
    if (const int* i = boost::any_cast<int>(&value))
    {
        key += 'i';
        appendField(key, std::to_string(*i));
        return true;
    }
    if (const bool* b = boost::any_cast<bool>(&value))
    {
        key += *b ? "b1" : "b0";
        return true;
    }
    return false;
}

// What a fresh node of the type makes of its values depends on nothing else: the type, the node's
// id (which its messages name), the plug-in that makes it and the values in their order. Empty when
// a value has no exact text or the type no plug-in: such a node is tried each time.
std::string triedValuesKey(const char* type, const char* id, const NodePluginInterface* plugin,
                           const NodeParameterStore::Entries& values)
{
    if (!plugin)
        return std::string();
    std::string key;
    appendField(key, type);
    appendField(key, id);
    appendField(key, std::to_string(reinterpret_cast<std::uintptr_t>(plugin)));
    for (const NodeParameterStore::Entry& value : values)
    {
        appendField(key, value.first);
        if (!appendValue(key, value.second))
            return std::string();
    }
    return key;
}

// The first of the values the node refuses, named as the engine would name it; no error when it
// takes them all.
ErrorValue refusalOf(MetaNode& trial, const char* id, const NodeParameterStore::Entries& values)
{
    // A source node is sent its values by the engine as it builds the graph, which names a
    // refusal itself; without an input manager it would have nowhere to read from.
    if (dynamic_cast<RootNode*>(trial.cpuImplementation()) || dynamic_cast<RootNode*>(trial.gpuImplementation()))
        return ErrorValue();
    for (const NodeParameterStore::Entry& value : values)
    {
        const Node::MsgReply reply = trial.receiveMsg(value);
        if (reply.type == Node::MsgFailed)
            return ErrorValue(reply).propagate("Node '%s' refuses %s%s.", id, value.first.c_str(),
                                               shownValue(value.second).c_str());
    }
    return ErrorValue();
}
} // namespace

ErrorValue ZrImagePump::storedValueRefusal(const TiXmlElement* graph)
{
    if (!graph)
        return ErrorValue();
    bool contextCurrent = false;
    NodeParameterStore* store = m_renderManager->getNodeParameterStore();
    for (const TiXmlElement* element = graph->FirstChildElement("node"); element;
         element = element->NextSiblingElement("node"))
    {
        const char* id = element->Attribute("id");
        const char* type = element->Attribute("type");
        // A data source turns its stored text into the node's value only for a frame.
        if (!id || !type || boundToDataSource(*element))
            continue;
        const ElementIdHashedString key(type, id);
        // A node the engine did not build has its error from the build already.
        if (!m_renderManager->findNodeById(key))
            continue;
        const NodeParameterStore::Entries values = store->getParametersForNode(key);
        const std::string tried = triedValuesKey(type, id, m_renderManager->pluginManager()->getPlugin(type), values);
        const auto known = tried.empty() ? m_valueVerdicts.end() : m_valueVerdicts.find(tried);
        if (known != m_valueVerdicts.end())
        {
            if (known->second.isError())
                return known->second;
            continue;
        }
        // Node types with a GPU implementation take their messages in the context they render in.
        if (!contextCurrent)
        {
            useMainContext();
            contextCurrent = true;
        }
        MetaNode* created = nullptr;
        if (m_renderManager->createNode(type, id, created).isError() || !created)
            continue;
        // A node of its own for the trial: the engine's nodes are its worker's.
        const std::unique_ptr<MetaNode> trial(created);
        const ErrorValue verdict = refusalOf(*trial, id, values);
        if (!tried.empty())
        {
            // Bounded: a client storing ever new values must not grow the program.
            if (m_valueVerdicts.size() >= maxValueVerdicts)
                m_valueVerdicts.clear();
            m_valueVerdicts.emplace(tried, verdict);
        }
        if (verdict.isError())
            return verdict;
    }
    return ErrorValue();
}

void ZrImagePump::setNodeParameter(QString nodeType, QString nodeName, QString parameterName, QVariant value)
{
    if (m_graphLoad == GraphLoad::StoreEmptied)
    {
        qDebug().noquote() << "ZrImagePump::setNodeParameter: dropped " + parameterName + " for node " + nodeType +
                                  ":" + nodeName + ": no graph is loaded";
        return;
    }
    ElementIdHashedString key(nodeType.toStdString(), nodeName.toStdString());
    std::string name = parameterName.toStdString();
    boost::any stored;
    int type = value.userType();
    switch (type)
    {
        case QMetaType::Bool:
            stored = value.toBool();
            break;
        case QMetaType::Int:
            stored = value.toInt();
            break;
        case QMetaType::Double:
            stored = value.toDouble();
            break;
        case QMetaType::QString:
            stored = value.toString().toStdString();
            break;
        default:
            if (type == qMetaTypeId<ZRlut<unsigned short>>())
                stored = value.value<ZRlut<unsigned short>>();
            break;
    }
    // A message that leaves the engine's values as they were stores nothing: a panel sending
    // its value again is no edit.
    bool changed = false;
    if (!stored.empty())
    {
        changed = storeEdit(*m_renderManager, key, name, stored);
    }
    else
    {
        qWarning().noquote() << ("ZrImagePump::setNodeParameter: Error setting node parameter " + parameterName +
                                 " for node " + nodeType + ":" + nodeName + ": Type " +
                                 QString::fromLatin1(QMetaType::typeName(type)) + " (meta type id " +
                                 QString::number(type) + ") not handled.");
    }
    if (changed && !storeGeneratedGraphXml())
        qWarning() << "ZrImagePump::setNodeParameter: Error generating processing XML";
}

QVariant ZrImagePump::getNodeParameter(QString nodeType, QString nodeName, QString parameterName)
{
    boost::any value = m_renderManager->getNodeParameterStore()->get(
        ElementIdHashedString(nodeType.toStdString(), nodeName.toStdString()), parameterName.toStdString());
    if (value.empty())
        return QVariant();
    try
    {
        if (value.type() == typeid(int))
            return QVariant(boost::any_cast<int>(value));
        if (value.type() == typeid(bool))
            return QVariant(boost::any_cast<bool>(value));
        if (value.type() == typeid(std::string))
            return QVariant(QString::fromStdString(boost::any_cast<std::string>(value)));
        if (value.type() == typeid(double))
            return QVariant(boost::any_cast<double>(value));
    }
    catch (boost::bad_any_cast& exception)
    {
        qDebug() << "ZrImagePump::getNodeParameter: Internal Error: "
                    "boost::any_cast failed: "
                 << exception.what();
    }
    return QVariant();
}

QStringList ZrImagePump::getAvailableParameterValues(QString nodeId, QString parameter, bool& dataSourceExists,
                                                     ErrorValue& error)
{
    std::vector<std::string> values;
    error = m_renderManager->getAvailableParameterValues(nodeId.toStdString(), parameter.toStdString(), values,
                                                         dataSourceExists);
    qDebug().noquote() << "ZrImagePump::getAvailableParameterValues called for node ID" + nodeId + ", parameter" +
                              parameter + "=> data source exists: " + (dataSourceExists ? "yes" : "no");
    QStringList result;
    if (error.isError())
    {
        qCritical() << error.getMsg().c_str();
        return result;
    }
    for (const std::string& value : values)
        result << QString::fromStdString(value);
    return result;
}

void ZrImagePump::nodeActionCreateRecordingBuffer(const QString& nodeType, const QString& nodeName)
{
    std::vector<ReadManager*> readers = m_renderManager->getInputManager()->getReadManager(
        ElementIdHashedString(nodeType.toStdString(), nodeName.toStdString()));
    if (readers.size() != 1 || !readers.front())
        return;
    ReadManager* reader = readers.front();
    int width = 0;
    int height = 0;
    int aux1 = 0;
    int aux2 = 0;
    reader->getInputImageSize(width, height, aux1, aux2);
    long bytes = reader->getImageSizeInBytes(width, height);
    ImageProvider* provider = reader->imageProvider();
    qDebug().noquote() << "createRecordingBuffer:" + QString::number(width) + "x" + QString::number(height) + "(" +
                              QString::fromStdString(provider ? provider->name() : std::string()) + ":" +
                              QString::number(bytes) + ")";
    ZrNorvaCreateBufferDialog dialog(bytes, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reader->createRecordingBuffer(dialog.bufferSize(), true);
    QApplication::restoreOverrideCursor();
}

void ZrImagePump::nodeActionSaveRecordingBuffer(const QString& nodeType, const QString& nodeName)
{
    QFileDialog dialog(nullptr, "Save buffer to disk");
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(QStringList() << "KIVORAW (*.kvo)"
                                        << "Norva Raw Buffer (*.norva)");
    KivoFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString file = dialog.selectedFiles().front();
    QString suffix = QFileInfo(file).suffix();
    if (suffix != "norva" && suffix != "kvo")
    {
        KivoMessageBox::critical(nullptr, nodeType, "Save buffer to disk failed...",
                                 "Please enter a valid name with a known extension (e.g. 'take1.kvo').");
        return;
    }
    norvaSaveBufferToDisk(ElementIdHashedString(nodeType.toStdString(), nodeName.toStdString()), "recording", file);
}

void ZrImagePump::executeNodeAction(QString nodeType, QString nodeName, QString parameterName, QVariant value)
{
    qDebug().noquote() << "execNodeAction : " + nodeType + " " + nodeName + " " + parameterName + " " +
                              value.toString() + " ";
    if (parameterName == "createRecordingBuffer")
    {
        nodeActionCreateRecordingBuffer(nodeType, nodeName);
        return;
    }
    if (parameterName == "saveRecordingBuffer")
    {
        nodeActionSaveRecordingBuffer(nodeType, nodeName);
        return;
    }
    // A GPU node acts in this thread's current context.
    useMainContext();
    ErrorValue error = m_renderManager->executeNodeAction(
        nodeType.toStdString(), nodeName.toStdString(),
        std::make_pair(parameterName.toStdString(), boost::any(value.toString().toStdString())));
    if (error.isError())
        KivoMessageBox::critical(nullptr, nodeType, "Failed to executeNodeAction",
                                 QString::fromStdString(error.getMsg()));
}
} // namespace Zr
