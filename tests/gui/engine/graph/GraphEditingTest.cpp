// Graph edits, parameters and render-target marks through the facade on the real node plug-ins:
// the regenerated graph section and the output section compared text-exactly.
#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/engine/support/FacadeFixture.h"

#include "IpGraph/Node.h"
#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComHub.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "lut/ZRlut.h"

#include <QSignalSpy>

#include <sstream>

FACADE_WINDOW_ENVIRONMENT();

using facadetest::FacadeTest;

namespace
{
struct Messages
{
    static std::vector<QString>& list()
    {
        static std::vector<QString> l;
        return l;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        list().push_back(text);
        previous()(type, context, text);
    }
    Messages()
    {
        list().clear();
        previous() = qInstallMessageHandler(&Messages::handler);
    }
    ~Messages() { qInstallMessageHandler(previous()); }
    bool has(const QString& part) const
    {
        for (const QString& m : list())
            if (m.contains(part))
                return true;
        return false;
    }
};

std::string paramsOf(Zr::ZrImagePump& pump)
{
    std::unique_ptr<TiXmlElement> graph(pump.generateProcessingXml());
    std::string text;
    for (TiXmlElement* node = graph ? graph->FirstChildElement("node") : nullptr; node;
         node = node->NextSiblingElement("node"))
        for (TiXmlElement* param = node->FirstChildElement("param"); param; param = param->NextSiblingElement("param"))
        {
            TiXmlPrinter printer;
            printer.SetStreamPrinting();
            param->Accept(&printer);
            text += std::string(node->Attribute("id")) + ":" + printer.CStr();
        }
    return text;
}
} // namespace

TEST(NodeConnectionText, ColonsAndArrow)
{
    std::ostringstream text;
    text << NodeConnection{"A", "out", "B", "in"};
    EXPECT_EQ("A:out => B:in", text.str());
}

TEST_F(FacadeTest, NodesAndWiresReachTheEngine)
{
    ASSERT_FALSE(pump->createNode("filein", "src").isError());
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    EXPECT_TRUE(pump->createNode("NoSuchType", "x").isError());
    // Preview off: connecting renders nothing and succeeds.
    ASSERT_FALSE(pump->connectNodes(NodeConnection{"src", "out", "sat", "in"}).isError());
    GraphInfo info;
    pump->renderManager()->getGraphInfo(info);
    EXPECT_EQ(2u, info.nodes.size());
    ASSERT_EQ(1u, info.connections.size());
    ASSERT_FALSE(pump->disconnectNodes(NodeConnection{"src", "out", "sat", "in"}).isError());
    GraphInfo after;
    pump->renderManager()->getGraphInfo(after);
    EXPECT_TRUE(after.connections.empty());

    // A node without render target is deleted all the same.
    ASSERT_FALSE(pump->destroyNode("Saturation", "sat").isError());
    EXPECT_EQ(nullptr, pump->renderManager()->findNodeById(ElementIdHashedString("Saturation", "sat")));
    EXPECT_TRUE(pump->destroyNode("Saturation", "sat").isError());
    EXPECT_EQ(nullptr, pump->openDataSource("Viewer", "v"));
}

TEST_F(FacadeTest, ParameterValuesByTheirVariantType)
{
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    Messages messages;
    pump->setNodeParameter("Saturation", "sat", "setSaturation", QVariant(0.5));
    pump->setNodeParameter("Saturation", "sat", "flag", QVariant(true));
    pump->setNodeParameter("Saturation", "sat", "count", QVariant(7));
    pump->setNodeParameter("Saturation", "sat", "text", QVariant(QString("0.5")));
    pump->setNodeParameter("Saturation", "sat", "unsigned", QVariant(3u));
    pump->setNodeParameter("Saturation", "sat", "long", QVariant(qlonglong(4)));
    ZRlut<unsigned short> lut;
    pump->setNodeParameter("Saturation", "sat", "lut", QVariant::fromValue(lut));

    EXPECT_EQ(QVariant(0.5), pump->getNodeParameter("Saturation", "sat", "setSaturation"));
    EXPECT_EQ(QVariant(true), pump->getNodeParameter("Saturation", "sat", "flag"));
    EXPECT_EQ(QVariant(7), pump->getNodeParameter("Saturation", "sat", "count"));
    QVariant text = pump->getNodeParameter("Saturation", "sat", "text");
    EXPECT_EQ(QMetaType::QString, text.userType());
    EXPECT_EQ("0.5", text.toString());
    EXPECT_FALSE(pump->getNodeParameter("Saturation", "sat", "unsigned").isValid());
    EXPECT_FALSE(pump->getNodeParameter("Saturation", "sat", "long").isValid());
    EXPECT_FALSE(pump->getNodeParameter("Saturation", "sat", "lut").isValid());
    EXPECT_FALSE(pump->getNodeParameter("Saturation", "sat", "never").isValid());
    boost::any stored =
        pump->renderManager()->getNodeParameterStore()->get(ElementIdHashedString("Saturation", "sat"), "lut");
    EXPECT_TRUE(boost::any_cast<ZRlut<unsigned short>>(&stored) != nullptr);

    EXPECT_TRUE(messages.has("ZrImagePump::setNodeParameter: Error setting node parameter unsigned for node "
                             "Saturation:sat: Type uint (meta type id 3) not handled."));
    EXPECT_TRUE(messages.has("Type qlonglong (meta type id 4) not handled."));
}

TEST_F(FacadeTest, GraphSectionWritesTheFourValueTypes)
{
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    ASSERT_FALSE(pump->createNode("JobInput", "job").isError());
    pump->setNodeParameter("Saturation", "sat", "setSaturation", QVariant(0.5));
    pump->setNodeParameter("Saturation", "sat", "lut", QVariant::fromValue(ZRlut<unsigned short>()));
    pump->setNodeParameter("JobInput", "job", "setImgFileName", QVariant(QString("/a/b.dpx")));
    pump->setNodeParameter("JobInput", "job", "filename", QVariant(QString("/a/b.dpx")));
    std::string params = paramsOf(*pump);
    EXPECT_NE(std::string::npos, params.find("value=\"0.500000\" type=\"double\"")) << params;
    EXPECT_EQ(std::string::npos, params.find("lut")) << params;
    EXPECT_EQ(std::string::npos, params.find("/a/b.dpx")) << params;
    std::unique_ptr<TiXmlElement> graph(pump->generateProcessingXml());
    ASSERT_NE(nullptr, graph);
    EXPECT_STREQ("ipgraph", graph->Value());
    EXPECT_STREQ("1.0", graph->Attribute("version"));
}

// A PrinterLights node holds its printer points twice, as a triplet text and as three channels,
// and takes whichever reaches it last; the engine sends them in their stored order, so an edit of
// either form is stored into the other as well. The edits run in the table's order.
TEST_F(FacadeTest, PrinterPointsTripletAndChannelsAreStoredAlike)
{
    ASSERT_FALSE(pump->createNode("PrinterLights", "pl").isError());
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    struct Edit
    {
        const char* parameter;
        QVariant value;
        const char* triplet;
        double channels[3];
    };
    const Edit edits[] = {
        {"setPrinterPointsRed", QVariant(3.0), "3.000000 0.000000 0.000000", {3.0, 0.0, 0.0}},
        {"setPrinterPointsBlue", QVariant(-1.5), "3.000000 0.000000 -1.500000", {3.0, 0.0, -1.5}},
        // The triplet stays as it was written.
        {"setPrinterPointsTriplet", QVariant(QString("1 2  3")), "1 2  3", {1.0, 2.0, 3.0}},
        {"setPrinterPointsGreen", QVariant(0.25), "1.000000 0.250000 3.000000", {1.0, 0.25, 3.0}},
        // Not three numbers: refused, the triplet and the channels keep their values.
        {"setPrinterPointsTriplet", QVariant(QString("20.48,1,2")), "1.000000 0.250000 3.000000", {1.0, 0.25, 3.0}},
        {"setPrinterPointsRed", QVariant(2.0), "2.000000 0.250000 3.000000", {2.0, 0.25, 3.0}},
        // The same numbers written otherwise are no edit: the stored text stays.
        {"setPrinterPointsTriplet", QVariant(QString("2 0.25 3")), "2.000000 0.250000 3.000000", {2.0, 0.25, 3.0}},
        // A whole number is no channel value: it is stored as it came, the triplet stays.
        {"setPrinterPointsGreen", QVariant(4), "2.000000 0.250000 3.000000", {2.0, 4.0, 3.0}},
        // A node splits a triplet at blanks only: other white space is stored in the host's form.
        {"setPrinterPointsTriplet", QVariant(QString("4\t5 6")), "4.000000 5.000000 6.000000", {4.0, 5.0, 6.0}},
    };
    const char* const channels[3] = {"setPrinterPointsRed", "setPrinterPointsGreen", "setPrinterPointsBlue"};
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(std::string(edit.parameter) + " " + edit.value.toString().toStdString());
        pump->setNodeParameter("PrinterLights", "pl", edit.parameter, edit.value);
        EXPECT_EQ(edit.triplet,
                  pump->getNodeParameter("PrinterLights", "pl", "setPrinterPointsTriplet").toString().toStdString());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(edit.channels[i], pump->getNodeParameter("PrinterLights", "pl", channels[i]).toDouble())
                << channels[i];
    }
    // The processing keeps them alike too.
    const std::string params = paramsOf(*pump);
    EXPECT_NE(std::string::npos, params.find("value=\"4.000000 5.000000 6.000000\"")) << params;

    // Parameters of those names on another node type are left alone.
    pump->setNodeParameter("Saturation", "sat", "setPrinterPointsRed", QVariant(3.0));
    EXPECT_FALSE(pump->getNodeParameter("Saturation", "sat", "setPrinterPointsTriplet").isValid());
}

// A triplet is exactly three numbers, for every node type that holds one: any other value is
// refused, nothing is stored and the node's panels are shown the stored triplet again.
TEST_F(FacadeTest, ATripletThatIsNotThreeNumbersIsRefusedAndTheStoredOneShown)
{
    ASSERT_FALSE(pump->createNode("PrinterLights", "pl").isError());
    ASSERT_FALSE(pump->createNode("ColorDecisionListZRC", "cdl").isError());
    NodeComHub* hub = pump->renderManager()->getNodeComHub();
    const int subscriber = hub->registerAsSubscriber();
    std::vector<std::string> shown;
    const boost::signals2::scoped_connection listening = hub->onNodeMessage(
        [&](const ElementIdHashedString& id, int to, NodeMessageList messages)
        {
            for (const NodeMessage& message : messages)
            {
                const std::string* text = boost::any_cast<std::string>(&message.second);
                if (to == subscriber && text)
                    shown.push_back(id.name() + ":" + message.first + "=" + *text);
            }
        });
    ASSERT_FALSE(hub->subscribe(subscriber, ElementIdHashedString("PrinterLights", "pl")).isError());
    ASSERT_FALSE(hub->subscribe(subscriber, ElementIdHashedString("ColorDecisionListZRC", "cdl")).isError());
    struct Triplet
    {
        const char* type;
        const char* name;
        const char* parameter;
    };
    for (const Triplet& t :
         {Triplet{"PrinterLights", "pl", "setPrinterPointsTriplet"},
          Triplet{"ColorDecisionListZRC", "cdl", "setRgbSlope"}, Triplet{"ColorDecisionListZRC", "cdl", "setRgbOffset"},
          Triplet{"ColorDecisionListZRC", "cdl", "setRgbPower"}})
    {
        SCOPED_TRACE(t.parameter);
        pump->setNodeParameter(t.type, t.name, t.parameter, QVariant(QString("1.2 0.9 1")));
        ASSERT_EQ("1.2 0.9 1", pump->getNodeParameter(t.type, t.name, t.parameter).toString().toStdString());
        const std::string graph = paramsOf(*pump);
        for (const QVariant& refused :
             {QVariant(QString("6")), QVariant(QString("1 2")), QVariant(QString("1 2 3 4")), QVariant(QString("1.2")),
              QVariant(QString("3,5 1 1")), QVariant(QString("1 2 x")), QVariant(QString("1 2 nan")),
              QVariant(QString()), QVariant(1.5)})
        {
            SCOPED_TRACE(refused.toString().toStdString());
            shown.clear();
            pump->setNodeParameter(t.type, t.name, t.parameter, refused);
            EXPECT_EQ("1.2 0.9 1", pump->getNodeParameter(t.type, t.name, t.parameter).toString().toStdString());
            EXPECT_EQ(graph, paramsOf(*pump));
            EXPECT_EQ(std::vector<std::string>{std::string(t.name) + ":" + t.parameter + "=1.2 0.9 1"}, shown);
        }
    }
    // The printer points kept their channels of the triplet.
    EXPECT_DOUBLE_EQ(1.2, pump->getNodeParameter("PrinterLights", "pl", "setPrinterPointsRed").toDouble());
    EXPECT_DOUBLE_EQ(0.9, pump->getNodeParameter("PrinterLights", "pl", "setPrinterPointsGreen").toDouble());
    hub->cancelSubscription(subscriber);
}

// A node reports the printer points it applies as a short triplet text: the store takes them with
// their channels, as after an edit, and a report of the numbers stored, as the node writes them,
// changes no text.
TEST_F(FacadeTest, AReportedTripletIsStoredWithItsChannels)
{
    ASSERT_FALSE(pump->createNode("PrinterLights", "pl").isError());
    pump->setNodeParameter("PrinterLights", "pl", "setPrinterPointsRed", QVariant(1.0));
    NodeComHub* hub = pump->renderManager()->getNodeComHub();
    const ElementIdHashedString id("PrinterLights", "pl");
    const int subscriber = hub->registerAsSubscriber();
    ASSERT_FALSE(hub->subscribe(subscriber, id).isError());
    const auto report = [&](const char* triplet)
    {
        NodeComChannel channel(hub);
        ASSERT_FALSE(channel.open(id).isError());
        channel.addMsg(NodeMessage("setPrinterPointsTriplet", boost::any(std::string(triplet))),
                       NodeComChannel::DeliverAndSave);
        ASSERT_FALSE(channel.close().isError());
    };
    const auto value = [&](const char* parameter) { return pump->getNodeParameter("PrinterLights", "pl", parameter); };

    report("1 0 0");
    EXPECT_EQ("1.000000 0.000000 0.000000", value("setPrinterPointsTriplet").toString().toStdString());
    report("20.48 10 5");
    EXPECT_EQ("20.48 10 5", value("setPrinterPointsTriplet").toString().toStdString());
    EXPECT_DOUBLE_EQ(20.48, value("setPrinterPointsRed").toDouble());
    EXPECT_DOUBLE_EQ(10.0, value("setPrinterPointsGreen").toDouble());
    EXPECT_DOUBLE_EQ(5.0, value("setPrinterPointsBlue").toDouble());

    // Nodes write six significant digits: the stored numbers so written are no new value.
    pump->setNodeParameter("PrinterLights", "pl", "setPrinterPointsTriplet", QVariant(QString("2.999992 0 0.999997")));
    report("2.99999 0 0.999997");
    EXPECT_EQ("2.999992 0 0.999997", value("setPrinterPointsTriplet").toString().toStdString());
    EXPECT_DOUBLE_EQ(2.999992, value("setPrinterPointsRed").toDouble());
    report("2.99998 0 0.999997");
    EXPECT_EQ("2.99998 0 0.999997", value("setPrinterPointsTriplet").toString().toStdString());
    EXPECT_DOUBLE_EQ(2.99998, value("setPrinterPointsRed").toDouble());
    hub->cancelSubscription(subscriber);
}

// A node names the message it reports: a report under a parameter's name (readmode, which maps to
// setReadMode) is no report of that parameter and leaves its value alone.
TEST_F(FacadeTest, AReportUnderAParameterNameLeavesTheValueOfItsMessage)
{
    ASSERT_FALSE(pump->createNode("SequenceInput", "src").isError());
    NodeComHub* hub = pump->renderManager()->getNodeComHub();
    const ElementIdHashedString id("SequenceInput", "src");
    const int subscriber = hub->registerAsSubscriber();
    ASSERT_FALSE(hub->subscribe(subscriber, id).isError());
    const struct
    {
        const char* reported;
        const char* stored;
    } cases[] = {{"readmode", "default"}, {"setReadMode", "other"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        NodeComChannel channel(hub);
        ASSERT_FALSE(channel.open(id).isError());
        channel.addMsg(NodeMessage(c.reported, boost::any(std::string("other"))), NodeComChannel::DeliverAndSave);
        ASSERT_FALSE(channel.close().isError());
        EXPECT_EQ(c.stored, pump->getNodeParameter("SequenceInput", "src", "readmode").toString().toStdString());
    }
    hub->cancelSubscription(subscriber);
}

TEST_F(FacadeTest, RenderTargetMarksEditTheOutputSection)
{
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    ASSERT_FALSE(pump->addProcessingRenderTarget("Saturation", "sat", "out").isError());
    ASSERT_FALSE(pump->addProcessingRenderTarget("Saturation", "sat", "out").isError());
    EXPECT_EQ("<output version=\"1.0\"><target id=\"sat\" type=\"Saturation\"><port id=\"out\" type=\"Image\" />"
              "</target></output>",
              text(pump->getOutputXmlHandle()));
    EXPECT_EQ("port not found", pump->addProcessingRenderTarget("Saturation", "sat", "nope").getMsg());
    EXPECT_EQ("node not found", pump->addProcessingRenderTarget("Gain", "ghost", "out").getMsg());
    pump->setGlobalOutputDirectory("/out/dir");
    EXPECT_EQ("<output version=\"1.0\"><target id=\"sat\" type=\"Saturation\"><port id=\"out\" type=\"Image\" />"
              "</target><target id=\"ghost\" type=\"Gain\" /><globaldir>/out/dir</globaldir></output>",
              text(pump->getOutputXmlHandle()));
    pump->setGlobalOutputDirectory("/other");
    EXPECT_NE(std::string::npos, text(pump->getOutputXmlHandle()).find("<globaldir>/other</globaldir>"));

    EXPECT_EQ("not found", pump->removeProcessingRenderTarget("Saturation", "nobody", "out").getMsg());
    ASSERT_FALSE(pump->removeProcessingRenderTarget("Saturation", "sat", "out").isError());
    EXPECT_EQ("<output version=\"1.0\"><target id=\"ghost\" type=\"Gain\" /><globaldir>/other</globaldir></output>",
              text(pump->getOutputXmlHandle()));

    // Deleting a node removes its target with all ports.
    ASSERT_FALSE(pump->addProcessingRenderTarget("Saturation", "sat", "out").isError());
    ASSERT_FALSE(pump->destroyNode("Saturation", "sat").isError());
    EXPECT_EQ(std::string::npos, text(pump->getOutputXmlHandle()).find("\"sat\""));
}

TEST_F(FacadeTest, ActionsOtherThanTheBufferOnesGoToTheEngine)
{
    ASSERT_FALSE(pump->createNode("Saturation", "sat").isError());
    facadetest::ModalAnswerer answerer;
    pump->executeNodeAction("Saturation", "ghost", "poke", QVariant(3));
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Saturation")) << answerer.titles[0].toStdString();
    // A camera input with no read manager: nothing at all.
    pump->executeNodeAction("Saturation", "sat", "createRecordingBuffer", QVariant());
    EXPECT_EQ(1u, answerer.titles.size());
}

TEST(FacadeBinding, AFailedDataSourceBindingTakesTheNodeBackOut)
{
    // Only the processor test plug-in, which offers a "Lut" type; no data-source plug-in exists.
    testsupport::ScratchDir dir("facade-lutplugin");
    const std::string plugin = std::string(TINTWERK_BINARY_DIR) + "/tests/ImagePump/testplugins/libtnp_processor.so";
    ASSERT_EQ(0, symlink(plugin.c_str(), dir.file("libtnp_processor.so").c_str()));
    setenv("HALVARON_NODE_PLUGINS", dir.path().c_str(), 1);
    {
        Zr::ZrImagePump pump(facadetest::window());
        ErrorValue error = pump.createNode("Lut", "l");
        EXPECT_TRUE(error.isError());
        EXPECT_EQ(nullptr, pump.renderManager()->findNodeById(ElementIdHashedString("Lut", "l")));
        EXPECT_FALSE(pump.createNode("PPass", "p").isError());
        pump.shutdown();
    }
    setenv("HALVARON_NODE_PLUGINS", facadetest::pluginDirectory().c_str(), 1);
}
