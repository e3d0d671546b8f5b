/*
 * Stands between the editor and an image pump, so that a test can make graph edits fail and read
 * back what was asked for. Creating, disconnecting and destroying first write to the shared call
 * list, then ask one private check whether to fail, and only then reach the wrapped pump. That
 * check works on public counters which the test sets beforehand and which run down as calls
 * arrive. Unslaving is recorded but cannot be refused, and the remaining calls are handed on
 * unchanged.
 */
#ifndef TESTS_GUI_NODEMATRIX_NODEEDITING_FORWARDINGPUMP_H
#define TESTS_GUI_NODEMATRIX_NODEEDITING_FORWARDINGPUMP_H

// The editor's engine interface over the real engine facade, passing every call on except the one
// named call it is told to refuse (destroying a node, disconnecting a wire), which the real engine
// cannot be made to refuse. A QObject as the facade is: the editor connects to its signals, which
// pass the facade's signals on.

#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// QObject has to stay the first base class, as moc requires.
class ForwardingPump : public QObject, public Zr::ZrNodeMatrixImagePumpInterface
{
    Q_OBJECT

public:
    // The real interface must be a QObject too (the facade is).
    explicit ForwardingPump(Zr::ZrNodeMatrixImagePumpInterface& real);

    // "createNode", "destroyNode" or "disconnectNodes"; empty refuses nothing. The first passes
    // calls go through, then refusals calls are refused (negative: every one), then all pass again.
    QString refuse;
    // With refuse "destroyNode", passes 1 and refusals 2, the first destroy goes through, the
    // second and third are refused and the fourth goes through again.
    int passes = 0;
    // The default of -1 never counts down, so refusing lasts until refuse or refusals is changed.
    int refusals = -1;
    // Counts attempts, so refused destroys are included.
    int destroyCalls = 0;
    // Graph edits and slaving calls in their order: "create:name", "destroy:name",
    // "disconnect:source>destination", "unslave:masterPort|name".
    QStringList calls;
    // Runs after the engine created a node.
    std::function<void(const QString& type, const QString& name)> afterCreate;

    // Plain forwards like this one leave the call list and the counters alone.
    DataSource* openDataSource(const QString& t, const QString& n) override { return m_real.openDataSource(t, n); }
    void closeDataSource(DataSource* d) override { m_real.closeDataSource(d); }
    TiXmlElement* getGuiXmlHandle() override { return m_real.getGuiXmlHandle(); }
    TiXmlElement* getGraphXmlHandle() override { return m_real.getGraphXmlHandle(); }
    TiXmlElement* getMasterControlXmlHandle() override { return m_real.getMasterControlXmlHandle(); }
    void replaceMasterControlXmlHandle() override { m_real.replaceMasterControlXmlHandle(); }
    TiXmlElement* getOutputXmlHandle() override { return m_real.getOutputXmlHandle(); }
    // Neither recorded nor refusable: setting refuse to "connectNodes" has no effect.
    ErrorValue connectNodes(NodeConnection c) override { return m_real.connectNodes(c); }
    ErrorValue disconnectNodes(NodeConnection c) override
    {
        // Recorded before the refusal check, so a refused attempt is listed too. Port names are
        // left out, so two wires between the same nodes give equal entries.
        calls << QString::fromStdString("disconnect:" + c.sourceNode + ">" + c.destinationNode);
        if (refusing("disconnectNodes"))
            return ErrorValue("refused disconnect");
        return m_real.disconnectNodes(c);
    }
    ErrorValue createNode(std::string t, std::string n) override
    {
        calls << QString::fromStdString("create:" + n);
        // On refusal the wrapped pump is not reached, so its graph stays as it was.
        if (refusing("createNode"))
            return ErrorValue("refused create");
        const ErrorValue created = m_real.createNode(t, n);
        // The hook runs before the caller gets the result, so a test can step in between the
        // engine's creation and the caller's next step. It is tested first because calling an
        // empty std::function throws.
        if (!created.isError() && afterCreate)
            afterCreate(QString::fromStdString(t), QString::fromStdString(n));
        return created;
    }
    ErrorValue destroyNode(std::string t, std::string n) override
    {
        ++destroyCalls;
        calls << QString::fromStdString("destroy:" + n);
        // The attempt has already been counted and listed by now, whatever the outcome.
        if (refusing("destroyNode"))
            return ErrorValue("refused destroy");
        return m_real.destroyNode(t, n);
    }
    std::vector<NodeTypeInfo> getAvailableNodeTypes() override { return m_real.getAvailableNodeTypes(); }
    ErrorValue updateRenderTargets(Zr::ZrNodeMatrixEditor& e) override { return m_real.updateRenderTargets(e); }
    ErrorValue addProcessingRenderTarget(QString t, QString n, QString p) override
    {
        return m_real.addProcessingRenderTarget(t, n, p);
    }
    ErrorValue removeProcessingRenderTarget(QString t, QString n, QString p) override
    {
        return m_real.removeProcessingRenderTarget(t, n, p);
    }
    void setPreviewNodePort(Zr::ZrNodePort* p) override { m_real.setPreviewNodePort(p); }
    QVariant getNodeParameter(QString t, QString n, QString p) override { return m_real.getNodeParameter(t, n, p); }
    QStringList getAvailableParameterValues(QString n, QString p, bool& exists, ErrorValue& e) override
    {
        return m_real.getAvailableParameterValues(n, p, exists, e);
    }
    TiXmlElement* generateProcessingXml() override { return m_real.generateProcessingXml(); }
    void addToRenderQueue() override { m_real.addToRenderQueue(); }
    ErrorValue subscribeToNodeMessage(Zr::ZrNodeMatrixParameterWidget* w, QString t, QString n, QString p) override
    {
        return m_real.subscribeToNodeMessage(w, t, n, p);
    }
    ErrorValue cancelSubscription(Zr::ZrNodeMatrixParameterWidget* w) override { return m_real.cancelSubscription(w); }
    std::vector<std::string> currentInputSequences() override { return m_real.currentInputSequences(); }
    MetaDataMap currentImageMetaData() override { return m_real.currentImageMetaData(); }
    void setNodeParameter(QString t, QString n, QString p, QVariant v) override { m_real.setNodeParameter(t, n, p, v); }
    void executeNodeAction(QString t, QString n, QString a, QVariant v) override
    {
        m_real.executeNodeAction(t, n, a, v);
    }
    ErrorValue renderCurrentImage() override { return m_real.renderCurrentImage(); }
    // Not recorded, unlike unslaveNode().
    ErrorValue enslaveNode(QString m, QString t, QString n, DataSourceV2* s) override
    {
        return m_real.enslaveNode(m, t, n, s);
    }
    ErrorValue unslaveNode(QString m, QString t, QString n) override
    {
        // The node type t is not part of the entry; for example, master port "m" and node "a" give
        // "unslave:m|a".
        calls << "unslave:" + m + "|" + n;
        return m_real.unslaveNode(m, t, n);
    }
    void saveCurrentImageToDisk() override { m_real.saveCurrentImageToDisk(); }
    ErrorValue reloadPlugins() override { return m_real.reloadPlugins(); }

signals:
    // These override the interface's virtual functions and are signals at the same time, so moc
    // supplies their bodies.
    void graphCreated(GraphInfo info) override;
    void viewerImageReady(QString nodeName, QString portName, QImage image) override;
    void viewerValueReady(QString nodeName, QString portName, QVariant value) override;
    void metaDataReady(QString nodeName, QString portName, MetaDataMap value) override;
    void renderedImageInfo(QString nodeName, QString portName, int width, int height) override;
    void IpGraphError(QString nodeName, QString error) override;

private:
    // Decides one attempt and uses up the counters while doing so, so it must be asked exactly
    // once per call.
    bool refusing(const char* call)
    {
        // Other calls leave here before the counters are touched, so they use up neither passes
        // nor refusals. An empty refuse matches no call name, and used-up refusals let everything
        // through.
        if (refuse != QLatin1String(call) || refusals == 0)
            return false;
        if (passes > 0)
        {
            --passes;
            return false;
        }
        // Only a positive count runs down. A negative one stays as it is and therefore never
        // reaches the zero that ends refusing.
        if (refusals > 0)
            --refusals;
        return true;
    }

    // Held by reference and not owned, so the wrapped pump must outlive this object.
    Zr::ZrNodeMatrixImagePumpInterface& m_real;
};

#endif
