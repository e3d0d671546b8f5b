/*
 * Checks which GL context the window's context manager hands out for which key, and what it
 * reports when it has none. A null key stands for the main thread, any other key for a processor,
 * which has to be requested before use and released afterwards. Most tests work on the one window
 * shared by the whole program, so they compare context counts with the count found at the start.
 * GL keeps one current context per thread, so tests that switch it, or build another window or
 * manager, end by making the shared window's main context current again.
 */
#include "ViewerGlFixture.h"

#include "gpu/src/thread/veloraCtxThread.h"

#include <QResource>

#include <thread>

using namespace viewertest;

namespace
{
// Stands for an engine processor: its address keys its context.
struct FakeProcessor
{
    // The value is never read. The member only gives each object an address of its own, so two
    // processors alive at the same time have different keys.
    char tag = 0;
    // The pointer does not lead to a real veloraCtxThread, so it may be compared but not
    // dereferenced. A later FakeProcessor can get the same address, so a key left in the shared
    // manager could turn up as known in another test.
    veloraCtxThread* key() { return reinterpret_cast<veloraCtxThread*>(&tag); }
};
} // namespace

TEST(GpuMainWindow, HasOpenGLSupportCachedWithoutWarnings)
{
    // The capture starts before the first call, so a warning from either the first answer or the
    // repeated one is counted.
    MessageCapture capture;
    EXPECT_TRUE(window().hasOpenGLSupport());
    EXPECT_TRUE(window().hasOpenGLSupport());
    EXPECT_EQ(capture.count(QtWarningMsg), 0) << capture.texts().join("\n").toStdString();
    // The qualified call takes the base class's gpu() and the plain one the window's own; both
    // must refer to the same object.
    EXPECT_EQ(window().veloraWindow::gpu(), &window().gpu());
    EXPECT_EQ(window().gpu().contextManager(), &window().gpuContextManager());
}

TEST(GpuMainWindow, WindowInterfaceOperationsLeaveTheWindowAlone)
{
    KivoGPUMainWindow& w = window();
    const QString title = w.windowTitle();
    const bool visible = w.isVisible();
    // The start values differ from the expected 0, which proves that getMousePos() writes both
    // arguments instead of leaving them alone.
    int x = 7, y = 9;
    w.getMousePos(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    w.run();
    w.close();
    w.showWindow();
    w.hideWindow();
    w.toggleFullscreen();
    w.setWindowTitle(std::string("ignored"));
    w.centerMousePointer();
    w.showMousePointer();
    w.hideMousePointer();
    w.showArrowCursor();
    w.showWaitCursor();
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.isVisible(), visible);
    EXPECT_EQ(w.screenWidth(), 1920);
    EXPECT_EQ(w.screenHeight(), 1200);
    EXPECT_TRUE(QResource(":/icoHistogram").isValid());
    EXPECT_TRUE(QResource(":/icoProfileVertical").isValid());
    // metaObject() reports the most derived class that has its own Q_OBJECT macro, so without the
    // macro this would give the name of a base class.
    EXPECT_STREQ(w.metaObject()->className(), "KivoGPUMainWindow");
}

TEST(GpuMainWindow, DestructionPrintsTheTextureStatistics)
{
    auto second = std::make_unique<KivoGPUMainWindow>(*KivoApplication::get());
    EXPECT_TRUE(second->hasOpenGLSupport());
    // Capturing starts just before the destruction, so the text found below can only come from the
    // window going away.
    testing::internal::CaptureStdout();
    second.reset();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("The texture manager still has 0 textures:"), std::string::npos) << out;
    window().gpuContextManager().useContext(nullptr);
}

// The icons are the process's, not one window's: a second window that goes leaves them to the first.
TEST(GpuMainWindow, SecondWindowGoingLeavesTheIconsRegistered)
{
    {
        // The inner block ends the second window, so its destructor has run before the icons are
        // looked up again.
        KivoGPUMainWindow second(*KivoApplication::get());
        EXPECT_TRUE(QResource(":/icoHistogram").isValid());
    }
    window().gpuContextManager().useContext(nullptr);
    EXPECT_TRUE(QResource(":/icoHistogram").isValid());
    EXPECT_TRUE(QResource(":/icoProfileVertical").isValid());
}

TEST(GpuMainWindow, ViewerWithAnImageGoesBeforeTheDevice)
{
    auto second = std::make_unique<KivoGPUMainWindow>(*KivoApplication::get());
    auto viewer = new KivoViewer(*second, false); // a child of the window
    ASSERT_FALSE(viewer->create().isError());
    // The texture below belongs to the second window's gpu, so that window's main context has to
    // be current before it is created.
    second->gpuContextManager().useContext(nullptr);
    {
        // The block ends the local texture while the second window and its gpu still exist; after
        // second.reset() its reference to the gpu would dangle.
        velora::Texture texture(second->gpu());
        ASSERT_FALSE(
            texture
                .create(8, 8, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
                .isError());
        ASSERT_FALSE(viewer->setImage(texture).isError());
    }
    testing::internal::CaptureStdout();
    second.reset();
    const std::string out = testing::internal::GetCapturedStdout();
    // The viewer and its image went before the device, without touching a freed one.
    EXPECT_NE(out.find("The texture manager still has "), std::string::npos) << out;
    // The shared window's main context is current again for the tests that follow.
    window().gpuContextManager().useContext(nullptr);
}

TEST(ContextManager, SecondCreateChangesNothing)
{
    KivoGPUContextManager& m = window().gpuContextManager();
    const size_t before = m.contextCount();
    EXPECT_FALSE(m.create().isError());
    EXPECT_EQ(m.contextCount(), before);
    EXPECT_EQ(m.context(nullptr), &m.mainContext());
    EXPECT_TRUE(m.mainContext().format().doubleBuffer());
    EXPECT_TRUE(m.mainContext().format().depth());
    EXPECT_TRUE(m.mainContext().format().rgba());
    EXPECT_TRUE(m.mainContext().format().stencil());
    // A core profile would lack the attribute and matrix stacks of the fixed-function pipeline.
    EXPECT_EQ(KivoGPUContext::contextFormat().profile(), QGLFormat::CompatibilityProfile);
}

TEST(ContextManager, RequestTwiceKeepsOneContextAndPrintsOnce)
{
    KivoGPUContextManager& m = window().gpuContextManager();
    FakeProcessor p;
    const size_t before = m.contextCount();
    {
        MessageCapture capture;
        ASSERT_FALSE(m.requestContext(p.key()).isError());
        const QStringList texts = capture.texts();
        // The test stops here on another count, because the checks below index texts[0] to
        // texts[9].
        ASSERT_EQ(texts.size(), 10) << texts.join("\n").toStdString();
        EXPECT_TRUE(texts[0].startsWith("[ CONTEXT ")) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(" thread ")) << texts[0].toStdString();
        EXPECT_EQ(texts[1], "  doubleBuffer = true");
        EXPECT_EQ(texts[2], "  depth = true");
        EXPECT_EQ(texts[3], "  rgba = true");
        // For alpha, accum and directRendering only the label is compared, so either value passes.
        EXPECT_TRUE(texts[4].startsWith("  alpha = "));
        EXPECT_TRUE(texts[5].startsWith("  accum = "));
        EXPECT_EQ(texts[6], "  stencil = true");
        EXPECT_EQ(texts[7], "  stereo = false");
        EXPECT_TRUE(texts[8].startsWith("  directRendering = "));
        EXPECT_EQ(texts[9], "  has overlay = false");
    }
    {
        // A new capture sees only the second request, which must find the existing context and
        // print nothing.
        MessageCapture capture;
        EXPECT_FALSE(m.requestContext(p.key()).isError());
        EXPECT_TRUE(capture.texts().isEmpty());
    }
    EXPECT_EQ(m.contextCount(), before + 1);
    KivoGPUContext* context = m.context(p.key());
    ASSERT_NE(context, nullptr);
    // Sharing with the main context is what lets a texture uploaded in the processor's context be
    // drawn in the main thread.
    EXPECT_EQ(context->shareContext(), &m.mainContext());
    EXPECT_TRUE(context->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_FALSE(context->isVisible());
    EXPECT_FALSE(m.releaseContext(p.key()).isError());
    EXPECT_EQ(m.contextCount(), before);
}

namespace
{
// Hands out processor contexts whose GL context is gone, and counts their deletion.
class BrokenContextManager : public KivoGPUContextManager
{
public:
    BrokenContextManager() : KivoGPUContextManager(window().gpu(), window()) {}
    int deleted = 0;

protected:
    // Lets the base class build a real context and then resets its QGLContext, which makes it
    // invalid. The connection has no receiver object that could end it, so the manager must still
    // exist when the context is destroyed.
    KivoGPUContext* newProcessorContext() override
    {
        KivoGPUContext* context = KivoGPUContextManager::newProcessorContext();
        context->context()->reset();
        QObject::connect(context, &QObject::destroyed, [this]() { ++deleted; });
        return context;
    }
};
} // namespace

TEST(ContextManager, InvalidProcessorContextIsDeletedNotKept)
{
    BrokenContextManager m;
    ASSERT_FALSE(m.create().isError());
    FakeProcessor p;
    ErrorValue e = m.requestContext(p.key());
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "Error during gpu context request.\n  - GPU context creation failed for the context thread.");
    // The count is read straight after the call, so the context has to be deleted inside it; a
    // deferred delete would still be waiting for the event loop.
    EXPECT_EQ(m.deleted, 1);
    EXPECT_EQ(m.context(p.key()), nullptr);
    // The one context left is the main one from create().
    EXPECT_EQ(m.contextCount(), 1u);
    // A second try fails the same way and leaks nothing either.
    EXPECT_TRUE(m.requestContext(p.key()).isError());
    EXPECT_EQ(m.deleted, 2);
    window().gpuContextManager().useContext(nullptr);
}

TEST(ContextManager, LibraryKnowsTheNativeMainContext)
{
    veloraContextManager* base = window().gpu().contextManager();
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->getContext(nullptr), nullptr);
}

TEST(ContextManager, MessagesForUnknownKeys)
{
    KivoGPUContextManager& m = window().gpuContextManager();
    FakeProcessor p;
    ErrorValue e = m.useContext(p.key());
    ASSERT_TRUE(e.isError());
    // Using an unknown key wraps the reason in an outer line, while releasing one returns the bare
    // reason.
    EXPECT_EQ(e.getMsg(), "Error using context.\n  - No context available for the context thread. Called "
                          "KivoContextManager::requestContext before?");
    e = m.releaseContext(p.key());
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(),
              "No context available for the context thread. Called veloraContextManager::requestContext before?");

    // A manager whose create() never ran has no main-thread entry.
    KivoGPUContextManager fresh(window().gpu(), window());
    e = fresh.useContext(nullptr);
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "Error using context.\n  - No context available for the main thread. Called "
                          "KivoContextManager::requestContext before?");
    window().gpuContextManager().useContext(nullptr);
}

TEST(ContextManager, ReleasedKeyCannotBeUsed)
{
    KivoGPUContextManager& m = window().gpuContextManager();
    FakeProcessor p;
    ASSERT_FALSE(m.requestContext(p.key()).isError());
    ASSERT_FALSE(m.releaseContext(p.key()).isError());
    EXPECT_EQ(m.context(p.key()), nullptr);
    ErrorValue e = m.useContext(p.key());
    ASSERT_TRUE(e.isError());
    EXPECT_NE(e.getMsg().find("context thread"), std::string::npos);
    m.useContext(nullptr);
}

TEST(ContextManager, WorkerTextureIsDrawnByTheView)
{
    KivoGPUContextManager& m = window().gpuContextManager();
    FakeProcessor p;
    // The request is made in the main thread because Qt widgets, and the context is one, have to
    // be created there. The worker only makes it current.
    ASSERT_FALSE(m.requestContext(p.key()).isError());

    // The worker makes its own context current and uploads a 4x2 frame: left half red, right half blue.
    std::vector<uint16_t> samples;
    // Gives 2 x 4 x 3 = 24 samples; x = 1 yields 65535, 0, 0 and x = 2 yields 0, 0, 65535.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
        {
            samples.push_back(x < 2 ? 65535 : 0);
            samples.push_back(0);
            samples.push_back(x < 2 ? 0 : 65535);
        }
    velora::Texture texture(window().gpu());
    // Carries the worker's error out to the main thread. It is read only after join(), so it needs
    // no lock.
    std::string workerError;
    std::thread worker(
        [&]()
        {
            ErrorValue e = m.useContext(p.key());
            if (!e.isError())
                e = texture.create(4, 2, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                   GL_CLAMP_TO_EDGE);
            if (!e.isError())
                e = texture.downloadData(samples.data());
            // Waits until the upload is complete, since another context is going to sample the
            // texture.
            glFinish();
            if (e.isError())
                workerError = e.getMsg();
            // A context can be current in only one thread at a time, so the worker gives it up
            // before it ends.
            m.context(p.key())->doneCurrent();
        });
    worker.join();
    ASSERT_EQ(workerError, "");
    ASSERT_TRUE(texture.isValid());

    ShownViewer shown(200, 100);
    ASSERT_FALSE(shown.viewer->setImage(texture).isError());
    // At zoom 20 the 4x2 image covers 80 x 40 pixels around the centre. cx - 20 is then the middle
    // of the red half, cx + 20 the middle of the blue half, and x = 5 lies on the green
    // background.
    shown.viewer->setZoom(20.0f, 20.0f, true);
    shown.view().setBackgroundColor(0.0f, 1.0f, 0.0f);
    const std::vector<uint8_t> rows = readView(shown.view());
    const int w = shown.view().width();
    const int cx = w / 2, cy = shown.view().height() / 2;
    EXPECT_FALSE(shown.view().error().isError()) << shown.view().error().getMsg();
    const uint8_t* left = pixelAt(rows, w, cx - 20, cy);
    const uint8_t* right = pixelAt(rows, w, cx + 20, cy);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[2], 255);
    const uint8_t* outside = pixelAt(rows, w, 5, cy);
    EXPECT_EQ(outside[1], 255);

    // The viewer goes first, then the worker's context. The main context is made current last, so
    // it is the current one when the local texture is destroyed at the end of the test.
    shown.viewer.reset();
    ASSERT_FALSE(m.releaseContext(p.key()).isError());
    m.useContext(nullptr);
}

VIEWER_GL_ENVIRONMENT();
