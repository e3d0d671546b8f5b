/*
 * Owns the interactive engine from construction to shutdown and loads processing XML into it. A
 * load parses the text, gives the graph to the engine, copies the other sections into members,
 * announces the graph and keeps a print of those sections as the baseline. Later edits go to the
 * job editor's processing model only when a section's print differs from that baseline, and the
 * load state holds them back while a graph is being replaced. Section handles handed out are
 * borrowed, and shutdown has to run before destruction.
 */
#include "gui/engine/ZrImagePump.h"

#include "ImageInput/InputManager.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/XmlInput.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ImagePumpSignalHandler.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrLogDirectory.h"
#include "gui/engine/ZrTripletParameters.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/toolkit/PerfMonDialog.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPushButton>

#include <tinyxml.h>

#include <cstdlib>
#include <ostream>

namespace Zr
{
namespace
{
// Set with any value, the empty one included.
bool environmentSet(const char* name)
{
    return std::getenv(name) != nullptr;
}

// Gives the caller a deep copy to own, because the source dies with the local document of the
// load. A null root or a missing section yields an empty element, so the result is never null.
TiXmlElement* copyOrEmpty(TiXmlElement* root, const char* name)
{
    TiXmlElement* found = root ? root->FirstChildElement(name) : nullptr;
    return found ? new TiXmlElement(*found) : new TiXmlElement(name);
}

std::string printed(const TiXmlElement* element)
{
    if (!element)
        return std::string();
    TiXmlPrinter printer;
    element->Accept(&printer);
    return printer.Str();
}
} // namespace

// The order of the steps matters: plug-ins are loaded before the processors are initialized, and
// the thread pool starts after both. A plug-in or pool failure ends construction, while an
// initialize error is only logged.
ZrImagePump::ZrImagePump(Kivo::HalvaronLib::HalvaronApplicationWindow& window)
    : QObject(nullptr), m_window(window), m_renderManager(new RenderManager()), m_jobEditor(nullptr), m_startFrame(0),
      m_endFrame(0), m_currentFrame(0), m_currentProcessingKey(0), m_currentJobKey(0), m_guiXml(nullptr),
      m_graphXml(nullptr), m_masterControlXml(nullptr), m_outputXml(nullptr), m_preview(false), m_viewer(nullptr),
      m_previewPort(nullptr), m_renderPort(nullptr), m_perfMonDialog(nullptr), m_jobControl(nullptr),
      m_statisticsBox("Processing Statistics", "Current processing statistics:", QString(), nullptr),
      m_signalHandler(nullptr), m_displayQueue(window, *this)
{
    registerImagePumpMetaTypes();
    // A node's report of a value takes its twins along, as an edit does, and one of what the node
    // was sent changes nothing.
    m_renderManager->getNodeParameterStore()->setReportRule(
        [](const ElementIdHashedString& id, const NodeParameterStore::Entry& reported,
           const std::function<boost::any(const std::string&)>& stored)
        {
            const std::vector<ZrTripletParameters::Value> values =
                ZrTripletParameters::afterReport(id.type(), reported.first, reported.second, stored);
            return NodeParameterStore::Entries(values.begin(), values.end());
        });
    // These three exist from the start, so their handles work before a load. m_graphXml stays null
    // until a loaded processing brings a graph.
    m_guiXml = new TiXmlElement("ipgui");
    m_masterControlXml = new TiXmlElement("ipmastercontrol");
    m_outputXml = new TiXmlElement("output");
    m_outputXml->SetAttribute("version", "1.0");

    KivoApplication* application = KivoApplication::get();
    bool debug = application && application->debugMode();
    if (debug)
        m_renderManager->setLogFile((gLogDir + "Halvaron-ImagePump.log").toStdString());
    m_renderManager->enableDebugLog(debug);

    // Only the presence of the variable counts: HALVARON_NO_OPENGL=0 turns GPU support off as
    // well.
    if (window.hasOpenGLSupport() && !environmentSet("HALVARON_NO_OPENGL"))
        m_renderManager->setGPUWindow(&window);
    else
        m_renderManager->disableGpuSupport();

    ErrorValue error = m_renderManager->initPlugins(getPluginPath(), std::string());
    if (error.isError())
    {
        qCritical() << "ZrImagePump ctor: " << error.getMsg().c_str();
        // The caller never reaches shutdown when construction fails.
        shutdown();
        // The message goes through %s because ErrorValue takes a format, and a percent sign in the
        // message would otherwise be read as one.
        throw ErrorValue("%s", error.getMsg().c_str());
    }
    qDebug() << "ZrImagePump successfully loaded plugins.";

    m_renderManager->thumbnailMaxPixels = 0;
    m_renderManager->threadPool.stopOnError(false);
    Kivo::Memory::ManagedMemAllocator allocator;
    error = m_renderManager->initialize(1, allocator);
    if (error.isError())
        qCritical() << error.getMsg().c_str();
    // The engine applies this to the processors it has, so it follows their creation.
    if (environmentSet("HALVARON_STRICT_NODE_MESSAGES"))
        m_renderManager->setUnknownNodeMsgIsError(true);
    error = m_renderManager->startThreadPool();
    if (error.isError())
    {
        qCritical() << error.getMsg().c_str();
        shutdown();
        throw ErrorValue("%s", error.getMsg().c_str());
    }
    m_renderManager->setCopyOnlyMode(true);

    // The data sources reach the job database with the application's connection
    // settings.
    if (ZrCredentials* credentials = window.credentials())
    {
        // Pairs each credential type with the parameter name it is stored under. Six pairs for two
        // data sources make twelve values, all added as strings.
        const std::pair<ZrCredentials::CredentialType, const char*> entries[] = {
            {ZrCredentials::CredentialType(0), "host"}, {ZrCredentials::CredentialType(1), "database"},
            {ZrCredentials::CredentialType(2), "user"}, {ZrCredentials::CredentialType(4), "port"},
            {ZrCredentials::CredentialType(3), "pwd"},  {ZrCredentials::CredentialType(5), "dbtype"}};
        for (const char* dataSource : {"kivobeamluts", "kivobeamfilters"})
        {
            for (const auto& entry : entries)
                m_renderManager->getDataSourceParameterStore()->add(
                    dataSource, std::make_pair(std::string(entry.second),
                                               credentials->getEntry(entry.first).toString().toStdString()));
        }
    }

    m_perfMonDialog = new PerfMonDialog(m_renderManager->getPerformanceMonitor(), &window, Qt::WindowStaysOnTopHint);

    QDialogButtonBox* buttons = m_statisticsBox.buttonBox();
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
    {
        // removeButton only detaches the button and leaves it without a parent, so it has to be
        // deleted by hand.
        buttons->removeButton(cancel);
        delete cancel;
    }
    QPushButton* reset = buttons->addButton("Reset", QDialogButtonBox::ResetRole);
    connect(reset, SIGNAL(clicked()), &m_displayQueue, SLOT(resetProcessingStats()));

    m_signalHandler = new ImagePumpSignalHandler(window, *this);
}

// Frees the signal handler but not the engine, the performance dialog or the XML sections: those
// belong to shutdown, which must have run before.
ZrImagePump::~ZrImagePump()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
    delete m_signalHandler;
}

std::string ZrImagePump::getPluginPath() const
{
    return ZrLocalRenderQueue::getPluginPath();
}

ErrorValue ZrImagePump::reloadPlugins()
{
    return m_renderManager->reloadPlugins(getPluginPath(), std::string());
}

void ZrImagePump::closeDataSource(DataSource* dataSource)
{
    if (dataSource)
        m_renderManager->closeDataSource(dataSource);
}

std::vector<NodeTypeInfo> ZrImagePump::getAvailableNodeTypes()
{
    return m_renderManager->getAvailableNodeTypes();
}

void ZrImagePump::replaceMasterControlXmlHandle() {}

// The element stays owned here. setIpConfigXml deletes it when it replaces the sections, and so
// does shutdown, so a caller must fetch the handle again after a load.
TiXmlElement* ZrImagePump::getGuiXmlHandle()
{
    return m_guiXml;
}

TiXmlElement* ZrImagePump::getGraphXmlHandle()
{
    return m_graphXml;
}

TiXmlElement* ZrImagePump::getMasterControlXmlHandle()
{
    return m_masterControlXml;
}

TiXmlElement* ZrImagePump::getOutputXmlHandle()
{
    return m_outputXml;
}

void ZrImagePump::clearViewer()
{
    if (m_viewer && m_viewer->control())
        m_viewer->control()->clear();
}

void ZrImagePump::showErrorInViewer(ErrorValue error)
{
    if (m_viewer && m_viewer->control())
        m_viewer->control()->view().setError(error);
}

// The load state changes first, so that section edits set off by the following steps are not
// stored. It stays StoreEmptied until a load gets as far as finishGraphLoad, even when clearing
// the engine reports an error.
ErrorValue ZrImagePump::resetImagePump()
{
    qDebug() << "ZrImagePump::resetImagePump()";
    m_graphLoad = GraphLoad::StoreEmptied;
    m_renderManager->getInputManager()->stopAll();
    enablePreview(false);
    setPreviewNodePort(nullptr);
    clearViewer();
    m_renderTargets.clear();
    ErrorValue error = m_renderManager->clearParametersAndRenderTargets();
    emit graphCreated(GraphInfo());
    if (error.isError())
        qCritical() << error.getMsg().c_str();
    return error;
}

// True means that a sink is set, not that this error went into it: a second error is dropped and
// still answered with true, so the caller shows no box.
bool ZrImagePump::keepGraphError(const ErrorValue& error)
{
    if (!m_graphErrorSink)
        return false;
    if (!m_graphErrorSink->isError())
        *m_graphErrorSink = error;
    return true;
}

// Passes 0 as the previous key, so the old editor sections are replaced without being stored. An
// error of the reset is logged there and does not stop the load.
ErrorValue ZrImagePump::setProcessingXml(QString const& xml)
{
    const KivoOperation operation(QStringLiteral("Set Processing XML"));
    resetImagePump();
    return setIpConfigXml(xml, 0);
}

// Without a model or section it returns before touching stored, so the difference stays pending
// for a later call. Otherwise the print decides: if the load left A in stored, a section printing
// A is skipped, one printing B is handed over and becomes the new baseline, and B again is
// skipped.
void ZrImagePump::storeSection(TiXmlElement* section, std::string& stored,
                               void (ZrProcessingDataModel::*replace)(TiXmlElement*, int), int processingKey)
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!model || !section)
        return;
    std::string text = printed(section);
    if (text == stored)
        return;
    (model->*replace)(section, processingKey);
    stored = std::move(text);
}

// Does not ask storing(): setIpConfigXml and shutdown call it as the last chance to store sections
// they are about to delete.
void ZrImagePump::storeEditorSections(int processingKey)
{
    storeSection(m_guiXml, m_storedGui, &ZrProcessingDataModel::replaceGuiXml, processingKey);
    storeSection(m_masterControlXml, m_storedMasterControl, &ZrProcessingDataModel::replaceMasterControlXml,
                 processingKey);
    storeSection(m_outputXml, m_storedOutput, &ZrProcessingDataModel::replaceOutputXml, processingKey);
}

void ZrImagePump::storeGuiSection()
{
    if (storing())
        storeSection(m_guiXml, m_storedGui, &ZrProcessingDataModel::replaceGuiXml, m_currentProcessingKey);
}

void ZrImagePump::storeMasterControlSection()
{
    if (storing())
        storeSection(m_masterControlXml, m_storedMasterControl, &ZrProcessingDataModel::replaceMasterControlXml,
                     m_currentProcessingKey);
}

// Errors leave in two ways. What the engine reports about the graph goes to the sink or a message
// box and is missing from the return value; what is thrown, such as a parse error, is returned
// after listeners got an empty graph. A parse error leaves the old sections in place.
ErrorValue ZrImagePump::setIpConfigXml(QString xml, int previousProcessingKey)
{
    ErrorValue error;
    const GraphLoad before = m_graphLoad;
    try
    {
        if (previousProcessingKey != 0)
            storeEditorSections(previousProcessingKey);

        TiXmlDocument document;
        XmlInput::parse(document, xml.toStdString());
        if (document.Error())
            throw ErrorValue("Error parsing IP XML in row %d: %s", document.ErrorRow(), document.ErrorDesc());

        // Set only once the parse has succeeded. After a reset, malformed text therefore leaves
        // StoreEmptied untouched, while a later throw goes from Building back to the state found
        // on entry.
        m_graphLoad = GraphLoad::Building;
        TiXmlElement* root = document.RootElement();
        TiXmlElement* graph = root ? root->FirstChildElement("ipgraph") : nullptr;
        ErrorValue graphError = m_renderManager->setXmlData(TiXmlHandle(graph));
        if (graphError.isError() && !keepGraphError(graphError))
            KivoMessageBox::warning(nullptr, "Creating Graph",
                                    "Found the following errors (some nodes may have not been created):",
                                    QString::fromStdString(graphError.getMsg()));

        delete m_guiXml;
        m_guiXml = copyOrEmpty(root, "ipgui");
        delete m_masterControlXml;
        m_masterControlXml = copyOrEmpty(root, "ipmastercontrol");
        delete m_outputXml;
        m_outputXml = copyOrEmpty(root, "output");

        // Has to follow the replacement of m_outputXml and precede finishGraphLoad, so that
        // whatever it changes in the new section counts as part of the baseline, not as an edit.
        if (!m_globalOutputDirectory.isEmpty())
            setGlobalOutputDirectory(m_globalOutputDirectory);

        if (graph)
        {
            delete m_graphXml;
            m_graphXml = new TiXmlElement(*graph);
        }

        m_renderManager->thumbnailMaxPixels = 0;
        GraphInfo info;
        m_renderManager->getGraphInfo(info);
        // Whoever keeps the errors decides on the processing before a frame shows it.
        if (m_graphErrorSink && !m_graphErrorSink->isError())
            keepGraphError(storedValueRefusal(graph));
        // Emitted while the state is still Building: section changes made by directly connected
        // receivers are not stored but end up in the baseline taken next.
        emit graphCreated(info);
        finishGraphLoad();
    }
    catch (ErrorValue& thrown)
    {
        error = thrown;
        if (m_graphLoad == GraphLoad::Building)
            m_graphLoad = before;
        emit graphCreated(GraphInfo());
    }
    return error.propagate("Error setting IP config");
}

void ZrImagePump::finishGraphLoad()
{
    m_graphLoad = GraphLoad::Loaded;
    // What the rebuilt editor made of its sections is the load's, not an edit: only a section
    // that differs from this later is stored.
    m_storedGui = printed(m_guiXml);
    m_storedMasterControl = printed(m_masterControlXml);
    m_storedOutput = printed(m_outputXml);
}

// Stores the current processing's sections before freeing them, so a job editor that was set must
// still be alive. Pointers are nulled, which leaves a second call nothing to delete or store.
// Afterwards the engine is gone, and methods such as resetImagePump, which use it unchecked, must
// not be called.
void ZrImagePump::shutdown()
{
    delete m_renderManager;
    m_renderManager = nullptr;
    if (m_perfMonDialog)
    {
        m_perfMonDialog->close();
        delete m_perfMonDialog;
        m_perfMonDialog = nullptr;
    }
    m_statisticsBox.close();
    if (m_currentProcessingKey != 0)
        storeEditorSections(m_currentProcessingKey);
    delete m_guiXml;
    m_guiXml = nullptr;
    delete m_graphXml;
    m_graphXml = nullptr;
    delete m_masterControlXml;
    m_masterControlXml = nullptr;
    delete m_outputXml;
    m_outputXml = nullptr;
}

void ZrImagePump::setViewer(ZrViewer* viewer)
{
    m_viewer = viewer;
    m_displayQueue.setViewer(viewer);
}

// Null detaches the editor here: storeSection then finds no model and keeps its differences, and
// getIpXml gives an empty string.
void ZrImagePump::setJobEditor(ZrJobEditor* editor)
{
    m_jobEditor = editor;
    if (editor)
        editor->setImagePump(this);
}

void ZrImagePump::setJobControl(ZrJobControlMonitorWidget* monitor)
{
    m_jobControl = monitor;
}

void ZrImagePump::showProcStatWindow()
{
    m_statisticsBox.show();
}

// Reads the processing from the model, not from the engine. The empty text given without a model
// has no root element, so documentWithTimeline turns it down.
QString ZrImagePump::getIpXml()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    return model ? model->getIpXml(m_currentProcessingKey) : QString();
}

ErrorValue ZrImagePump::subscribeToNodeMessage(ZrNodeMatrixParameterWidget* subscriber, QString nodeType,
                                               QString nodeName, QString parameterName)
{
    return m_signalHandler->subscribeToNodeMessage(static_cast<QObject*>(subscriber), nodeType, nodeName,
                                                   parameterName);
}

ErrorValue ZrImagePump::cancelSubscription(ZrNodeMatrixParameterWidget* subscriber)
{
    return m_signalHandler->cancelSubscription(static_cast<QObject*>(subscriber));
}
} // namespace Zr

// Lives in the global namespace beside NodeConnection, so argument-dependent lookup finds it from
// inside Zr as well.
std::ostream& operator<<(std::ostream& stream, const NodeConnection& connection)
{
    return stream << connection.sourceNode << ":" << connection.sourcePort << " => " << connection.destinationNode
                  << ":" << connection.destinationPort;
}
