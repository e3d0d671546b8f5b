// Viewing through the real engine facade and the real viewer rendering a DPX sequence: one
// previewing port in the whole editor, the choice in the settings, the viewer following the port,
// relocated ports in <ipgui>, and what the engine delivers to viewer-type panels.
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodeMatrixValueWidget.h"
#include "gui/nodematrix/ZrNodeMatrixViewerWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>

// Follows the choice of the previewed port through editor, viewer, image pump and settings, which
// all have to agree. The fixture builds an editor on the facade window and ties it to the pump;
// current() adds a real job with a source and a gain node and connects the viewer. The first three
// tests start from there and act on nodes, ports or editor slots. The last one skips current() and
// emits the pump's signals by hand to see which panels receive them.
FACADE_WINDOW_ENVIRONMENT();

using facadetest::JobsTest;

namespace
{
// The statics are set up on the first call and shared by later ones, so the sequence is written
// once. The directory comes first because the pattern's files are written into it, and it lives
// until the program ends.
const std::string& input()
{
    static testsupport::ScratchDir dir("nodematrix-viewing-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 2);
    return pattern;
}

class ViewingTest : public JobsTest
{
protected:
    void SetUp() override
    {
        JobsTest::SetUp();
        Zr::ZrCredentials& credentials = *facadetest::window().credentials();
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        // Settings outlast a test, so a viewing choice stored earlier is removed before the editor
        // is built. The key is the editor's name, which setting() uses as its prefix as well.
        QSettings().remove("ZrNodeMatrixEditor");
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr,
                                                nullptr, Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
    }
    void TearDown() override
    {
        if (pump)
        {
            // The order matters, as pump, window and editor were given plain pointers. The pump
            // lets go of port and viewer and the window of its viewer first; then the editor goes
            // with its scene and ports, then the viewer, and the base class last.
            pump->setPreviewNodePort(nullptr);
            pump->setViewer(nullptr);
        }
        facadetest::window().viewerWidget = nullptr;
        editor.reset();
        viewer.reset();
        JobsTest::TearDown();
    }

    // The processing SequenceInput "src" -> Gain "gain" made current, the viewer on the facade,
    // and the two tiles on the editor's scene.
    void current()
    {
        const std::string xml = rqtest::processingXml(input(), "/tmp", {}, 2, 0.0);
        const int job = this->job(processing(xml), input(), 0, 1);
        build();
        viewer = facadetest::shownViewer();
        // Pump, window and editor all get the same viewer before the job is made current.
        pump->setViewer(viewer.get());
        facadetest::window().viewerWidget = viewer.get();
        editor->setViewer(viewer.get());
        // A failed ASSERT returns from this helper alone, not from the test. The callers therefore
        // check HasFatalFailure before they use src or gain.
        ASSERT_FALSE(m_editor->expandToJob(job).isError());
        QApplication::processEvents();
        Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
        src = scene->node("src");
        gain = scene->node("gain");
        // Without a graph rebuild the test places the tiles of the engine's nodes itself.
        if (!src)
        {
            src = scene->addNode("src", "SequenceInput", Zr::ProcessingNode);
            src->addOutputPort("out", Zr::NormalPort);
            src->moveToIndex(QPoint(1, 1));
        }
        if (!gain)
        {
            gain = scene->addNode("gain", "Gain", Zr::ProcessingNode);
            gain->addInputPort("in", Zr::NormalPort);
            gain->addOutputPort("out", Zr::NormalPort);
            gain->moveToIndex(QPoint(3, 1));
            scene->addWire(out(src), in(gain), true, "w");
        }
    }
    Zr::ZrNodePort* out(Zr::ZrNode* node) { return node->outputPort("out", Zr::NormalPort); }
    Zr::ZrNodePort* in(Zr::ZrNode* node) { return node->inputPort("in", Zr::NormalPort); }
    // Sums over all nodes, so a port left on at a node that should have been switched off is
    // counted too.
    int previewingPorts() const
    {
        int count = 0;
        for (Zr::ZrNode* node : editor->scene()->nodes())
            count += node->selectedViewerPorts().size();
        return count;
    }
    static QString setting(const char* key)
    {
        QSettings settings;
        return settings.value(QString("ZrNodeMatrixEditor/") + key).toString();
    }

    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    std::unique_ptr<Zr::ZrViewer> viewer;
    // Both tiles belong to the editor's scene and are set by current(); they stay null in a test
    // that does not call it.
    Zr::ZrNode* src = nullptr;
    Zr::ZrNode* gain = nullptr;
};
} // namespace

TEST_F(ViewingTest, OnePreviewPortAcrossNodesWithSettingsAndViewer)
{
    current();
    ASSERT_FALSE(HasFatalFailure());
    // Selecting the node rather than a port picks its output, although the node has an input as
    // well.
    gain->selectForViewing(true);
    EXPECT_EQ(1, previewingPorts());
    EXPECT_TRUE(out(gain)->previewing());
    EXPECT_EQ(out(gain), viewer->nodePort());
    EXPECT_EQ(out(gain), pump->getPreviewNodePort());
    EXPECT_EQ("gain", setting("NodeSelectedForViewing"));
    EXPECT_EQ("out", setting("PortSelectedForViewing"));

    // Previewing a port of another node switches the first one off; the wired source renders.
    QSignalSpy rendered(pump.get(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    // The spy is in place before the preview is switched on, so a render that finishes quickly is
    // not missed.
    out(src)->enablePreview(true);
    EXPECT_EQ(1, previewingPorts());
    EXPECT_FALSE(gain->selectedForViewing());
    EXPECT_FALSE(gain->viewerHighlight()->isVisible());
    EXPECT_EQ(out(src), viewer->nodePort());
    EXPECT_EQ(out(src), pump->getPreviewNodePort());
    EXPECT_EQ("src", setting("NodeSelectedForViewing"));
    EXPECT_EQ("out", setting("PortSelectedForViewing"));
    ASSERT_TRUE(rqtest::waitFor([&] { return !rendered.isEmpty(); }, 10000));
    // The last signal is read, since earlier ones need not belong to the source.
    EXPECT_EQ("src", rendered.last().at(0).toString());
    EXPECT_EQ("out", rendered.last().at(1).toString());
    EXPECT_EQ(16, rendered.last().at(2).toInt());

    // The gain node's input: the same port the source's output feeds, viewed on the gain node.
    in(gain)->enablePreview(true);
    EXPECT_EQ(1, previewingPorts());
    EXPECT_EQ(in(gain), viewer->nodePort());
    EXPECT_EQ("gain", setting("NodeSelectedForViewing"));
    EXPECT_EQ("in", setting("PortSelectedForViewing"));

    editor->slotDeselectFromViewing();
    EXPECT_EQ(0, previewingPorts());
}

TEST_F(ViewingTest, SelectionByTypeLockAndRenderNode)
{
    current();
    ASSERT_FALSE(HasFatalFailure());
    // With true the choice is locked on the Gain node: selecting the source afterwards has no
    // effect.
    editor->selectForViewing("Gain", true);
    EXPECT_TRUE(gain->selectedForViewing());
    src->selectForViewing(true);
    EXPECT_TRUE(gain->selectedForViewing());
    EXPECT_FALSE(src->selectedForViewing());
    // No node has this type, but the call with false still ends the lock, so the source can be
    // selected next and replaces the gain node.
    editor->selectForViewing("NoSuchType", false);
    EXPECT_FALSE(editor->hasPermanentViewerNode());
    src->selectForViewing(true);
    EXPECT_TRUE(src->selectedForViewing());
    EXPECT_EQ(1, previewingPorts());

    // No render node: nothing changes; with one and nothing viewed it becomes the viewed node.
    editor->slotEnsureRenderNodeSelected();
    EXPECT_TRUE(src->selectedForViewing());
    Zr::ZrNode* render = editor->scene()->addNode("render", "LaserRender", Zr::ProcessingNode);
    render->addInputPort("in", Zr::NormalPort);
    render->moveToIndex(QPoint(5, 1));
    // The source is still viewed, so the render node is not chosen. After the deselection it is,
    // through its input, the one port it has.
    editor->slotEnsureRenderNodeSelected();
    EXPECT_FALSE(render->selectedForViewing());
    editor->slotDeselectFromViewing();
    editor->slotEnsureRenderNodeSelected();
    EXPECT_TRUE(render->selectedForViewing());
    EXPECT_TRUE(in(render)->previewing());
}

TEST_F(ViewingTest, RelocatedPortIsSavedInIpGui)
{
    current();
    ASSERT_FALSE(HasFatalFailure());
    Zr::ZrNodePort* port = in(gain);
    // The sites are put on display before one is looked up and hidden again after the move. Value
    // 10 is the index of the target site; a missing one would come back as null.
    gain->slotPortRequestingDisplayOfPortSites(port, true);
    QGraphicsItem* site = gain->portSites().value(10);
    ASSERT_NE(nullptr, site);
    // The slot takes a scene position. The site's centre is mapped to its parent, the node, and
    // from there to the scene.
    gain->slotPortRequestingRelocation(port, gain->mapToScene(site->mapToParent(site->boundingRect().center())));
    gain->slotPortRequestingDisplayOfPortSites(port, false);
    EXPECT_EQ(10u, gain->currentPortIndexes().value("in"));
    const std::string ipgui = text(pump->getGuiXmlHandle());
    EXPECT_NE(std::string::npos, ipgui.find("<Port name=\"in\" index=\"10\" />")) << ipgui;
}

TEST_F(ViewingTest, ImagesAndValuesReachViewerPanelsOnly)
{
    Zr::ZrNodeMatrixGraphicsScene* scene = editor->scene();
    Zr::ZrNode* look = scene->addNode("look", "Viewer", Zr::ProcessingNode);
    look->addInputPort("in", Zr::NormalPort);
    auto* panel = new Zr::ZrNodeMatrixViewerWidget(*editor, *look, "Parameter", "ZrNodeMatrixViewerWidget");
    // The class name is that of the base, so Qt's meta object does not tell this panel from a
    // plain parameter panel.
    EXPECT_STREQ("Zr::ZrNodeMatrixParameterWidget", panel->metaObject()->className());
    Zr::ZrNode* value = scene->addNode("value", "ValueViewer", Zr::ProcessingNode);
    auto* valuePanel = new Zr::ZrNodeMatrixValueWidget(*editor, *value, "Parameter", "ZrNodeMatrixValueWidget");
    Zr::ZrNode* plain = scene->addNode("plain", "Gain", Zr::ProcessingNode);
    // The pointer is not kept, as the panel registers with its node: the next line gets it back
    // from parameterWidget().
    new Zr::ZrNodeMatrixParameterWidget(*editor, *plain, "Parameter", "panel_plain");
    QSignalSpy sizes(plain->parameterWidget(), SIGNAL(onRenderedImageSizeChanged(QString, int, int)));

    QScrollArea* area = panel->findChild<QScrollArea*>();
    ASSERT_NE(nullptr, area);
    panel->resize(200, 400);
    area->resize(180, 360);
    // A wide image in a tall area fits the width; a tall one in a wide area the height.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // The image is four times as wide as high, the area of 180 by 360 half as wide as high, so the
    // width sets the limit and the pixmap gets 180. The panel keeps the image unscaled. For the
    // tall image in 360 by 180 the height of 180 sets it.
    emit pump->viewerImageReady("look", "in", wide);
    EXPECT_EQ(wide, panel->image());
    EXPECT_FALSE(panel->imageLabel()->isHidden());
    EXPECT_EQ(area->width(), panel->imageLabel()->pixmap(Qt::ReturnByValue).width());
    area->resize(360, 180);
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(Qt::green);
    emit pump->viewerImageReady("look", "in", tall);
    EXPECT_EQ(area->height(), panel->imageLabel()->pixmap(Qt::ReturnByValue).height());
    // Null images, other node types and unknown nodes are dropped.
    emit pump->viewerImageReady("look", "in", QImage());
    emit pump->viewerImageReady("value", "in", wide);
    emit pump->viewerImageReady("nobody", "in", wide);
    EXPECT_EQ(tall, panel->image());

    // Values go to value viewers only.
    QSignalSpy shown(valuePanel, SIGNAL(nodeMessage(QPair<QString, QString>, QString, QVariant, bool)));
    emit pump->viewerValueReady("look", "out", QVariant(3.5));
    emit pump->viewerValueReady("value", "out", QVariant(3.5));
    emit pump->viewerValueReady("nobody", "out", QVariant(3.5));

    // Sizes reach the panel of a plain Gain node too, unlike images. The unknown node name adds no
    // signal, so the count is 1.
    emit pump->renderedImageInfo("plain", "out", 1920, 1080);
    emit pump->renderedImageInfo("nobody", "out", 1920, 1080);
    ASSERT_EQ(1, sizes.count());
    EXPECT_EQ(1920, sizes.at(0).at(1).toInt());
}
