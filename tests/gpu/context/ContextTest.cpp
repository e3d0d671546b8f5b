/*
 * Tests the device, its context manager and the sharing of textures between OpenGL contexts on
 * different threads, against a real GLX display. The manager keeps contexts by thread object, with
 * null standing for the main thread. The usual path is to request a worker's context on the main
 * thread, use it on the worker's own thread, clear it there, join, and release it on the main
 * thread. Releasing also clears the context current on the calling thread, so tests return to the
 * main context with useContext(nullptr) before further GL work. Pixel data made by ramp and
 * fetched by readBack shows whether sharing worked.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/texture/Texture.h"
#include "gpu/src/thread/veloraCtxThread.h"


#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Serves as the key for a worker context and, when its loop is run, ends that loop itself.
class Worker : public veloraCtxThread
{
public:
    explicit Worker(velora::Gpu& gpu) : veloraCtxThread(gpu) {}
    int tasks = 0;
    void repeatedTask() override
    {
        // Ends the loop from inside on the third call, so a test can expect exactly 3 tasks.
        if (++tasks == 3)
            terminate();
    }
};

// Fills width * height * planes 16-bit values that depend on index and seed. The factor is odd, so
// values repeat only after 65536 elements, and a shifted row or swapped channel shows up. With
// seed 1 the data starts 1, 31154, 62307.
std::vector<unsigned short> ramp(int width, int height, int planes, int seed)
{
    std::vector<unsigned short> data(static_cast<size_t>(width) * height * planes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned short>((i * 2654435761u + seed) & 0xFFFF);
    return data;
}

// Copies a texture of 16-bit channels to client memory by mapping it for reading. A context that
// can see the texture must be current on the calling thread. If mapping fails, the test is marked
// failed and the result is all zeros in full size.
std::vector<unsigned short> readBack(velora::Gpu& gpu, velora::Texture& t)
{
    std::vector<unsigned short> out(t.sizeInBytes() / 2);
    void* p = nullptr;
    ErrorValue e = gpu.memoryManager()->map(t, p, veloraMemoryManager::READ);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    if (!e.isError())
    {
        // The copy must be done before unmap, since p is only good while the texture is mapped.
        memcpy(out.data(), p, t.sizeInBytes());
        e = gpu.memoryManager()->unmap(t, veloraMemoryManager::READ);
        EXPECT_FALSE(e.isError()) << e.getMsg();
    }
    return out;
}

// A context and a 1 x 1 pixel buffer made straight through GLX, as the viewer's toolkit makes them.
struct ForeignContext
{
    GLXContext context = nullptr;
    GLXPbuffer drawable = 0;
};

// The caller owns both the context and the pixel buffer and must destroy them. Without a matching
// configuration the context stays null, which callers check first.
ForeignContext makeForeignContext(Display* dpy)
{
    ForeignContext made;
    int count = 0;
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, 0};
    GLXFBConfig* configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), attributes, &count);
    if (!configs || count < 1)
        return made;
    // The null share argument makes this context start a share group of its own, apart from the
    // fixture's contexts.
    made.context = glXCreateNewContext(dpy, configs[0], GLX_RGBA_TYPE, nullptr, True);
    const int pb[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, 0};
    made.drawable = glXCreatePbuffer(dpy, configs[0], pb);
    XFree(configs);
    return made;
}
} // namespace

// The window is checked before the device context, and neither failure leaves a context manager
// behind.
TEST(GpuDevice, CreateRefusesMissingWindowOrHandle)
{
    velora::Gpu gpu;
    veloraDeviceContext dc;
    ErrorValue e = gpu.create(nullptr, dc, nullptr);
    EXPECT_EQ(e.getMsg(), "Error creating GPU.\n  - Main window is invalid.");
    EXPECT_EQ(gpu.window(), nullptr);
    EXPECT_EQ(gpu.contextManager(), nullptr);

    TestWindow window;
    e = gpu.create(&window, dc, nullptr);
    EXPECT_EQ(e.getMsg(), "Error creating GPU.\n  - Device context is invalid or uninitialized.");
    // The window is stored although create failed, so a non-null window() does not mean the device
    // is ready.
    EXPECT_EQ(gpu.window(), &window);
    EXPECT_EQ(gpu.contextManager(), nullptr);
}

TEST(GpuDevice, TextureManagerStatistic)
{
    // The device is never created here: the texture manager exists from construction on and needs
    // no context for its statistic.
    velora::Gpu gpu;
    testing::internal::CaptureStdout();
    gpu.textureManager()->printStatistic();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The texture manager still has 0 textures:\n");
}

TEST(GpuDevice, ErrorTexts)
{
    const struct
    {
        // A code outside the table is reported in decimal: 0x507 is 5 * 256 + 7 = 1287.
        unsigned int code;
        const char* text;
    } cases[] = {{0x500, "GL_ERROR: Invalid enum"},
                 {0x501, "GL_ERROR: Invalid value"},
                 {0x502, "GL_ERROR: Invalid operation"},
                 {0x503, "GL_ERROR: Stack overflow"},
                 {0x504, "GL_ERROR: Stack underflow"},
                 {0x505, "GL_ERROR: Out of memory"},
                 {0x506, "GL_ERROR: Invalid framebuffer operation"},
                 {0x8031, "GL_ERROR: Table too large"},
                 {0x507, "GL_ERROR: Unknown error 1287"}};
    for (const auto& c : cases)
        EXPECT_EQ(velora::Gpu::errorText(c.code), c.text) << c.code;
}

// Every context of the layer is a compatibility (never core) context drawing into a pbuffer of a
// double-buffered configuration with a depth buffer of at least 24 bits.
TEST_F(GpuGlTest, GpuContextsAreCompatibilityProfileWithDepth)
{
    Worker worker(gpu);
    ASSERT_FALSE(gpu.contextManager()->requestContext(&worker).isError());
    struct Seen
    {
        GLint profile = 0, depth = 0;
        GLboolean doubleBuffered = GL_FALSE;
        std::string version;
        bool fixedFunction = false;
    };
    // Queries whatever context is current on the calling thread, so the same code serves the main
    // thread and the worker thread.
    auto look = []
    {
        Seen s;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &s.profile);
        glGetIntegerv(GL_DEPTH_BITS, &s.depth);
        glGetBooleanv(GL_DOUBLEBUFFER, &s.doubleBuffered);
        s.version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        glMatrixMode(GL_MODELVIEW); // fixed-function state exists only outside core profiles
        // Reading the error also clears it, so a failure here does not leak into later checks.
        s.fixedFunction = !velora::Gpu::returnError().isError();
        return s;
    };
    // If the worker cannot use its context, other keeps its zero defaults and the profile check
    // below fails for it.
    Seen main = look(), other;
    std::thread t(
        [&]
        {
            if (!gpu.contextManager()->useContext(&worker).isError())
                other = look();
            // A GLX context can be current on only one thread at a time, so it is cleared before
            // this thread ends and the main thread releases it.
            glXMakeContextCurrent(glXGetCurrentDisplay(), 0, 0, nullptr);
        });
    t.join();
    for (const Seen& s : {main, other})
    {
        EXPECT_NE(s.profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0) << s.version;
        EXPECT_EQ(s.profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << s.version;
        EXPECT_GE(s.depth, 24);
        EXPECT_TRUE(s.doubleBuffered);
        EXPECT_TRUE(s.fixedFunction);
    }
    ASSERT_FALSE(gpu.contextManager()->releaseContext(&worker).isError());
    // The release above cleared the current context of this thread; later GL calls need the main
    // one again.
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
}

TEST_F(GpuGlTest, GpuErrorStateIsReadAndCleared)
{
    EXPECT_FALSE(velora::Gpu::returnError().isError());
    glBindTexture(0x1234, 0);   // GL_INVALID_ENUM
    glGenTextures(-1, nullptr); // GL_INVALID_VALUE
    ErrorValue e = velora::Gpu::returnError();
    // Mesa records only the first error until it is read.
    ASSERT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "GL_ERROR: Invalid enum");
    EXPECT_FALSE(velora::Gpu::returnError().isError());

    glGenTextures(-1, nullptr);
    // Throwing consumes the error as well, so the second call finds nothing to throw.
    EXPECT_THROW(velora::Gpu::throwError(), ErrorValue);
    EXPECT_NO_THROW(velora::Gpu::throwError());
}

TEST_F(GpuGlTest, GpuDefaultManagerAndContextRequests)
{
    veloraContextManager* manager = gpu.contextManager();
    ASSERT_NE(manager, nullptr);
    // A null thread object asks for the main thread's context, which the fixture has already made
    // current.
    void* main = manager->getContext(nullptr);
    EXPECT_NE(main, nullptr);
    EXPECT_EQ(glXGetCurrentContext(), main);

    Worker worker(gpu);
    // Neither using nor releasing creates a context on demand; both fail until requestContext was
    // called for this worker.
    ErrorValue e = manager->useContext(&worker);
    EXPECT_EQ(e.getMsg(), "Error using context.\n  - No context available for the context thread. Called "
                          "veloraContextManager::requestContext before?");
    EXPECT_EQ(manager->releaseContext(&worker).getMsg(),
              "Error releasing context.\n  - No context available for the context thread. Called "
              "veloraContextManager::requestContext before?");

    ASSERT_FALSE(manager->requestContext(&worker).isError());
    void* first = manager->getContext(&worker);
    // A repeated request keeps the existing context instead of replacing it, so handles obtained
    // earlier stay valid.
    ASSERT_FALSE(manager->requestContext(&worker).isError());
    EXPECT_EQ(manager->getContext(&worker), first);
    EXPECT_NE(first, main);

    // Releasing on this thread clears whatever is current here.
    ASSERT_FALSE(manager->releaseContext(&worker).isError());
    EXPECT_EQ(manager->getContext(&worker), nullptr);
    // After a release the same worker may request again.
    ASSERT_FALSE(manager->requestContext(&worker).isError());
    EXPECT_NE(manager->getContext(&worker), nullptr);
    ASSERT_FALSE(manager->releaseContext(&worker).isError());
}

TEST_F(GpuGlTest, GpuUseContextBeforeCreate)
{
    // This device was never given a window or device context, so even the main context cannot be
    // made.
    velora::Gpu bare;
    veloraContextManager manager(bare);
    EXPECT_EQ(manager.useContext(nullptr).getMsg(), "Error using context.\n  - Device context is invalid.");
}

TEST_F(GpuGlTest, GpuWorkerContextsShareObjectsBothWays)
{
    // A row takes 222 bytes, which is not a multiple of 4, the default row alignment of OpenGL.
    // Transfers that assumed padded rows would shift the data.
    const int width = 37, height = 5; // odd width: rows of 37 * 6 bytes
    velora::Texture made(gpu);
    ASSERT_FALSE(made.create(width, height, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                             GL_CLAMP_TO_EDGE)
                     .isError());
    std::vector<unsigned short> mainData = ramp(width, height, 3, 1);
    ASSERT_FALSE(made.downloadData(mainData.data()).isError());
    // Completes the upload before other contexts read the texture; commands of different contexts
    // have no order among themselves.
    glFinish();

    // Two workers with their own contexts: each reads the main thread's texture and uploads
    // into a texture of its own, which the main context reads afterwards.
    const int workers = 2;
    std::vector<Worker*> keys;
    std::vector<velora::Texture> own;
    std::vector<std::vector<unsigned short>> seen(workers), uploaded(workers);
    for (int w = 0; w < workers; ++w)
    {
        // The manager identifies a context by the worker's address, so the workers are held by
        // pointer and keep their addresses while the vector grows.
        keys.push_back(new Worker(gpu));
        ASSERT_FALSE(gpu.contextManager()->requestContext(keys.back()).isError());
        own.emplace_back(gpu);
        // Seeds 100 and 101 give each worker its own data, so mixed-up textures would be noticed.
        uploaded[w] = ramp(width, height, 3, 100 + w);
    }
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(
            [&, w]
            {
                // Failures are counted rather than asserted, because a fatal assertion only leaves
                // the function it stands in; the main thread asserts after joining.
                if (gpu.contextManager()->useContext(keys[w]).isError())
                {
                    ++failures;
                    return;
                }
                velora::Texture shared = made;
                {
                    // Both workers map the same texture, so the device mutex lets one at a time do
                    // so.
                    boost::mutex::scoped_lock lock(velora::Gpu::mutex());
                    seen[w] = readBack(gpu, shared);
                }
                // If create fails, the upload is skipped and the worker still counts one failure.
                if (own[w]
                        .create(width, height, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                GL_CLAMP_TO_EDGE)
                        .isError() ||
                    own[w].downloadData(uploaded[w].data()).isError())
                    ++failures;
                // The main context reads this texture after the join, so the upload must have
                // finished by then.
                glFinish();
                glXMakeContextCurrent(glXGetCurrentDisplay(), 0, 0, nullptr);
            });
    for (std::thread& t : threads)
        t.join();
    ASSERT_EQ(failures.load(), 0);
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
    for (int w = 0; w < workers; ++w)
    {
        EXPECT_EQ(seen[w], mainData) << "worker " << w;
        EXPECT_EQ(readBack(gpu, own[w]), uploaded[w]) << "worker " << w;
    }
    // Destroys the workers' textures while the main context, which shares them, is still current.
    own.clear();
    for (Worker* k : keys)
    {
        gpu.contextManager()->releaseContext(k);
        delete k;
    }
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
}

// Follows a context through a thread's life: initialize obtains it, run works in it and gives it
// up at the end.
TEST_F(GpuGlTest, GpuCtxThreadRunsItsLoopInItsContext)
{
    Worker worker(gpu);
    worker.initialize();
    ASSERT_NE(gpu.contextManager()->getContext(&worker), nullptr);
    void* current = nullptr;
    std::thread t(
        [&]
        {
            struct Probe : Worker
            {
                using Worker::Worker;
            };
            worker.run();
            // Read on the worker's own thread, since the current context is a per-thread state.
            current = glXGetCurrentContext();
        });
    t.join();
    EXPECT_EQ(worker.tasks, 3);
    EXPECT_EQ(current, nullptr); // released at the end of run
    EXPECT_EQ(gpu.contextManager()->getContext(&worker), nullptr);

    Worker stopped(gpu);
    stopped.terminate();
    // Termination requested before the start must hold, so the loop body never runs. The qualified
    // call picks the plain thread loop, as this worker has no context from initialize.
    stopped.veloraThread::run();
    EXPECT_EQ(stopped.tasks, 0);
}

TEST_F(GpuGlTest, GpuSharesWithAForeignGlxContext)
{
    // A context made outside the library, as the viewer's toolkit would make it.
    Display* dpy = glXGetCurrentDisplay();
    const ForeignContext glx = makeForeignContext(dpy);
    ASSERT_NE(glx.context, nullptr);
    GLXContext foreign = glx.context;
    GLXPbuffer drawable = glx.drawable;

    ASSERT_TRUE(glXMakeContextCurrent(dpy, drawable, drawable, foreign));
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char texel[4] = {10, 20, 30, 40};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glFinish();

    // Wraps the foreign handle only to name it as the share partner for the new context.
    veloraRenderingContext outer;
    outer.set(foreign);
    veloraDeviceContext dc;
    dc.setDisplay(dpy);
    veloraRenderingContext mine;
    ASSERT_FALSE(mine.create(dc, outer).isError());
    ASSERT_FALSE(mine.makeCurrent().isError());
    // The texture was made in the foreign context, so its name is known here only if both contexts
    // share objects.
    EXPECT_TRUE(glIsTexture(name));
    unsigned char back[4] = {0, 0, 0, 0};
    glBindTexture(GL_TEXTURE_2D, name);
    // Compares content too, as a matching name alone would not prove that the pixels are shared.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(memcmp(back, texel, 4), 0);
    ASSERT_FALSE(mine.release().isError());

    glXDestroyContext(dpy, foreign);
    glXDestroyPbuffer(dpy, drawable);
}

// The viewer's toolkit makes the main context; the manager adopts it and every worker context
// shares with it. The adopted context survives its release.
TEST_F(GpuGlTest, GpuManagerAdoptsAForeignMainContext)
{
    Display* dpy = glXGetCurrentDisplay();
    const ForeignContext glx = makeForeignContext(dpy);
    ASSERT_NE(glx.context, nullptr);
    GLXContext foreign = glx.context;
    GLXPbuffer drawable = glx.drawable;

    velora::Gpu device;
    veloraContextManager manager(device);
    veloraRenderingContext empty;
    // An empty rendering context is refused and leaves the manager free to adopt a valid one next.
    EXPECT_EQ(manager.adoptMainContext(empty).getMsg(),
              "Error adopting context.\n  - Main rendering context is invalid.");
    veloraRenderingContext outer;
    outer.adopt(foreign, dpy, drawable);
    ASSERT_FALSE(manager.adoptMainContext(outer).isError());
    // Adopting twice is refused even for the same context, so adoption has to happen once, before
    // the main context is first used.
    EXPECT_EQ(manager.adoptMainContext(outer).getMsg(),
              "Error adopting context.\n  - The main thread already has a context.");

    veloraDeviceContext dc;
    dc.set(reinterpret_cast<void*>(xwindow));
    TestWindow owner;
    // Passing the manager makes the device use it, and the adopted context stays the main one
    // instead of a newly made one.
    ASSERT_FALSE(device.create(&owner, dc, &manager).isError());
    EXPECT_EQ(device.contextManager(), &manager);
    EXPECT_EQ(manager.getContext(nullptr), static_cast<void*>(foreign));

    ASSERT_FALSE(manager.useContext(nullptr).isError());
    EXPECT_EQ(glXGetCurrentContext(), foreign);
    const int width = 13, height = 3;
    std::vector<unsigned short> data = ramp(width, height, 1, 7);
    std::vector<unsigned short> seen;
    {
        // The texture and the worker live in this block so that both are gone before the adopted
        // context is released below.
        velora::Texture made(device);
        ASSERT_FALSE(made.create(width, height, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                 GL_CLAMP_TO_EDGE)
                         .isError());
        ASSERT_FALSE(made.downloadData(data.data()).isError());
        glFinish();

        Worker worker(device);
        ASSERT_FALSE(manager.requestContext(&worker).isError());
        bool used = false;
        std::thread t(
            [&]
            {
                // A plain bool is enough, because the main thread reads it only after join.
                used = !manager.useContext(&worker).isError();
                if (used)
                {
                    velora::Texture shared = made;
                    seen = readBack(device, shared);
                    glFinish();
                }
                glXMakeContextCurrent(dpy, 0, 0, nullptr);
            });
        t.join();
        ASSERT_TRUE(used);
        ASSERT_FALSE(manager.releaseContext(&worker).isError());
        // Makes the adopted context current again, so the texture is destroyed at the end of the
        // block with a context present.
        ASSERT_FALSE(manager.useContext(nullptr).isError());
    }
    EXPECT_EQ(seen, data);

    // Releasing the adopted context only clears it from this thread; it stays usable.
    ASSERT_FALSE(manager.releaseContext(nullptr).isError());
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    // Making the context current again succeeds only if the manager did not destroy it; the test
    // still owns it and destroys it below.
    EXPECT_TRUE(glXMakeContextCurrent(dpy, drawable, drawable, foreign));
    glXMakeContextCurrent(dpy, 0, 0, nullptr);
    glXDestroyContext(dpy, foreign);
    glXDestroyPbuffer(dpy, drawable);
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
}

// A worker renders, in its own context, a texture of the main context into a texture of its own
// through that texture's frame buffer; the main context reads the result.
TEST_F(GpuGlTest, GpuWorkerRendersSharedTextures)
{
    const int width = 5, height = 3;
    velora::Texture source(gpu);
    ASSERT_FALSE(source
                     .create(width, height, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                             GL_CLAMP_TO_EDGE)
                     .isError());
    std::vector<unsigned short> data = ramp(width, height, 4, 3);
    ASSERT_FALSE(source.downloadData(data.data()).isError());
    glFinish();

    Worker worker(gpu);
    ASSERT_FALSE(gpu.contextManager()->requestContext(&worker).isError());
    velora::Texture target(gpu);
    std::string failure;
    std::thread t(
        [&]
        {
            ErrorValue e = gpu.contextManager()->useContext(&worker);
            // The target is created in the worker's context, since frame buffer objects, unlike
            // textures, are not shared between contexts.
            if (!e.isError())
                e = target.create(width, height, source);
            if (!e.isError())
            {
                // An exception that leaves a thread function ends the whole program, so a failed
                // bind is turned into an error value and reported after the join.
                try
                {
                    velora::scoped_bind fb(*target.frameBuffer());
                    // White leaves the texels unchanged when texturing multiplies them by the
                    // current colour, the fixed-function default.
                    glColor4f(1, 1, 1, 1);
                    // For 5 x 3 pixels, texel (0, 0) must arrive at pixel (4, 2), whose channels
                    // start at element (2 * 5 + 4) * 4 = 56 of the readback.
                    e = source.render(0, velora::Texture::MirrorBoth);
                }
                catch (ErrorValue& thrown)
                {
                    e = thrown;
                }
            }
            failure = e.getMsg();
            glFinish();
            glXMakeContextCurrent(glXGetCurrentDisplay(), 0, 0, nullptr);
        });
    t.join();
    ASSERT_EQ(failure, "");
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
    std::vector<unsigned short> back = readBack(gpu, target);
    // Mirrored both ways: texel (x, y) lands on pixel (width-1-x, height-1-y).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(back[((height - 1 - y) * width + (width - 1 - x)) * 4 + c], data[(y * width + x) * 4 + c])
                    << x << "," << y << " channel " << c;
    ASSERT_FALSE(gpu.contextManager()->releaseContext(&worker).isError());
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
}

// The device never destroys a manager it was given: the owner still holds its contexts afterwards.
TEST_F(GpuGlTest, GpuDestructionLeavesAGivenManager)
{
    veloraDeviceContext dc;
    dc.set(reinterpret_cast<void*>(xwindow));
    TestWindow owner;
    // Device and manager are on the heap so that the device can be deleted first, although the
    // manager was built with a reference to it.
    velora::Gpu* device = new velora::Gpu;
    veloraContextManager* manager = new veloraContextManager(*device);
    ASSERT_FALSE(device->create(&owner, dc, manager).isError());
    void* main = manager->getContext(nullptr);
    ASSERT_NE(main, nullptr);
    delete device;
    EXPECT_EQ(manager->getContext(nullptr), main);
    // The manager must still be able to release its context without the device.
    EXPECT_FALSE(manager->releaseContext(nullptr).isError());
    EXPECT_EQ(manager->getContext(nullptr), nullptr);
    delete manager;
    ASSERT_FALSE(gpu.contextManager()->useContext(nullptr).isError());
}
