#ifndef TESTS_GUI_NODEMATRIX_WIRING_ENGINEPUMP_H
#define TESTS_GUI_NODEMATRIX_WIRING_ENGINEPUMP_H

// The editor's engine interface implemented over the real render manager with the node plug-ins
// of the build tree: graph edits reach real plug-in nodes; the three XML sections are elements
// this object owns, as the engine facade owns them.

#include "tests/gui/toolkit/SilentImagePump.h"

#include <QObject>

#include <memory>
#include <string>

class RenderManager;
class TiXmlElement;

class EnginePump : public QObject, public SilentImagePump
{
    Q_OBJECT

public:
    // Loads the plug-ins found in the directory; check error() afterwards.
    explicit EnginePump(const std::string& pluginDirectory);
    ~EnginePump() override;

    ErrorValue error() const { return m_error; }
    RenderManager& manager() { return *m_manager; }
    // The engine's graph, "source.port>destination.port" per connection, sorted.
    QStringList connections();
    int renderRequests() const { return m_renders; }
    int renderTargetUpdates() const { return m_targetUpdates; }
    // The <ipgui> element as text, without declaration.
    std::string guiText();
    void setGuiText(const std::string& text);

    DataSource* openDataSource(const QString& nodeType, const QString& name) override;
    void closeDataSource(DataSource* dataSource) override;
    TiXmlElement* getGuiXmlHandle() override { return m_gui.get(); }
    TiXmlElement* getMasterControlXmlHandle() override { return m_master.get(); }
    TiXmlElement* getOutputXmlHandle() override { return m_output.get(); }
    ErrorValue connectNodes(NodeConnection connection) override;
    ErrorValue disconnectNodes(NodeConnection connection) override;
    ErrorValue createNode(std::string nodeType, std::string nodeName) override;
    ErrorValue destroyNode(std::string nodeType, std::string nodeName) override;
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override;
    ErrorValue updateRenderTargets(Zr::ZrNodeMatrixEditor& editor) override;
    void setPreviewNodePort(Zr::ZrNodePort* port) override { m_preview = port; }
    // No render targets in these graphs: nothing to render, as the facade does then.
    ErrorValue renderCurrentImage() override
    {
        ++m_renders;
        return ErrorValue();
    }
    ErrorValue enslaveNode(QString masterPort, QString nodeType, QString nodeName, DataSourceV2* source) override;
    ErrorValue unslaveNode(QString masterPort, QString nodeType, QString nodeName) override;

    Zr::ZrNodePort* previewPort() const { return m_preview; }

signals:
    void graphCreated(GraphInfo info) override;
    void viewerImageReady(QString nodeName, QString portName, QImage image) override;
    void viewerValueReady(QString nodeName, QString portName, QVariant value) override;
    void metaDataReady(QString nodeName, QString portName, MetaDataMap value) override;
    void renderedImageInfo(QString nodeName, QString portName, int width, int height) override;
    void IpGraphError(QString nodeName, QString error) override;

private:
    std::unique_ptr<RenderManager> m_manager;
    std::unique_ptr<TiXmlElement> m_gui;
    std::unique_ptr<TiXmlElement> m_master;
    std::unique_ptr<TiXmlElement> m_output;
    ErrorValue m_error;
    int m_renders = 0;
    int m_targetUpdates = 0;
    Zr::ZrNodePort* m_preview = nullptr;
};

#endif
