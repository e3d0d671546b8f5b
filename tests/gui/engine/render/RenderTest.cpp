// Rendering the current image for the editor's ports: render ports and targets from a real
// editor scene, the frame shown in the real viewer on Mesa, the preview effects.
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewSfxCrop.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QSignalSpy>

#include <algorithm>

FACADE_WINDOW_ENVIRONMENT();

using facadetest::JobsTest;

namespace
{
const std::string& input()
{
    static testsupport::ScratchDir dir("facade-render-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 2);
    return pattern;
}

class RenderTest : public JobsTest
{
protected:
    void SetUp() override
    {
        JobsTest::SetUp();
        facadetest::window().credentials()->storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        facadetest::window().credentials()->storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), *facadetest::window().credentials(),
                                                "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
        src = scene->addNode("src", "SequenceInput", Zr::ProcessingNode);
        src->addOutputPort("out", Zr::NormalPort);
        src->moveToIndex(QPoint(1, 1));
        gain = scene->addNode("gain", "Gain", Zr::ProcessingNode);
        gain->addInputPort("in", Zr::NormalPort);
        gain->addOutputPort("out", Zr::NormalPort);
        gain->moveToIndex(QPoint(3, 1));
        crop = scene->addNode("c", "Crop", Zr::ProcessingNode);
        crop->addInputPort("in", Zr::NormalPort);
        crop->addOutputPort("out", Zr::NormalPort);
        crop->moveToIndex(QPoint(5, 1));
    }
    void TearDown() override
    {
        if (pump)
        {
            pump->setPreviewNodePort(nullptr);
            pump->setViewer(nullptr);
        }
        facadetest::window().viewerWidget = nullptr;
        viewer.reset();
        JobsTest::TearDown();
        editor.reset();
    }
    // A two-frame job of the test input, current in the job editor, shown in a real viewer.
    void openJobInViewer(const std::string& processingXml = rqtest::processingXml(input(), "/tmp", {}, 2, 0.0))
    {
        const int current = job(processing(processingXml), input(), 0, 1);
        build();
        viewer = facadetest::shownViewer();
        pump->setViewer(viewer.get());
        facadetest::window().viewerWidget = viewer.get();
        ASSERT_FALSE(m_editor->expandToJob(current).isError());
        QApplication::processEvents();
    }
    Zr::ZrNodePort* out(Zr::ZrNode* node) { return node->outputPort("out", Zr::NormalPort); }
    Zr::ZrNodePort* in(Zr::ZrNode* node) { return node->inputPort("in", Zr::NormalPort); }

    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    std::unique_ptr<Zr::ZrViewer> viewer;
    Zr::ZrNode* src = nullptr;
    Zr::ZrNode* gain = nullptr;
    Zr::ZrNode* crop = nullptr;
};
} // namespace

TEST_F(RenderTest, RenderPortFollowsASingleWire)
{
    EXPECT_EQ(nullptr, pump->getRenderPort(nullptr));
    EXPECT_EQ(in(gain), pump->getRenderPort(in(gain)));
    EXPECT_EQ(nullptr, pump->getRenderPort(out(src)));
    // The editor names a wire's output end its destination port.
    Zr::ZrNodeWire* wire = editor->scene()->addWire(out(src), in(gain), true, "w1");
    ASSERT_NE(nullptr, wire);
    EXPECT_EQ(wire->destPort(), pump->getRenderPort(out(src)));
    editor->scene()->addWire(out(src), in(crop), true, "w2");
    EXPECT_EQ(nullptr, pump->getRenderPort(out(src)));

    // Previewing the source's output with two wires renders that port itself.
    pump->setPreviewNodePort(out(src));
    EXPECT_EQ(out(src), pump->getPreviewNodePort());
    EXPECT_TRUE(pump->previewEnabled());
    pump->setPreviewNodePort(nullptr);
    EXPECT_EQ(nullptr, pump->getPreviewNodePort());
    EXPECT_FALSE(pump->previewEnabled());
}

TEST_F(RenderTest, TargetsComeFromTheMarkedPortsOnce)
{
    out(gain)->enableRenderTarget(true);
    out(crop)->enableRenderTarget(true);
    // An input port marked with the output that feeds it gives the same entry once.
    editor->scene()->addWire(out(gain), in(crop), true, "w");
    in(crop)->enableRenderTarget(true);
    // Nothing arrives at an input without a wire: it is left out.
    in(gain)->enableRenderTarget(true);
    ErrorValue error = pump->updateRenderTargets(*editor);
    // An output without wires has no render port and is rendered itself, as its preview is.
    std::vector<std::string> targets = pump->renderTargets();
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ((std::vector<std::string>{"c.out", "gain.out"}), targets) << error.getMsg();
}

TEST_F(RenderTest, CurrentFrameReachesTheViewerAsTexture)
{
    ASSERT_NO_FATAL_FAILURE(openJobInViewer());

    editor->scene()->addWire(out(gain), in(crop), true, "w");
    out(gain)->enableRenderTarget(true);
    ASSERT_FALSE(pump->updateRenderTargets(*editor).isError());
    ASSERT_EQ((std::vector<std::string>{"gain.out"}), pump->renderTargets());
    QSignalSpy shown(pump.get(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    pump->setPreviewNodePort(out(gain));
    ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ("gain", shown.last().at(0).toString());
    EXPECT_EQ("out", shown.last().at(1).toString());
    EXPECT_EQ(16, shown.last().at(2).toInt());
    EXPECT_EQ(8, shown.last().at(3).toInt());
    EXPECT_GT(pump->currentImageMetaData().size(), 0u);

    // Frame 0 is the constant (100, 200, 300) in 10 bits; a gain of 0 stops keeps it.
    facadetest::window().gpuContextManager().useContext(nullptr);
    velora::Texture& texture = viewer->control()->getImage();
    ASSERT_TRUE(texture.isValid());
    Tuple4<int> pixel = texture.getPixel(3, 2);
    EXPECT_NEAR(100 << 6, pixel.x, 64);
    EXPECT_NEAR(200 << 6, pixel.y, 64);
    EXPECT_NEAR(300 << 6, pixel.z, 64);

    // No render targets: the viewer is cleared and nothing is queued.
    out(gain)->enableRenderTarget(false);
    ASSERT_FALSE(pump->updateRenderTargets(*editor).isError());
    EXPECT_FALSE(pump->renderCurrentImage().isError());
}

// A frame that a node refuses reaches the viewer as its error, in place of the picture before it,
// as when the viewed port changes; the next frame that renders brings a picture back.
TEST_F(RenderTest, ARefusedFrameTakesThePictureBeforeItFromTheViewer)
{
    ASSERT_NO_FATAL_FAILURE(openJobInViewer());

    editor->scene()->addWire(out(gain), in(crop), true, "w");
    out(gain)->enableRenderTarget(true);
    ASSERT_FALSE(pump->updateRenderTargets(*editor).isError());
    QSignalSpy shown(pump.get(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    pump->setPreviewNodePort(out(gain));
    ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
    KivoView& view = viewer->control()->view();
    ASSERT_TRUE(viewer->control()->getImage().isValid());
    ASSERT_FALSE(view.error().isError()) << view.error().getMsg();

    // The gain node takes numbers only.
    pump->setNodeParameter("Gain", "gain", "setGain", QVariant(QString("much")));
    ASSERT_FALSE(pump->renderCurrentImage().isError());
    ASSERT_TRUE(rqtest::waitFor([&] { return view.error().isError(); }));
    EXPECT_NE(std::string::npos, view.error().getMsg().find("invalid data type")) << view.error().getMsg();
    EXPECT_FALSE(viewer->control()->getImage().isValid());

    shown.clear();
    pump->setNodeParameter("Gain", "gain", "setGain", QVariant(0.0));
    ASSERT_FALSE(pump->renderCurrentImage().isError());
    ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_FALSE(view.error().isError()) << view.error().getMsg();
    EXPECT_TRUE(viewer->control()->getImage().isValid());
}

TEST_F(RenderTest, AViewedInputPortShowsThePictureArrivingThere)
{
    ASSERT_NO_FATAL_FAILURE(openJobInViewer());

    editor->scene()->addWire(out(src), in(gain), true, "w1");
    editor->scene()->addWire(out(gain), in(crop), true, "w2");
    Zr::ZrNode* lone = editor->scene()->addNode("lone", "Gain", Zr::ProcessingNode);
    lone->addInputPort("in", Zr::NormalPort);
    lone->moveToIndex(QPoint(7, 1));
    in(lone)->enableRenderTarget(true);
    in(gain)->enableRenderTarget(true);
    out(src)->enableRenderTarget(true);
    // A crop node is viewed at its input.
    crop->selectForViewing(true);
    ASSERT_EQ(in(crop), crop->selectedViewerPort());
    const ErrorValue marked = pump->updateRenderTargets(*editor);
    ASSERT_FALSE(marked.isError()) << marked.getMsg();
    std::vector<std::string> targets = pump->renderTargets();
    std::sort(targets.begin(), targets.end());
    ASSERT_EQ((std::vector<std::string>{"gain.out", "src.out"}), targets);

    // Each viewed port shows the image of the output feeding it; the plain output target still renders.
    const struct
    {
        Zr::ZrNodePort* viewed;
        const char* node;
    } cases[] = {{in(crop), "gain"}, {in(gain), "src"}, {out(src), "src"}};
    QSignalSpy shown(pump.get(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.node);
        shown.clear();
        pump->setPreviewNodePort(c.viewed);
        ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
        EXPECT_EQ(c.node, shown.last().at(0).toString());
        EXPECT_EQ("out", shown.last().at(1).toString());
        EXPECT_EQ(16, shown.last().at(2).toInt());
        EXPECT_EQ(8, shown.last().at(3).toInt());
        facadetest::window().gpuContextManager().useContext(nullptr);
        velora::Texture& texture = viewer->control()->getImage();
        ASSERT_TRUE(texture.isValid());
        EXPECT_NEAR(200 << 6, texture.getPixel(3, 2).y, 64);
    }
}

TEST_F(RenderTest, CropOutputSwitchesTheCropEffect)
{
    viewer.reset(new Zr::ZrViewer(facadetest::window()));
    viewer->create(false, false);
    pump->setViewer(viewer.get());
    pump->setPreviewNodePort(out(crop));
    EXPECT_TRUE(viewer->control()->view().crop().enabled());
    pump->setPreviewNodePort(in(crop));
    EXPECT_FALSE(viewer->control()->view().crop().enabled());
}

TEST_F(RenderTest, ARenderErrorGivesEveryTargetTheSameErrorImage)
{
    viewer.reset(new Zr::ZrViewer(facadetest::window()));
    viewer->create(false, false);
    pump->setViewer(viewer.get());
    editor->scene()->addWire(out(src), in(gain), true, "w1");
    editor->scene()->addWire(out(gain), in(crop), true, "w2");
    out(src)->enableRenderTarget(true);
    out(gain)->enableRenderTarget(true);
    // No processing is loaded: the engine lacks the nodes, the targets are taken all the same.
    const ErrorValue marked = pump->updateRenderTargets(*editor);
    const std::vector<std::string> targets = pump->renderTargets();
    ASSERT_EQ(2u, targets.size()) << marked.getMsg();
    pump->setPreviewNodePort(out(gain));
    ASSERT_TRUE(pump->previewEnabled());

    // An engine without workers refuses the frame.
    pump->renderManager()->stopProcessing();
    const ErrorValue engineError = pump->renderManager()->singleRun(std::string(), 0, false);
    ASSERT_TRUE(engineError.isError());
    QSignalSpy images(pump.get(), SIGNAL(viewerImageReady(QString, QString, QImage)));
    ErrorValue error = pump->renderCurrentImage();
    ASSERT_TRUE(error.isError());
    EXPECT_EQ("Error rendering image \n  - " + engineError.getMsg(), error.getMsg());
    EXPECT_EQ(engineError.getMsg(), viewer->control()->view().error().getMsg());

    const QImage expected = pump->createErrorImage(engineError);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(2, images.count());
    for (int i = 0; i < 2; ++i)
    {
        const std::string target =
            images.at(i).at(0).toString().toStdString() + "." + images.at(i).at(1).toString().toStdString();
        EXPECT_EQ(targets[i], target);
        EXPECT_EQ(expected, images.at(i).at(2).value<QImage>()) << target;
    }
}

namespace
{
// Records the node messages that reach a widget.
class MessageRecorder : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == Zr::NodeMessageEvent::mType)
            if (auto* message = dynamic_cast<Zr::NodeMessageEvent*>(event))
                messages.push_back(*message);
        return false;
    }
    std::vector<Zr::NodeMessageEvent> messages;
};

// A panel of a real PrinterLights node, subscribed to its printer points, receives them when an
// action of the node runs in the interface thread, without a box; cancelled, it receives nothing.
void panelReceivesTheMessagesOfARealNode(Zr::ZrNodeMatrixEditor& editorWidget, Zr::ZrImagePump& facade)
{
    // The printer-lights node reports its printer points when it is initialised, which any
    // action does.
    Zr::ZrNode* node = editorWidget.scene()->addNode("pl", "PrinterLights", Zr::ProcessingNode);
    Zr::ZrNodeMatrixParameterWidget panel(editorWidget, *node, "pl", "panel_pl");
    MessageRecorder recorder;
    panel.installEventFilter(&recorder);
    ASSERT_FALSE(facade.subscribeToNodeMessage(&panel, "PrinterLights", "pl", "setPrinterPointsTriplet").isError());
    ASSERT_FALSE(facade.createNode("PrinterLights", "pl").isError());
    facadetest::ModalAnswerer answerer;
    facade.executeNodeAction("PrinterLights", "pl", "report", QVariant(1));
    EXPECT_TRUE(answerer.titles.empty());
    ASSERT_TRUE(rqtest::waitFor([&] { return !recorder.messages.empty(); }));
    const Zr::NodeMessageEvent& event = recorder.messages.front();
    EXPECT_EQ("pl", event.nodeName);
    EXPECT_EQ("PrinterLights", event.nodeType);
    ASSERT_EQ(1u, event.messages.size());
    EXPECT_EQ("setPrinterPointsTriplet", event.messages[0].first);
    const std::string* text = boost::any_cast<std::string>(&event.messages[0].second);
    ASSERT_NE(nullptr, text);
    EXPECT_FALSE(text->empty());

    // Cancelled: the next report reaches nobody.
    ASSERT_FALSE(facade.cancelSubscription(&panel).isError());
    recorder.messages.clear();
    ASSERT_FALSE(facade.destroyNode("PrinterLights", "pl").isError());
    ASSERT_FALSE(facade.createNode("PrinterLights", "pl").isError());
    facade.executeNodeAction("PrinterLights", "pl", "report", QVariant(1));
    rqtest::waitFor([] { return false; }, 200);
    EXPECT_TRUE(recorder.messages.empty());
}
} // namespace

TEST_F(RenderTest, ASubscribedPanelReceivesTheMessagesOfARealNode)
{
    panelReceivesTheMessagesOfARealNode(*editor, *pump);
}

// A GL widget that was current in the interface thread and is gone since must not leave a GPU
// node's action without a context.
TEST_F(RenderTest, AGpuNodeActionAfterAViewerWasDestroyedReachesTheSubscribedPanel)
{
    viewer = facadetest::shownViewer();
    viewer.reset();
    QApplication::processEvents();
    panelReceivesTheMessagesOfARealNode(*editor, *pump);
}

// The viewer renders a job's frame under the frame's file name. A printer-lights node that first
// runs in such a render reports the printer points it applies: its panel receives them, and the
// store takes them with their channels (the processing gave the triplet alone).
TEST_F(RenderTest, AJobFrameShownBringsItsNodesReportToThePanelAndTheStore)
{
    const std::string processingXml =
        "<?xml version=\"1.0\" ?>\n<ip>\n<ipgraph version=\"1.0\">\n"
        "<node id=\"src\" type=\"SequenceInput\"><param name=\"filename\" value=\"" +
        input() +
        "\"/></node>\n"
        "<node id=\"gain\" type=\"Gain\"><param name=\"gain\" value=\"0.0\" type=\"double\"/>"
        "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>\n"
        "<node id=\"pl\" type=\"PrinterLights\">"
        "<param name=\"setPrinterPointsTriplet\" value=\"2.0 -1.0 0.5\" type=\"string\"/>"
        "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>\n</ipgraph>\n"
        "<output version=\"1.0\"><globaldir>/tmp</globaldir><target id=\"gain\" type=\"Gain\"/></output>\n" +
        rqtest::timelineXml(2) + "\n</ip>\n";
    ASSERT_NO_FATAL_FAILURE(openJobInViewer(processingXml));
    Zr::ZrNode* lights = editor->scene()->addNode("pl", "PrinterLights", Zr::ProcessingNode);
    lights->addInputPort("in", Zr::NormalPort);
    lights->addOutputPort("out", Zr::NormalPort);
    lights->moveToIndex(QPoint(3, 3));
    Zr::ZrNodeMatrixParameterWidget panel(*editor, *lights, "pl", "panel_pl");
    MessageRecorder recorder;
    panel.installEventFilter(&recorder);
    ASSERT_FALSE(pump->subscribeToNodeMessage(&panel, "PrinterLights", "pl", "setPrinterPointsTriplet").isError());

    // The preview's first render has the gain node alone as target: the printer lights do not run.
    out(gain)->enableRenderTarget(true);
    ASSERT_FALSE(pump->updateRenderTargets(*editor).isError());
    QSignalSpy shown(pump.get(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    pump->setPreviewNodePort(out(gain));
    ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
    QCoreApplication::sendPostedEvents(&panel);
    ASSERT_TRUE(recorder.messages.empty());

    // Marked as well, they run first in the frame the viewer renders next.
    out(lights)->enableRenderTarget(true);
    ASSERT_FALSE(pump->updateRenderTargets(*editor).isError());
    shown.clear();
    ASSERT_FALSE(pump->renderCurrentImage().isError());
    ASSERT_TRUE(rqtest::waitFor([&] { return !shown.isEmpty(); }));
    // The node reported while the frame ran, before its picture was handed over.
    QCoreApplication::sendPostedEvents(&panel);
    pump->cancelSubscription(&panel);
    ASSERT_EQ(1u, recorder.messages.size());
    ASSERT_EQ(1u, recorder.messages[0].messages.size());
    EXPECT_EQ("setPrinterPointsTriplet", recorder.messages[0].messages[0].first);
    const std::string* reported = boost::any_cast<std::string>(&recorder.messages[0].messages[0].second);
    ASSERT_NE(nullptr, reported);
    EXPECT_EQ("2 -1 0.5", *reported);

    const double channels[3] = {2.0, -1.0, 0.5};
    const char* const names[3] = {"setPrinterPointsRed", "setPrinterPointsGreen", "setPrinterPointsBlue"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(channels[i], pump->getNodeParameter("PrinterLights", "pl", names[i]).toDouble()) << names[i];
}
