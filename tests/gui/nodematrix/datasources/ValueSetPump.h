#ifndef TESTS_GUI_NODEMATRIX_DATASOURCES_VALUESETPUMP_H
#define TESTS_GUI_NODEMATRIX_DATASOURCES_VALUESETPUMP_H

// An engine interface that lists two descriptions of one node type, as a faulty plug-in set could,
// and echoes parameter value questions.

#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

class ValueSetPump : public Zr::ZrNodeMatrixImagePumpInterface
{
public:
    int nodeTypeCalls = 0;

    std::vector<NodeTypeInfo> getAvailableNodeTypes() override
    {
        ++nodeTypeCalls;
        NodeTypeInfo first;
        first.type = "Look";
        NodeTypeInfo::Param gain;
        gain.name = "gain";
        gain.type = 1;
        NodeTypeInfo::Param mode;
        mode.name = "mode";
        mode.type = 3;
        mode.values = {"soft", "hard"};
        first.params = {gain, mode};
        NodeTypeInfo second = first;
        NodeTypeInfo::Param extra;
        extra.name = "extra";
        extra.values = {"later"};
        second.params.push_back(extra);
        return {first, second};
    }
    QStringList getAvailableParameterValues(QString node, QString parameter, bool& exists, ErrorValue& error) override
    {
        exists = true;
        error = ErrorValue("asked the engine");
        return QStringList() << node << parameter;
    }

    DataSource* openDataSource(const QString&, const QString&) override { return nullptr; }
    void closeDataSource(DataSource*) override {}
    TiXmlElement* getGuiXmlHandle() override { return nullptr; }
    TiXmlElement* getGraphXmlHandle() override { return nullptr; }
    TiXmlElement* getMasterControlXmlHandle() override { return nullptr; }
    void replaceMasterControlXmlHandle() override {}
    TiXmlElement* getOutputXmlHandle() override { return nullptr; }
    ErrorValue connectNodes(NodeConnection) override { return ErrorValue(); }
    ErrorValue disconnectNodes(NodeConnection) override { return ErrorValue(); }
    ErrorValue createNode(std::string, std::string) override { return ErrorValue(); }
    ErrorValue destroyNode(std::string, std::string) override { return ErrorValue(); }
    ErrorValue updateRenderTargets(Zr::ZrNodeMatrixEditor&) override { return ErrorValue(); }
    ErrorValue addProcessingRenderTarget(QString, QString, QString) override { return ErrorValue(); }
    ErrorValue removeProcessingRenderTarget(QString, QString, QString) override { return ErrorValue(); }
    void setPreviewNodePort(Zr::ZrNodePort*) override {}
    QVariant getNodeParameter(QString, QString, QString) override { return QVariant(); }
    TiXmlElement* generateProcessingXml() override { return nullptr; }
    void addToRenderQueue() override {}
    ErrorValue subscribeToNodeMessage(Zr::ZrNodeMatrixParameterWidget*, QString, QString, QString) override
    {
        return ErrorValue();
    }
    ErrorValue cancelSubscription(Zr::ZrNodeMatrixParameterWidget*) override { return ErrorValue(); }
    std::vector<std::string> currentInputSequences() override { return {}; }
    MetaDataMap currentImageMetaData() override { return MetaDataMap(); }
    void setNodeParameter(QString, QString, QString, QVariant) override {}
    void executeNodeAction(QString, QString, QString, QVariant) override {}
    ErrorValue renderCurrentImage() override { return ErrorValue(); }
    ErrorValue enslaveNode(QString, QString, QString, DataSourceV2*) override { return ErrorValue(); }
    ErrorValue unslaveNode(QString, QString, QString) override { return ErrorValue(); }
    void saveCurrentImageToDisk() override {}
    ErrorValue reloadPlugins() override { return ErrorValue(); }
    void graphCreated(GraphInfo) override {}
    void viewerImageReady(QString, QString, QImage) override {}
    void viewerValueReady(QString, QString, QVariant) override {}
    void metaDataReady(QString, QString, MetaDataMap) override {}
    void renderedImageInfo(QString, QString, int, int) override {}
    void IpGraphError(QString, QString) override {}
};

#endif
