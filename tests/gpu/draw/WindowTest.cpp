/*
 * Drives a window and trees of guiControl objects through set-up, resizing, hit tests and input.
 * Input enters at the window, which hands it to the main control, and from there it reaches the
 * child under the pointer; a captured mouse goes straight to the capturing control.
 * RecordingControl notes calls in a log so that their order can be compared. The window and gpu
 * objects come from the fixture, and controls become part of a tree by naming their parent in
 * create.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/gui/basic/guiControl.h"
#include "gpu/src/gui/basic/guiControlContainer.h"
#include "gpu/src/shapes/oglFont.h"

#include <string>
#include <vector>

namespace
{
// Records the input it receives, in order.
class RecordingControl : public guiControl
{
public:
    // The log is shared and not owned: controls given the same vector write into one sequence.
    RecordingControl(velora::Gpu* gpu, std::string name, std::vector<std::string>* log)
        : guiControl(gpu), mName(std::move(name)), mLog(log)
    {
    }
    void onMouseMove(int x, int y) override
    {
        // Logged before the base class runs, so a parent's entry stands ahead of those of the
        // children that the base call reaches.
        mLog->push_back(mName + " move");
        guiControl::onMouseMove(x, y);
    }
    void onMouseEnter() override
    {
        mLog->push_back(mName + " enter");
        guiControl::onMouseEnter();
    }
    void onMouseLeave() override
    {
        mLog->push_back(mName + " leave");
        guiControl::onMouseLeave();
    }
    void onKeyDown(unsigned char key, int a, int b, int c) override
    {
        mLog->push_back(mName + " key");
        guiControl::onKeyDown(key, a, b, c);
    }

private:
    std::string mName;
    std::vector<std::string>* mLog;
};
} // namespace

TEST_F(GpuGlTest, WindowInitialisesAndResizes)
{
    ASSERT_FALSE(window.create("t", 0, 0, 640, 480, false, false).isError());
    // initalizeOpenGL prints the driver details to standard output, so the capture has to start
    // before the call.
    testing::internal::CaptureStdout();
    ErrorValue e = window.initalizeOpenGL();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(e.isError()) << e.getMsg();
    EXPECT_NE(out.find("Vendor   - "), std::string::npos);
    EXPECT_NE(out.find("Renderer - "), std::string::npos);
    EXPECT_NE(out.find("Version  - "), std::string::npos);

    guiControl* main = new guiControl(&gpu);
    // Created at (3, 4) with a size of 10 x 10, to show that resize gives the control the window's
    // size but leaves its position.
    ASSERT_FALSE(main->create(nullptr, 3, 4, 10, 10).isError());
    window.setMainControl(main);
    window.resize(800, 600);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    // (0, 0) is the top-left corner: it projects to x = -1, y = +1.
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The matrix is stored by columns, so elements 12 and 13 are the translation, which is where
    // the point (0, 0) lands.
    EXPECT_DOUBLE_EQ(projection[12], -1.0);
    EXPECT_DOUBLE_EQ(projection[13], 1.0);
    EXPECT_EQ(main->cx(), 800);
    EXPECT_EQ(main->cy(), 600);
    EXPECT_EQ(main->x(), 3);
    EXPECT_EQ(main->y(), 4);
    EXPECT_EQ(window.width(), 800);

    EXPECT_FALSE(window.invalidate().isError());
    EXPECT_EQ(window.getApplicationDirectory().empty(), false);
}

TEST_F(GpuGlTest, GuiControlHitTestsAndVisibility)
{
    guiControl root(&gpu);
    ASSERT_FALSE(root.create(nullptr, 0, 0, 100, 100).isError());
    // A second create on the same object is refused, and each layer adds its own line to the
    // message.
    EXPECT_EQ(root.create(nullptr, 0, 0, 1, 1).getMsg(),
              "Error creating control.\n  - Error creating object.\n  - Object has already been created.");
    EXPECT_TRUE(root.font() && root.font()->isValid()) << "default font " << guiControl::fontPath();

    guiControl* a = new guiControl(&gpu);
    ASSERT_FALSE(a->create(&root, 10, 20, 30, 40).isError());
    guiControl* empty = new guiControl(&gpu);
    // Negative sizes become 0, and a control without area is not hit even at its own origin.
    ASSERT_FALSE(empty->create(&root, 50, 50, -1, -1).isError());
    EXPECT_EQ(empty->cx(), 0);
    EXPECT_EQ(root.childCtrl(50, 50), nullptr);

    EXPECT_EQ(root.childCtrl(10, 20), a);
    // The last point inside: the control spans x from 10 to 10 + 30 - 1 = 39 and y from 20 to 20 +
    // 40 - 1 = 59.
    EXPECT_EQ(root.childCtrl(39, 59), a);
    EXPECT_EQ(root.childCtrl(40, 59), nullptr); // right edge is outside
    EXPECT_EQ(root.childCtrl(39, 60), nullptr);
    EXPECT_TRUE(root.isChildCtrl(a));

    guiControl* grandChild = new guiControl(&gpu);
    ASSERT_FALSE(grandChild->create(a, 5, 5, 10, 10).isError());
    EXPECT_EQ(grandChild->globalX(), 15);
    EXPECT_EQ(grandChild->globalY(), 25);
    // childCtrl takes global coordinates. Relative to its parent the grandchild spans 5 to 14, so
    // a local 15 would miss it.
    EXPECT_EQ(a->childCtrl(15, 25), grandChild);
    // Hiding a control hides its descendants as well: they report as not visible and hit tests
    // pass them over, while drawing the hidden control is no error.
    a->setVisible(false);
    EXPECT_FALSE(grandChild->visible());
    EXPECT_EQ(root.childCtrl(15, 25), nullptr);
    EXPECT_EQ(a->childCtrl(15, 25), nullptr);
    EXPECT_FALSE(a->drawControl().isError());
}

TEST_F(GpuGlTest, GuiMouseRoutingAndCapture)
{
    std::vector<std::string> log;
    RecordingControl* main = new RecordingControl(&gpu, "main", &log);
    ASSERT_FALSE(main->create(nullptr, 0, 0, 200, 100).isError());
    RecordingControl* a = new RecordingControl(&gpu, "A", &log);
    ASSERT_FALSE(a->create(main, 0, 0, 50, 50).isError());
    RecordingControl* b = new RecordingControl(&gpu, "B", &log);
    ASSERT_FALSE(b->create(main, 60, 0, 50, 50).isError());
    window.setMainControl(main);
    int entered = 0;
    b->mouseEnterSignal.connect([&](guiControl*) { ++entered; });

    window.onMouseMove(10, 10);
    // The first move only places the pointer over A; its entries are dropped so that the log holds
    // just the crossing to B.
    log.clear();
    window.onMouseMove(70, 10);
    // A still receives the move that takes the pointer out of it, then the leave; B gets its enter
    // before its first move.
    EXPECT_EQ(log, std::vector<std::string>({"main move", "A move", "A leave", "B enter", "B move"}));
    EXPECT_EQ(entered, 1);
    // Mouse positions are kept relative to the control: 70 - 60 = 10.
    EXPECT_EQ(b->mouseX(), 10);
    EXPECT_TRUE(b->mouseOverCtrl());
    EXPECT_GT(window.invalidatedControls, 0);

    log.clear();
    window.captureMouse(a);
    window.onMouseMove(70, 10);
    window.onKeyDown('k', 0, 0, 0);
    // Capture sends the move to A alone, although the pointer is over B, and bypasses the main
    // control. Keys ignore the capture and still go through main to B.
    EXPECT_EQ(log, std::vector<std::string>({"A move", "main key", "B key"}));
    window.releaseMouseCapture();

    // Drawing the tree with scissor boxes leaves no OpenGL error.
    window.resize(200, 100);
    EXPECT_FALSE(window.invalidate().isError());
}
