/*
 * Answers calls to the pump interface with empty results: pointers come back null, containers and
 * strings empty, and an ErrorValue or QVariant is the default-constructed one. The class holds no
 * data, so nothing a caller passes in is remembered, no call affects a later one, and the calls
 * may come in any order. A derived pump keeps whatever state its test needs and overrides the
 * calls that read or write it.
 */
#ifndef TESTS_GUI_TOOLKIT_SILENTIMAGEPUMP_H
#define TESTS_GUI_TOOLKIT_SILENTIMAGEPUMP_H

// An engine interface that answers nothing: no data sources, no XML sections, no node types, every
// operation succeeds without doing anything and the signals are plain calls. Test pumps take it as
// their base and override what their tests look at; a QObject pump declares the six signals again.

#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

class SilentImagePump : public Zr::ZrNodeMatrixImagePumpInterface
{
public:
    // Nothing is opened here and closeDataSource() frees nothing, so a derived pump that hands out
    // real sources has to override both to keep ownership in order.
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
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override { return {}; }
    ErrorValue updateRenderTargets(Zr::ZrNodeMatrixEditor&) override { return ErrorValue(); }
    ErrorValue addProcessingRenderTarget(QString, QString, QString) override { return ErrorValue(); }
    ErrorValue removeProcessingRenderTarget(QString, QString, QString) override { return ErrorValue(); }
    void setPreviewNodePort(Zr::ZrNodePort*) override {}
    // The answer does not depend on setNodeParameter(), which drops its value: reading a parameter
    // just set still gives an invalid QVariant.
    QVariant getNodeParameter(QString, QString, QString) override { return QVariant(); }
    QStringList getAvailableParameterValues(QString, QString, bool& exists, ErrorValue&) override
    {
        // Written on each call, so a caller may pass an uninitialised bool. The ErrorValue
        // argument is left as the caller passed it.
        exists = false;
        return {};
    }
    TiXmlElement* generateProcessingXml() override { return nullptr; }
    void addToRenderQueue() override {}
    // The widget pointer is not stored, so the widget may be destroyed without
    // cancelSubscription(), and cancelling without a subscription does no harm.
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

    // Empty bodies, so calling one of these reaches no connected slot. Declared again under
    // signals in a QObject class, they get bodies from moc that emit.
    void graphCreated(GraphInfo) override {}
    void viewerImageReady(QString, QString, QImage) override {}
    void viewerValueReady(QString, QString, QVariant) override {}
    void metaDataReady(QString, QString, MetaDataMap) override {}
    void renderedImageInfo(QString, QString, int, int) override {}
    void IpGraphError(QString, QString) override {}
};

#endif
