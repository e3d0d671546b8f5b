#ifndef TESTS_GUI_NODEMATRIX_EDITOR_ENGINEIMAGEPUMP_H
#define TESTS_GUI_NODEMATRIX_EDITOR_ENGINEIMAGEPUMP_H

// The editor's engine interface over a real render manager with the node plug-ins of the build tree,
// without GPU; graph operations go to the engine, the rest answers nothing. Counts the calls it gets.

#include "tests/gui/toolkit/SilentImagePump.h"

#include <QObject>

#include <memory>

class RenderManager;

class EngineImagePump : public QObject, public SilentImagePump
{
    Q_OBJECT

public:
    EngineImagePump();
    ~EngineImagePump() override;

    // False when the plug-ins or the processor could not be set up; the error says why.
    bool ready() const { return !m_setup.isError(); }
    const ErrorValue& setupError() const { return m_setup; }
    // What the engine itself lists, and how many nodes of a type its graph holds.
    std::vector<NodeTypeInfo> engineNodeTypes();
    size_t nodeCount(const std::string& type);
    GraphInfo graphInfo();

    // Thrown by getAvailableNodeTypes when set.
    bool throwOnNodeTypes = false;
    int nodeTypeCalls = 0;
    int renderCalls = 0;

    ErrorValue connectNodes(NodeConnection connection) override;
    ErrorValue disconnectNodes(NodeConnection connection) override;
    ErrorValue createNode(std::string nodeType, std::string nodeName) override;
    ErrorValue destroyNode(std::string nodeType, std::string nodeName) override;
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override;
    QStringList getAvailableParameterValues(QString node, QString parameter, bool& exists, ErrorValue& error) override;
    ErrorValue renderCurrentImage() override
    {
        ++renderCalls;
        return ErrorValue();
    }

signals:
    void graphCreated(GraphInfo info) override;
    void viewerImageReady(QString nodeName, QString portName, QImage image) override;
    void viewerValueReady(QString nodeName, QString portName, QVariant value) override;
    void metaDataReady(QString nodeName, QString portName, MetaDataMap value) override;
    void renderedImageInfo(QString nodeName, QString portName, int width, int height) override;
    void IpGraphError(QString nodeName, QString error) override;

private:
    std::unique_ptr<RenderManager> m_engine;
    ErrorValue m_setup;
};

#endif
