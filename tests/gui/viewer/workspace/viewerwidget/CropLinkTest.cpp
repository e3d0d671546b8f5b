// The viewer widget follows the editor's previewed port: panels by node type, and the crop
// node's four values and the crop overlay linked both ways, with a real editor node and panel.

#include <GL/glew.h>

#include "gpu/src/texture/Texture.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerCropPanel.h"
#include "gui/viewer/widget/ZrViewerMaskPanel.h"
#include "gui/viewer/widget/ZrViewerStereoPanel.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Fixture that holds one editor, one shown viewer and one loaded image for a test. A test adds
// nodes to the editor's scene, hands one node's port to the viewer, then changes values on the
// node's parameter widget or on the crop overlay and reads the other side. GoogleTest builds a new
// instance per test, so nodes and previewed ports do not carry over.
struct CropLink : public ::testing::Test
{
    void SetUp() override
    {
        // Both fonts are stored before the editor exists, because its constructor takes the
        // credentials.
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(workspacetest::window(), credentials, "ZrNodeMatrixEditor", nullptr,
                                                nullptr, Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        viewer.reset(new Zr::ZrViewer(workspacetest::window()));
        // Dropping the parent makes the viewer a top-level window that can be waited for, and
        // leaves the unique_ptr as its sole owner. It must precede show(), since setParent() hides
        // a widget.
        viewer->setParent(nullptr);
        viewer->create(true, true);
        viewer->resize(640, 480);
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        image = makeImage(1920, 1080);
        // The viewer gets a reference while the fixture keeps the texture. At 1920 x 1080 each
        // crop rectangle used here fits inside; the farthest reaches 300 + 30 = 330.
        ASSERT_FALSE(viewer->setImage(*image).isError());
    }
    void TearDown() override
    {
        // The port belongs to a node in the editor, so the viewer lets go of it while both are
        // alive. The viewer then goes before the editor and before the image it was given.
        viewer->setNodePort(nullptr);
        viewer.reset();
        editor.reset();
        image.reset();
    }
    static std::unique_ptr<velora::Texture> makeImage(int width, int height)
    {
        // A context must be current before GL calls such as glFinish() below.
        workspacetest::window().gpuContextManager().useContext(nullptr);
        std::unique_ptr<velora::Texture> texture(new velora::Texture(workspacetest::window().gpu()));
        ErrorValue e = texture->create(width, height, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST,
                                       GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        // The cast comes first so the product is computed in size_t: 1920 * 1080 * 3 gives
        // 6,220,800 samples.
        std::vector<uint16_t> samples(static_cast<size_t>(width) * height * 3, 1000);
        texture->downloadData(samples.data());
        // Waits for the GL work to complete before the sample buffer goes out of scope.
        glFinish();
        return texture;
    }
    // A node of the type with an output port "out"; with a panel of the four crop values when asked.
    Zr::ZrNodePort* addNode(const QString& name, const QString& type, bool withPanel)
    {
        Zr::ZrNode* node = editor->scene()->addNode(name, type, Zr::ProcessingNode);
        EXPECT_NE(node, nullptr);
        node->addOutputPort("out", Zr::NormalPort);
        if (withPanel)
        {
            // No pointer is kept here; setValues() and values() reach the widget later through the
            // node's parameterWidget().
            auto* panel =
                new Zr::ZrNodeMatrixParameterWidget(*editor, *node, "Parameter", "ZrNodeMatrixParameterWidget");
            // what building the panel from the node script does: the four values, the tile's names
            for (const char* parameter : {"setCropX", "setCropY", "setCropDX", "setCropDY"})
                panel->addInteger(parameter, 0, 16384);
            // The pair is type first, then name, the same order as the first argument of
            // onNodeValueChanged().
            panel->setTile(qMakePair(type, name));
        }
        const QList<Zr::ZrNodePort*> outs = node->outputPorts(Zr::NormalPort);
        EXPECT_EQ(outs.size(), 1);
        // QList::value() returns a null pointer for an empty list, where indexing would read out
        // of range.
        return outs.value(0);
    }
    // Takes a corner and a size, not two corners. The node must have been added with a panel.
    // execPresets() ends the group, so tests look at the overlay only after all four values are
    // in.
    static void setValues(Zr::ZrNodePort* port, int x, int y, int dx, int dy)
    {
        Zr::ZrNodeMatrixParameterWidget* panel = port->node()->parameterWidget();
        panel->preset("setCropX", x);
        panel->preset("setCropY", y);
        panel->preset("setCropDX", dx);
        panel->preset("setCropDY", dy);
        panel->execPresets();
    }
    // Returns the values in the order x, y, dx, dy, matching the arguments of setValues(), so a
    // test can compare them with a plain list.
    static QList<int> values(Zr::ZrNodePort* port)
    {
        Zr::ZrNodeMatrixParameterWidget* panel = port->node()->parameterWidget();
        QList<int> list;
        for (const char* parameter : {"setCropX", "setCropY", "setCropDX", "setCropDY"})
            list << panel->currentSetting(parameter).toInt();
        return list;
    }
    KivoViewSfxCrop& crop() { return viewer->control()->view().crop(); }

    // Declared before the editor that is built with it, so it is destroyed after the editor.
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    std::unique_ptr<Zr::ZrViewer> viewer;
    std::unique_ptr<velora::Texture> image;
};
} // namespace

TEST_F(CropLink, PanelsFollowTheNodeType)
{
    std::vector<Zr::ZrNodePort*> changed;
    QObject::connect(viewer.get(), &Zr::ZrViewer::sigNodeConnectionChanged,
                     [&changed](Zr::ZrNodePort* port) { changed.push_back(port); });
    Zr::ZrNodePort* cropPort = addNode("crop", "Crop", true);
    Zr::ZrNodePort* laser = addNode("laser", "LaserRender", true);
    Zr::ZrNodePort* stereo = addNode("stereo", "StereoViewer", true);
    Zr::ZrNodePort* bare = addNode("bare", "PPass", false);

    viewer->setNodePort(cropPort);
    EXPECT_EQ(viewer->nodePort(), cropPort);
    EXPECT_TRUE(viewer->cropPanel()->isVisible());
    EXPECT_FALSE(viewer->maskPanel()->isVisible());
    EXPECT_FALSE(viewer->stereoPanel()->isVisible());
    viewer->setNodePort(laser);
    EXPECT_FALSE(viewer->cropPanel()->isVisible());
    EXPECT_TRUE(viewer->maskPanel()->isVisible());
    EXPECT_FALSE(viewer->stereoPanel()->isVisible());
    // a node without a panel leaves the panels as they are
    viewer->setNodePort(bare);
    EXPECT_TRUE(viewer->maskPanel()->isVisible());
    viewer->setNodePort(stereo);
    EXPECT_FALSE(viewer->maskPanel()->isVisible());
    EXPECT_TRUE(viewer->stereoPanel()->isVisible());
    viewer->setNodePort(nullptr);
    EXPECT_FALSE(viewer->cropPanel()->isVisible());
    EXPECT_FALSE(viewer->maskPanel()->isVisible());
    EXPECT_FALSE(viewer->stereoPanel()->isVisible());
    EXPECT_FALSE(viewer->control()->getImage().isValid());
    // One signal per setNodePort() call, including those for the node without a panel and for the
    // null port.
    ASSERT_EQ(changed.size(), 5u);
    EXPECT_EQ(changed[0], cropPort);
    EXPECT_EQ(changed[4], nullptr);
}

TEST_F(CropLink, NodeValuesSetTheOverlayAndBack)
{
    Zr::ZrNodePort* port = addNode("crop", "Crop", true);
    // The values are set before the port is previewed, so the overlay has to pick them up on the
    // switch itself.
    setValues(port, 10, 20, 100, 50);
    // A ratio other than the default is chosen first; otherwise the reset to "Free" could not be
    // seen.
    viewer->cropPanel()->setAspect("1:2.35");
    viewer->setNodePort(port);
    // QRect built from two points includes both corners, so the far corner is x + dx - 1 and y +
    // dy - 1: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69.
    EXPECT_EQ(crop().area(), QRect(QPoint(10, 20), QPoint(109, 69)));
    // previewing a crop node resets the panel's aspect
    EXPECT_EQ(viewer->cropPanel()->value(), "Free");
    EXPECT_DOUBLE_EQ(crop().aspect(), 0.0);

    // the overlay dragged to the corner: the node gets the four values
    crop().setArea(QRect(QPoint(0, 0), QPoint(99, 49)), false);
    // The way back adds the one again: 99 - 0 + 1 = 100 and 49 - 0 + 1 = 50.
    EXPECT_EQ(values(port), QList<int>({0, 0, 100, 50}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // a value changed in the panel moves the overlay
    setValues(port, 30, 20, 100, 50);
    EXPECT_EQ(crop().area(), QRect(QPoint(30, 20), QPoint(129, 69)));
    setValues(port, 30, 20, 40, 10);
    // Only the size changed here: 30 + 40 - 1 = 69 and 20 + 10 - 1 = 29.
    EXPECT_EQ(crop().area(), QRect(QPoint(30, 20), QPoint(69, 29)));
}

TEST_F(CropLink, OnlyThePreviewedNodeFeedsTheOverlay)
{
    Zr::ZrNodePort* first = addNode("crop1", "Crop", true);
    Zr::ZrNodePort* second = addNode("crop2", "Crop", true);
    setValues(first, 10, 20, 100, 50);
    setValues(second, 5, 5, 20, 20);
    viewer->setNodePort(first);
    viewer->setNodePort(second);
    EXPECT_EQ(crop().area(), QRect(QPoint(5, 5), QPoint(24, 24)));
    setValues(first, 300, 300, 30, 30);
    // The first node still takes its new values, as the next check shows, but it is no longer
    // previewed and the overlay keeps the second node's rectangle.
    EXPECT_EQ(crop().area(), QRect(QPoint(5, 5), QPoint(24, 24)));
    EXPECT_EQ(values(first), QList<int>({300, 300, 30, 30}));
    // a message of another node type does not touch the overlay either
    viewer->onNodeValueChanged(qMakePair(QString("Gain"), QString("g")), "setCropX", 77, true);
    // Had the message been accepted, the left edge would now be at 77.
    EXPECT_EQ(crop().area(), QRect(QPoint(5, 5), QPoint(24, 24)));
    // the previewed one still does
    setValues(second, 6, 7, 20, 20);
    EXPECT_EQ(crop().area(), QRect(QPoint(6, 7), QPoint(25, 26)));
}
