// Construction with its environment switches, loading processing XML, resetting and shutting the
// facade down, on the real engine with the node plug-ins of the build tree.
#include "tests/gui/engine/support/FacadeFixture.h"

#include "IpGraph/Node.h"
#include "gui/engine/ZrLogDirectory.h"
#include "gui/toolkit/PerfMonDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>

// Takes the facade through its life: construction, loading XML, reset and shutdown. A load splits
// the processing text into a graph for the engine and sections that the facade hands out as XML
// elements, and graphCreated announces the result. The fixture supplies a ready facade, so tests
// about construction drop it first, change the environment and build another. They also put the
// environment back, because later tests in the same process build their facade from it.
FACADE_WINDOW_ENVIRONMENT();

using facadetest::FacadeTest;
using facadetest::pluginDirectory;

namespace
{
// Two nodes and one connection, without any sections, so each test chooses the sections it adds.
const char* const kGraph = "<ipgraph version=\"1.0\">"
                           "<node id=\"src\" type=\"filein\"/>"
                           "<node id=\"sat\" type=\"Saturation\">"
                           "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>"
                           "</ipgraph>";

// With an empty string the document holds the graph alone, which is how the tests load a
// processing that lacks its sections.
QString processing(const std::string& sections)
{
    return QString::fromStdString("<ip>" + std::string(kGraph) + sections + "</ip>");
}

// Without any signal the result is a default GraphInfo, which looks like an announced empty graph.
// Tests that depend on the difference check the spy's size as well.
GraphInfo lastGraph(QSignalSpy& spy)
{
    return spy.isEmpty() ? GraphInfo() : spy.last().at(0).value<GraphInfo>();
}
} // namespace

TEST_F(FacadeTest, ConstructionBuildsOneProcessorAndEmptySections)
{
    RenderManager* engine = pump->renderManager();
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(1u, engine->getProcessors().size());
    EXPECT_EQ(0, engine->thumbnailMaxPixels);
    EXPECT_FALSE(pump->previewEnabled());
    EXPECT_EQ(0, pump->currentProcessingId());
    EXPECT_EQ("<ipgui />", text(pump->getGuiXmlHandle()));
    EXPECT_EQ("<ipmastercontrol />", text(pump->getMasterControlXmlHandle()));
    EXPECT_EQ("<output version=\"1.0\" />", text(pump->getOutputXmlHandle()));
    // Before a load there is no graph element at all, while the other three sections already exist
    // as empty elements.
    EXPECT_EQ(nullptr, pump->getGraphXmlHandle());
    EXPECT_EQ(pluginDirectory(), pump->getPluginPath());
    EXPECT_FALSE(pump->getAvailableNodeTypes().empty());

    // The data sources get the connection settings, the same six for both.
    DataSourceParameterStore* store = engine->getDataSourceParameterStore();
    for (const char* source : {"kivobeamluts", "kivobeamfilters"})
    {
        DataSourceParameterStore::Entries entries = store->getParametersForDataSource(source);
        ASSERT_EQ(6u, entries.size()) << source;
        const char* keys[] = {"host", "database", "user", "port", "pwd", "dbtype"};
        // Compares by index, so the order of the settings is fixed along with their names.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(keys[i], entries[i].first);
        EXPECT_EQ(facadetest::window().credentials()->getEntry(Zr::ZrCredentials::CredentialType(0)).toString(),
                  QString::fromStdString(entries[0].second));
    }

    KivoMessageBox* box = pump->processStatisticDisplay();
    QDialogButtonBox* buttons = box->buttonBox();
    EXPECT_EQ(nullptr, buttons->button(QDialogButtonBox::Cancel));
    // The button is recognised by its text and its role together; either one alone would not
    // count.
    bool reset = false;
    for (QAbstractButton* button : buttons->buttons())
        reset = reset || (button->text() == "Reset" && buttons->buttonRole(button) == QDialogButtonBox::ResetRole);
    EXPECT_TRUE(reset);
    ASSERT_NE(nullptr, pump->performanceMonitor());
    EXPECT_TRUE(pump->performanceMonitor()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(pump->performanceMonitor()->isVisible());
}

// The switches are set to empty strings: being present in the environment is what counts, not the
// value.
TEST_F(FacadeTest, EnvironmentSwitchesCountWithAnyValue)
{
    // The fixture's facade was built without the switches, so it has to go before another is built
    // with them.
    dropPump();
    setenv("HALVARON_NO_OPENGL", "", 1);
    setenv("HALVARON_STRICT_NODE_MESSAGES", "", 1);
    makePump();
    // The switches are removed as soon as the facade exists, so the checks below rely on what it
    // took over during construction, and the next facade starts without them.
    unsetenv("HALVARON_NO_OPENGL");
    unsetenv("HALVARON_STRICT_NODE_MESSAGES");
    ProcessorMetaGraph* processor = dynamic_cast<ProcessorMetaGraph*>(pump->renderManager()->getProcessors()[0]);
    ASSERT_NE(nullptr, processor);
    EXPECT_EQ(nullptr, processor->getGpu());
    EXPECT_TRUE(processor->getGraph().unknownNodeMsgIsError);
    EXPECT_TRUE(processor->getGraph().copyOnlyMode);

    dropPump();
    makePump();
    // The earlier pointer belonged to the dropped facade's engine, so the processor is fetched
    // again.
    processor = dynamic_cast<ProcessorMetaGraph*>(pump->renderManager()->getProcessors()[0]);
    // Whether there is a GPU depends on the display of the machine, so the expectation comes from
    // the window and is not a fixed value.
    EXPECT_EQ(facadetest::window().hasOpenGLSupport(), processor->getGpu() != nullptr);
    EXPECT_FALSE(processor->getGraph().unknownNodeMsgIsError);
}

TEST_F(FacadeTest, MissingPluginDirectoryThrowsTheEngineMessage)
{
    dropPump();
    setenv("HALVARON_NODE_PLUGINS", "/nonexistent/facade-plugins", 1);
    bool thrown = false;
    try
    {
        // Built as a local and not through the fixture, so the exception is caught here and no
        // half-built facade is left in the fixture.
        Zr::ZrImagePump failing(facadetest::window());
    }
    catch (ErrorValue& error)
    {
        thrown = true;
        EXPECT_NE(std::string::npos, error.getMsg().find("/nonexistent/facade-plugins")) << error.getMsg();
        // The engine's message arrives without the constructor's name added to it.
        EXPECT_EQ(std::string::npos, error.getMsg().find("ZrImagePump ctor")) << error.getMsg();
    }
    EXPECT_TRUE(thrown);
    // The directory must be valid again before makePump(), which would otherwise fail in the same
    // way.
    setenv("HALVARON_NODE_PLUGINS", pluginDirectory().c_str(), 1);
    makePump();
}

TEST_F(FacadeTest, ProcessingXmlBuildsTheGraphAndTakesTheSections)
{
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    ErrorValue error = pump->setProcessingXml(
        processing("<ipgui><tile/></ipgui><ipmastercontrol a=\"1\"/><output version=\"1.0\"><target id=\"sat\" "
                   "type=\"Saturation\"/></output>"));
    ASSERT_FALSE(error.isError()) << error.getMsg();
    GraphInfo info = lastGraph(created);
    EXPECT_EQ(2u, info.nodes.size());
    ASSERT_EQ(1u, info.connections.size());
    EXPECT_EQ("src", info.connections[0].sourceNode);
    // The text is printed from the parsed element, so <tile/> comes back as <tile />.
    EXPECT_EQ("<ipgui><tile /></ipgui>", text(pump->getGuiXmlHandle()));
    EXPECT_EQ("<ipmastercontrol a=\"1\" />", text(pump->getMasterControlXmlHandle()));
    EXPECT_EQ("<output version=\"1.0\"><target id=\"sat\" type=\"Saturation\" /></output>",
              text(pump->getOutputXmlHandle()));
    ASSERT_NE(nullptr, pump->getGraphXmlHandle());
    // Only the first ten characters are compared, "<ipgraph v", which identifies the element
    // without depending on how the rest is printed.
    EXPECT_EQ(std::string(kGraph).substr(0, 10), text(pump->getGraphXmlHandle()).substr(0, 10));

    // Sections the document lacks become empty; the global output directory goes into the new one.
    pump->setGlobalOutputDirectory("/render/out");
    // The directory was set before this load, so it has to survive the replacement of the output
    // section.
    ASSERT_FALSE(pump->setProcessingXml(processing("")).isError());
    EXPECT_EQ("<ipgui />", text(pump->getGuiXmlHandle()));
    EXPECT_EQ("<ipmastercontrol />", text(pump->getMasterControlXmlHandle()));
    EXPECT_EQ("<output><globaldir>/render/out</globaldir></output>", text(pump->getOutputXmlHandle()));
}

TEST_F(FacadeTest, UnknownNodeTypeShowsCreatingGraphOnceAndLoadsTheRest)
{
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    // Must exist before the load, which opens a modal dialog that would otherwise wait for a user.
    facadetest::ModalAnswerer answerer;
    ErrorValue error = pump->setProcessingXml(QString::fromStdString(
        "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"filein\"/><node id=\"x\" type=\"NoSuchType\"/>"
        "</ipgraph></ip>"));
    // An unknown node type is reported in the dialog, not through the return value; only the "src"
    // node remains in the graph.
    EXPECT_FALSE(error.isError()) << error.getMsg();
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Creating Graph")) << answerer.titles[0].toStdString();
    EXPECT_EQ(1u, lastGraph(created).nodes.size());
}

TEST_F(FacadeTest, TextThatIsNoXmlFailsWithItsRow)
{
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    // The closing tag in the third row is cut off, so parsing fails.
    ErrorValue error = pump->setIpConfigXml("<ip>\n<ipgraph>\n</ip", 0);
    ASSERT_TRUE(error.isError());
    // Position 0 means that the message begins with this text; the row message follows somewhere
    // after it.
    EXPECT_EQ(0u, error.getMsg().find("Error setting IP config")) << error.getMsg();
    EXPECT_NE(std::string::npos, error.getMsg().find("Error parsing IP XML in row")) << error.getMsg();
    // Even a failed load announces a graph, an empty one, so listeners do not keep showing the
    // previous nodes.
    ASSERT_FALSE(created.isEmpty());
    EXPECT_TRUE(lastGraph(created).nodes.empty());

    // A document without graph is the engine's error, shown once and then forgotten.
    facadetest::ModalAnswerer answerer;
    EXPECT_FALSE(pump->setIpConfigXml("<ip><ipgui/></ip>", 0).isError());
    EXPECT_EQ(1u, answerer.titles.size());
}

TEST_F(FacadeTest, ResetClearsParametersAndTargetsButKeepsTheGraph)
{
    ASSERT_FALSE(pump->setProcessingXml(processing("")).isError());
    pump->setNodeParameter("Saturation", "sat", "setSaturation", 0.5);
    // Created after the load, so the single signal counted below comes from the reset.
    QSignalSpy created(pump.get(), SIGNAL(graphCreated(GraphInfo)));
    EXPECT_FALSE(pump->resetImagePump().isError());
    EXPECT_TRUE(pump->getNodeParameter("Saturation", "sat", "setSaturation").isNull());
    EXPECT_TRUE(pump->renderTargets().empty());
    ASSERT_EQ(1, created.size());
    EXPECT_TRUE(lastGraph(created).nodes.empty());
    EXPECT_FALSE(pump->previewEnabled());
    // The announced graph is empty, yet the engine still finds the node. Listeners see the reset
    // as an empty graph while the engine's own graph stays in place.
    EXPECT_NE(nullptr, pump->renderManager()->findNodeById(ElementIdHashedString("Saturation", "sat")));
}

TEST_F(FacadeTest, ShutdownEndsTheEngineAndDropsTheSections)
{
    pump->shutdown();
    EXPECT_EQ(nullptr, pump->renderManager());
    EXPECT_EQ(nullptr, pump->performanceMonitor());
    EXPECT_EQ(nullptr, pump->getGuiXmlHandle());
    EXPECT_EQ(nullptr, pump->getOutputXmlHandle());
    // The window keeps its own pointer to the facade; it is cleared first so that it does not
    // dangle once the facade is deleted.
    facadetest::window().pump = nullptr;
    // Deletes a facade that is already shut down, so its destructor has to cope with the engine
    // being gone.
    pump.reset();
}

// Needs no fixture, since it only reads a global.
TEST(FacadeLogDirectory, StartsAsTheWorkingDirectory)
{
    EXPECT_EQ(".", gLogDir);
}
