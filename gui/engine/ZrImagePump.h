#ifndef GUI_ENGINE_ZRIMAGEPUMP_H
#define GUI_ENGINE_ZRIMAGEPUMP_H

#include "ImagePump/GraphInfo.h"
#include "ImagePump/NodeTypeInfo.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gui/engine/ImageDisplayQueue.h"
#include "gui/engine/ZrImagePumpMetaTypes.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QImage>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataSource;
class DataSourceV2;
class RenderManager;
class TiXmlElement;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ImagePumpSignalHandler;
class PerfMonDialog;
class ZrJobControlMonitorWidget;
class ZrJobEditor;
class ZrNodeMatrixEditor;
class ZrNodeMatrixParameterWidget;
class ZrNodePort;
class ZrProcessingDataModel;
class ZrViewer;

typedef unsigned short U16;

// The interface's one way into the interactive engine: owns an engine of one processor, loads the
// current job's processing into it, renders the current frame on request and brings the results
// to the viewer and the node-matrix editor.
class ZrImagePump : public QObject, public ZrNodeMatrixImagePumpInterface
{
    Q_OBJECT

public:
    // Throws ErrorValue when the plug-ins cannot be loaded or the thread pool cannot start.
    explicit ZrImagePump(Kivo::HalvaronLib::HalvaronApplicationWindow& window);
    ~ZrImagePump() override;

    // The engine interface, in its slot order.
    DataSource* openDataSource(QString const& nodeType, QString const& nodeName) override;
    void closeDataSource(DataSource* dataSource) override;
    TiXmlElement* getGuiXmlHandle() override;
    TiXmlElement* getGraphXmlHandle() override;
    TiXmlElement* getMasterControlXmlHandle() override;
    void replaceMasterControlXmlHandle() override;
    TiXmlElement* getOutputXmlHandle() override;
    ErrorValue connectNodes(NodeConnection connection) override;
    ErrorValue disconnectNodes(NodeConnection connection) override;
    ErrorValue createNode(std::string type, std::string id) override;
    ErrorValue destroyNode(std::string type, std::string id) override;
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override;
    ErrorValue updateRenderTargets(ZrNodeMatrixEditor& editor) override;
    ErrorValue addProcessingRenderTarget(QString type, QString name, QString port) override;
    ErrorValue removeProcessingRenderTarget(QString type, QString name, QString port) override;
    void setPreviewNodePort(ZrNodePort* port) override;
    QVariant getNodeParameter(QString nodeType, QString nodeName, QString parameterName) override;
    QStringList getAvailableParameterValues(QString nodeId, QString parameter, bool& dataSourceExists,
                                            ErrorValue& error) override;
    // A new <ipgraph> element owned by the caller, or null.
    TiXmlElement* generateProcessingXml() override;
    std::vector<std::string> currentInputSequences() override;
    MetaDataMap currentImageMetaData() override;
    ErrorValue reloadPlugins() override;

    std::string getPluginPath() const;
    ErrorValue resetImagePump();
    ErrorValue setProcessingXml(QString const& xml);
    ErrorValue setIpConfigXml(QString xml, int previousProcessingKey);
    // While a sink is set, errors of building a processing's graph are kept there (the first
    // one) instead of being shown in a box: for callers that hand them on themselves.
    void setGraphErrorSink(ErrorValue* sink) { m_graphErrorSink = sink; }
    // Keeps the error in the sink and answers true, or answers false when no sink is set.
    bool keepGraphError(const ErrorValue& error);
    // A load whose error a caller keeps renders nothing until the caller has decided on it: an
    // activation puts the processing before it back.
    bool loadHeldForCaller() const { return m_graphErrorSink && m_graphErrorSink->isError(); }
    // The caller keeps the graph of a held load after all: it is shown, refused values and all.
    void showHeldLoad();
    void shutdown();
    // The editor changed one of its sections of the current processing: the library takes it,
    // unless a load is under way or the section is as the load left it.
    void storeGuiSection();
    void storeMasterControlSection();

    // While one lives, values the program itself sets (a preset at start-up) reach the engine but
    // not the stored processing: only what someone did is stored.
    class UnstoredEdits
    {
    public:
        explicit UnstoredEdits(ZrImagePump& pump) : m_pump(pump) { ++m_pump.m_unstoredEdits; }
        ~UnstoredEdits() { --m_pump.m_unstoredEdits; }
        UnstoredEdits(const UnstoredEdits&) = delete;
        UnstoredEdits& operator=(const UnstoredEdits&) = delete;

    private:
        ZrImagePump& m_pump;
    };

    void setViewer(ZrViewer* viewer);
    void setJobEditor(ZrJobEditor* editor);
    void setJobControl(ZrJobControlMonitorWidget* monitor);

    void enablePreview(bool on);
    ZrNodePort* getRenderPort(ZrNodePort* port);
    // The engine renders out ports only: an input port stands for the output feeding it through
    // its single wire; an input without one gives null.
    static ZrNodePort* engineOutputPort(ZrNodePort* port);
    void getImageInfo();

    int currentProcessingId() const { return m_currentProcessingKey; }
    // The processing the current job names when the library holds none of that key, as after
    // another program deleted its row; 0 otherwise. Nothing is loaded then.
    int goneProcessingId() const { return m_goneProcessingKey; }
    // What the window says of such a processing.
    static std::string goneProcessingText(int key);
    int currentJobId() const { return m_currentJobKey; }
    bool previewEnabled() const { return m_preview; }
    Kivo::HalvaronLib::HalvaronApplicationWindow& appWindow() { return m_window; }
    PerfMonDialog* performanceMonitor() { return m_perfMonDialog; }
    RenderManager* renderManager() { return m_renderManager; }
    Kivo::HalvaronLib::ImageDisplayQueue& displayQueue() { return m_displayQueue; }
    // The port whose images the viewer shows.
    ZrNodePort* getPreviewNodePort() { return m_renderPort; }
    QString getIpXml();
    // The interactive render targets, "node.port" each.
    const std::vector<std::string>& renderTargets() const { return m_renderTargets; }
    QString globalOutputDirectory() const { return m_globalOutputDirectory; }
    ZrViewer* viewer() const { return m_viewer; }

signals:
    void graphCreated(GraphInfo);
    void viewerImageReady(QString nodeName, QString portName, QImage image);
    void viewerValueReady(QString nodeName, QString portName, QVariant value);
    void metaDataReady(QString nodeName, QString portName, MetaDataMap value);
    void inputImageInfo(int width, int height, int depth);
    void renderedImageInfo(QString nodeName, QString portName, int width, int height);
    void IpGraphError(QString nodeName, QString error);

public slots:
    void jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void jobChanged(QModelIndex index);
    void processingDataChanged(QModelIndex topLeft, QModelIndex bottomRight);
    void setNodeParameter(QString nodeType, QString nodeName, QString parameterName, QVariant value) override;
    void executeNodeAction(QString nodeType, QString nodeName, QString parameterName, QVariant value) override;
    ErrorValue enslaveNode(QString masterPortName, QString nodeType, QString nodeName,
                           DataSourceV2* dataSource) override;
    ErrorValue unslaveNode(QString masterPortName, QString nodeType, QString nodeName) override;
    ErrorValue renderCurrentImage() override;
    QImage createErrorImage(ErrorValue error);
    int pack16BitTo12BitBayerPattern(U16* lpInBuf, U16*& lpOutBuf, int iWidth, int iHeight, int iBitDepth);
    void norvaSaveBufferToDisk(ElementIdHashedString nodeId, std::string sequenceId, QString file);
    void renderToDisk();
    void saveCurrentImageToDisk() override;
    void saveRenderTargetsOutput();
    void addToRenderQueue() override;
    ErrorValue subscribeToNodeMessage(ZrNodeMatrixParameterWidget* subscriber, QString nodeType, QString nodeName,
                                      QString parameterName) override;
    ErrorValue cancelSubscription(ZrNodeMatrixParameterWidget* subscriber) override;
    void showProcStatWindow();
    KivoMessageBox* processStatisticDisplay() { return &m_statisticsBox; }
    void setGlobalOutputDirectory(QString dir);

protected:
    void customEvent(QEvent* event) override;

private:
    // Hands the graph section generated from the engine to the processing library.
    bool storeGeneratedGraphXml();
    void finishGraphLoad();
    // The first stored value of the graph's nodes that a node of its type refuses, as the engine
    // would learn only when it sends the node its values for a frame; no error when none is.
    // A trial builds a node: a node whose type, id and values were tried before is not tried again.
    ErrorValue storedValueRefusal(const TiXmlElement* graph);
    void storeOutputXml();
    // Hands each editor section that differs from what the library has of it to the library.
    void storeEditorSections(int processingKey);
    // Hands the section to the library with replace when it differs from stored, which then
    // holds it as handed.
    void storeSection(TiXmlElement* section, std::string& stored,
                      void (ZrProcessingDataModel::*replace)(TiXmlElement*, int), int processingKey);
    // Edits are stored only with a graph loaded, and not while values are set unstored.
    bool storing() const { return m_graphLoad == GraphLoad::Loaded && m_unstoredEdits == 0; }
    void loadProcessing(int newKey, int previousKey, bool show, ErrorValue& error);
    void clearViewer();
    void showErrorInViewer(ErrorValue error);
    // The main window's context, current in the interface thread before GL work there: the
    // context left current by a GL widget may be gone with it.
    void useMainContext();
    void nodeActionCreateRecordingBuffer(const QString& nodeType, const QString& nodeName);
    void nodeActionSaveRecordingBuffer(const QString& nodeType, const QString& nodeName);

    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    RenderManager* m_renderManager;
    std::vector<std::string> m_renderTargets;
    ZrJobEditor* m_jobEditor;
    QString m_sequence;
    QString m_jobName;
    QString m_renderQueueProject;
    int m_startFrame;
    int m_endFrame;
    int m_currentFrame;
    int m_currentProcessingKey;
    int m_goneProcessingKey = 0;
    // From a reset until the engine holds the next graph, the parameter store is empty: an edit
    // arriving then (a panel losing the focus on its way out) belongs to no processing, and a
    // graph section generated from that store would wipe the current one's values. While the
    // graph is built, the rebuilt panels send their values and the editor completes its
    // sections: that is the load, which stores nothing.
    enum class GraphLoad
    {
        Loaded,
        StoreEmptied,
        Building
    };
    GraphLoad m_graphLoad = GraphLoad::Loaded;
    int m_unstoredEdits = 0;
    // The editor's sections (printed) as the load left them or as last handed to the library.
    std::string m_storedGui;
    std::string m_storedMasterControl;
    std::string m_storedOutput;
    ErrorValue* m_graphErrorSink = nullptr;
    // storedValueRefusal's verdicts (no error: all taken) by node and values.
    std::map<std::string, ErrorValue> m_valueVerdicts;
    static constexpr size_t maxValueVerdicts = 1024;
    int m_currentJobKey;
    QString m_globalOutputDirectory;
    TiXmlElement* m_guiXml;
    TiXmlElement* m_graphXml;
    TiXmlElement* m_masterControlXml;
    TiXmlElement* m_outputXml;
    bool m_preview;
    ZrViewer* m_viewer;
    ZrNodePort* m_previewPort;
    ZrNodePort* m_renderPort;
    PerfMonDialog* m_perfMonDialog;
    ZrJobControlMonitorWidget* m_jobControl;
    KivoMessageBox m_statisticsBox;
    ImagePumpSignalHandler* m_signalHandler;
    Kivo::HalvaronLib::ImageDisplayQueue m_displayQueue;
};
} // namespace Zr

// Source node, ":", source port, " => ", destination node, ":", destination port.
std::ostream& operator<<(std::ostream& stream, const NodeConnection& connection);

#endif
