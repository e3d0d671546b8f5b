/*
 * Checks textures, frame buffers and pixel buffers against a live OpenGL context. Data goes in
 * through a write mapping or downloadData() and comes back through mapRead(), so a round trip
 * covers both transfer directions. Handles share storage when copied, and several tests depend on
 * that: the OpenGL object lives until the last handle goes, and its destruction is checked through
 * captured output. Bindings are counted and tied to one unit, so a mapping or upload needs the
 * texture to be free of a binding on another unit. Error texts are compared in full where they do
 * not depend on the device.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/buffer/PixelBuffer.h"

namespace
{
const unsigned int RECT = GL_TEXTURE_RECTANGLE_ARB;

// This overload of create() picks the formats from the plane count alone, with 16 bits per
// channel, so the matching sample type is unsigned short.
ErrorValue createRect(velora::Texture& t, int width, int height, int planes)
{
    return t.create(width, height, planes, RECT, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}

// Lets a test pick the channel depth too. Both formats are chosen from the same planes and bits,
// so the layout in client memory fits the stored one.
ErrorValue createWithFormats(velora::Texture& t, int width, int height, int planes, int bits)
{
    veloraTextureInternalFormat in;
    veloraTextureExternalFormat ex;
    in.chooseFormat(planes, bits);
    ex.chooseFormat(planes, bits);
    return t.create(width, height, in, ex, RECT, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}
} // namespace

// Every internal format the format choice can give is accepted by the device as requested.
TEST_F(GpuGlTest, TextureEveryChosenInternalFormatIsCreated)
{
    const int planes[] = {1, 3, 4};
    const int bits[] = {8, 16, 32};
    for (int p : planes)
        for (int b : bits)
        {
            // A new texture is needed in each round because create() refuses a texture that has
            // already been created.
            velora::Texture t(gpu);
            ErrorValue e = createWithFormats(t, 5, 3, p, b);
            EXPECT_FALSE(e.isError()) << p << " planes, " << b << " bits: " << e.getMsg();
            EXPECT_TRUE(t.isValid());
            EXPECT_EQ(t.planes(), p);
            GLint stored = 0;
            // Binds through OpenGL directly, which leaves the texture's own bind bookkeeping
            // alone, and therefore has to reset the binding to 0 by hand.
            glBindTexture(RECT, t.id());
            glGetTexLevelParameteriv(RECT, 0, GL_TEXTURE_INTERNAL_FORMAT, &stored);
            glBindTexture(RECT, 0);
            EXPECT_EQ(stored, t.internalFormat().format());
        }
}

// Odd widths make rows whose byte length is not a multiple of 4: they must not shear.
TEST_F(GpuGlTest, TextureSixteenBitRoundTripsWithOddWidths)
{
    // With 7 pixels of 3 planes a row takes 7 * 3 * 2 = 42 bytes. Under the default alignment of 4
    // OpenGL would step 44 bytes per row, and each row would start 2 bytes further off. Four
    // planes give 8 bytes per pixel and are the unaffected case.
    const int widths[] = {1, 7, 33};
    const int planes[] = {1, 3, 4};
    for (int w : widths)
        for (int p : planes)
        {
            const int h = 5;
            velora::Texture t(gpu);
            ASSERT_FALSE(createRect(t, w, h, p).isError());
            std::vector<unsigned short> data = testSamples(w, h, p, 17u * w + p);

            ErrorValue e = mapWrite(gpu, t, data);
            ASSERT_FALSE(e.isError()) << e.getMsg();
            EXPECT_EQ(mapRead<unsigned short>(gpu, t), data) << "mapping, width " << w << ", planes " << p;

            // Uses other samples than the mapping did, so that data left from the first upload
            // cannot pass for a working direct upload.
            std::vector<unsigned short> other = testSamples(w, h, p, 991u);
            ASSERT_FALSE(t.downloadData(other.data()).isError());
            EXPECT_EQ(mapRead<unsigned short>(gpu, t), other) << "direct upload, width " << w << ", planes " << p;
        }
    // The transfers above need a tighter row alignment for odd widths, and this checks that
    // OpenGL's default of 4 is back afterwards. A changed value would leak into any later pixel
    // transfer in the context.
    GLint unpack = 0, pack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    EXPECT_EQ(unpack, 4);
    EXPECT_EQ(pack, 4);
}

TEST_F(GpuGlTest, TextureFloatRoundTripsWithOddWidths)
{
    for (int p : {3, 4})
    {
        velora::Texture t(gpu);
        ASSERT_FALSE(createWithFormats(t, 9, 4, p, 32).isError());
        // The samples start at 0.5 - 3 = -2.5 and climb well above 1, so a format that clamps to
        // the range 0 to 1 would fail the exact comparison.
        std::vector<float> data = testFloats(9, 4, p, 0.5f);
        ASSERT_FALSE(mapWrite(gpu, t, data).isError());
        EXPECT_EQ(mapRead<float>(gpu, t), data) << p << " planes";
    }

    // One float plane, as chosen (luminance) and as a red float format.
    velora::Texture luminance(gpu);
    ASSERT_FALSE(createWithFormats(luminance, 9, 4, 1, 32).isError());
    std::vector<float> grey = testFloats(9, 4, 1, 1.0f);
    ASSERT_FALSE(mapWrite(gpu, luminance, grey).isError());
    EXPECT_EQ(mapRead<float>(gpu, luminance), grey);

    veloraTextureInternalFormat in;
    veloraTextureExternalFormat ex;
    // Only the internal format is set by hand; the external one is still chosen for one 32-bit
    // plane. The upload goes through downloadData() here, while the luminance texture used a
    // mapping.
    in.chooseCustomFormat(GL_R32F);
    ex.chooseFormat(1, 32);
    velora::Texture red(gpu);
    ASSERT_FALSE(red.create(9, 4, in, ex, RECT, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE).isError());
    std::vector<float> data = testFloats(9, 4, 1, 2.0f);
    ASSERT_FALSE(red.downloadData(data.data()).isError());
    EXPECT_EQ(mapRead<float>(gpu, red), data);
}

TEST_F(GpuGlTest, TextureCreateFailures)
{
    velora::Texture two(gpu);
    EXPECT_EQ(createRect(two, 4, 4, 2).getMsg(),
              "Error creating texture.\n  - Error choosing internal pixel format.\n  - Unhandled color plane count "
              "(color planes: 2, bytes per color: 2)");
    // The requested plane count is recorded before the format choice fails, so planes() says 2
    // although the texture is not valid.
    EXPECT_EQ(two.planes(), 2);
    EXPECT_FALSE(two.isValid());

    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 4, 4, 3).isError());
    // The copy shares the storage of t, so creating through it is refused just as it would be
    // through t itself.
    velora::Texture copy = t;
    EXPECT_EQ(createRect(copy, 4, 4, 3).getMsg(), "Error creating texture.\n  - Texture has already been created.");

    velora::Texture fresh(gpu), fromNothing(gpu);
    // This overload takes its formats from another texture. The other one was never created, so
    // its formats are unknown and creation stops before the 4 x 4 size is recorded.
    EXPECT_EQ(fromNothing.create(4, 4, fresh).getMsg(),
              "Error creating texture.\n  - Error creating texture (0 x 0 Int: Unknown Ext: Unknown Unknown).\n  - "
              "Unknown texture format.");

    // Checks before anything is recorded show the storage's earlier size.
    velora::Texture repeat(gpu);
    EXPECT_EQ(repeat.create(4, 4, 3, RECT, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_CLAMP_TO_EDGE).getMsg(),
              "Error creating texture.\n  - Error creating texture (0 x 0 Int: RGB 16-Bit int Ext: RGB unsigned "
              "short).\n  - GL_TEXTURE_RECTANGLE_ARB and repeated wrapping is not supported on most gfx hardware.");
    // The same wrapping is accepted for GL_TEXTURE_2D, which shows that the refusal above depends
    // on the rectangle target.
    velora::Texture repeat2d(gpu);
    EXPECT_FALSE(repeat2d.create(4, 4, 3, GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT).isError());

    velora::Texture filter(gpu);
    EXPECT_EQ(
        filter.create(4, 4, 1, RECT, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE).getMsg(),
        "Error creating texture.\n  - Error creating texture (0 x 0 Int: 1-Channel 16-Bit int Ext: R unsigned "
        "short).\n  - Unknown filter type.");

    // The limit depends on the device, so the expected text is built from the queried value. One
    // texel more is refused and the limit itself is accepted; the height of 1 keeps the allocation
    // small.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB, &limit);
    velora::Texture tooWide(gpu);
    char expected[256];
    snprintf(expected, sizeof expected,
             "%d is the maximum width or height for a texture this GPU is supporting. Requested %d x %d.", limit,
             limit + 1, 1);
    std::string msg = createRect(tooWide, limit + 1, 1, 1).getMsg();
    EXPECT_NE(msg.find(expected), std::string::npos) << msg;
    velora::Texture atLimit(gpu);
    EXPECT_FALSE(createRect(atLimit, limit, 1, 1).isError());
}

TEST_F(GpuGlTest, TextureAccessorsAndTexts)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createWithFormats(t, 100, 50, 4, 32).isError());
    // 100 * 50 pixels * 4 channels * 4 bytes = 80000.
    EXPECT_EQ(t.sizeInBytes(), 80000u);
    EXPECT_EQ(t.textureTypeStr(), "GL_TEXTURE_RECTANGLE_ARB");
    EXPECT_EQ(t.uniformName(), "uTex" + std::to_string(t.id()));
    EXPECT_EQ(t.debug_str(), "100 x 50 Int: RGBA 32-Bit float Ext: RGBA float");

    veloraTextureInternalFormat in;
    veloraTextureExternalFormat ex;
    in.chooseFormat(4, 32);
    ex.chooseFormat(4, 32);
    velora::Texture cube(gpu);
    ASSERT_FALSE(cube.create(32, 3, in, ex, GL_TEXTURE_3D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
                     .isError());
    // 32 * 32 * 32 texels * 16 bytes = 524288. For a 3D texture the first argument gives all three
    // edges, and the second argument, 3, does not enter as a height.
    EXPECT_EQ(cube.sizeInBytes(), 524288u);
    EXPECT_EQ(cube.textureTypeStr(), "Unknown");

    // Units beyond the table are refused instead of read outside it.
    EXPECT_EQ(t.bind(15).getMsg(),
              "Error binding texture.\n  - Error binding texture.\n  - Texture unit 15 is not supported.");
    t.unbind();
}

TEST_F(GpuGlTest, TextureStorageIsDestroyedOnceWithTheLastHandle)
{
    unsigned int id = 0;
    testing::internal::CaptureStdout();
    {
        velora::Texture never(gpu);
        velora::Texture a(gpu);
        ASSERT_FALSE(createRect(a, 3, 3, 1).isError());
        id = a.id();
        velora::Texture b = a;
        // c starts with empty storage of its own, which the assignment drops. Together with the
        // texture that is never created, this gives two storages that must end without a
        // destruction line.
        velora::Texture c(gpu);
        c = b;
        EXPECT_EQ(a.tex_storage()->refCount(), 3u);
    }
    std::string out = testing::internal::GetCapturedStdout();
    std::string line = "[velora::Gpu] Destroying Texture " + std::to_string(id) + ".\n";
    // Searching again from just behind the first match proves that the line appears exactly once,
    // although three handles went out of scope.
    size_t first = out.find(line);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(line, first + 1), std::string::npos);
    EXPECT_EQ(out.find("Destroying Texture 0"), std::string::npos);
    EXPECT_FALSE(glIsTexture(id));
}

// Rendering through a frame buffer keeps rows in order; mirror 3 turns the image by 180 degrees.
TEST_F(GpuGlTest, TextureRenderIntoFrameBufferAndMirror)
{
    // Width and height differ so that a mix-up of the two would show in the comparison.
    const int w = 5, h = 3;
    velora::Texture source(gpu), target(gpu), turned(gpu);
    ASSERT_FALSE(createRect(source, w, h, 4).isError());
    ASSERT_FALSE(createRect(target, w, h, 4).isError());
    ASSERT_FALSE(createRect(turned, w, h, 4).isError());
    std::vector<unsigned short> data = testSamples(w, h, 4, 5);
    ASSERT_FALSE(source.downloadData(data.data()).isError());
    glColor4f(1, 1, 1, 1);
    // GL_REPLACE takes the texel as it is and ignores the vertex colour, so the rendered samples
    // can be compared exactly with the uploaded ones.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    {
        velora::scoped_bind fb(*target.frameBuffer());
        ASSERT_FALSE(source.render(0, velora::Texture::MirrorNone).isError());
    }
    {
        velora::scoped_bind fb(*turned.frameBuffer());
        ASSERT_FALSE(source.render(0, velora::Texture::MirrorBoth).isError());
    }
    EXPECT_EQ(mapRead<unsigned short>(gpu, target), data);
    std::vector<unsigned short> rotated = mapRead<unsigned short>(gpu, turned);
    // Both axes are reversed, so pixel (0, 0) must equal source pixel (4, 2), which is index 2 * 5
    // + 4 = 14. The channel order within a pixel stays as it was.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(rotated[(y * w + x) * 4 + c], data[((h - 1 - y) * w + (w - 1 - x)) * 4 + c]);

    // copy() makes new storage with an id of its own, unlike copy construction, which shares the
    // storage and the id.
    velora::Texture copied = source.copy();
    EXPECT_EQ(copied.width(), w);
    EXPECT_NE(copied.id(), source.id());
    EXPECT_EQ(mapRead<unsigned short>(gpu, copied), data);
    velora::Texture bigger = source.rescaleLinear(10, 6);
    EXPECT_EQ(bigger.width(), 10);
    EXPECT_EQ(bigger.height(), 6);
}

TEST_F(GpuGlTest, TextureGetPixel)
{
    velora::Texture grey(gpu);
    ASSERT_FALSE(createRect(grey, 3, 2, 1).isError());
    std::vector<unsigned short> samples = {1, 2, 3, 4, 40000, 6};
    ASSERT_FALSE(grey.downloadData(samples.data()).isError());
    // Pixel (1, 1) of a 3 wide image is sample 1 * 3 + 1 = 4, the 40000. That value is too large
    // for a signed 16-bit number, so it also checks the unsigned reading, and the single plane is
    // repeated in all four components.
    Tuple4<int> p = grey.getPixel(1, 1);
    EXPECT_EQ(p.x, 40000);
    EXPECT_EQ(p.y, 40000);
    EXPECT_EQ(p.z, 40000);
    EXPECT_EQ(p.w, 40000);

    velora::Texture rgba(gpu);
    ASSERT_FALSE(createRect(rgba, 2, 2, 4).isError());
    std::vector<unsigned short> pixels = testSamples(2, 2, 4, 3);
    ASSERT_FALSE(rgba.downloadData(pixels.data()).isError());
    // Pixel (1, 0) with four channels starts at sample (0 * 2 + 1) * 4 = 4.
    Tuple4<int> q = rgba.getPixel(1, 0);
    EXPECT_EQ(q.x, pixels[4]);
    EXPECT_EQ(q.y, pixels[5]);
    EXPECT_EQ(q.z, pixels[6]);
    EXPECT_EQ(q.w, pixels[7]);

    velora::Texture floats(gpu);
    ASSERT_FALSE(createWithFormats(floats, 1, 1, 4, 32).isError());
    std::vector<float> value = {0.5f, 0.25f, 1.0f, 1.0f};
    ASSERT_FALSE(floats.downloadData(value.data()).isError());
    // Float texels are converted to int without scaling, so 0.5 and 0.25 become 0 and 1.0 becomes
    // 1, not 65535.
    Tuple4<int> f = floats.getPixel(0, 0);
    EXPECT_EQ(f.x, 0);
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(f.z, 1);
    EXPECT_EQ(f.w, 1);
}

TEST_F(GpuGlTest, TextureMemoryTransferStateAndBindConflicts)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 4, 2, 4).isError());
    void* p = nullptr;
    ASSERT_FALSE(gpu.memoryManager()->map(t, p, veloraMemoryManager::WRITE).isError());
    EXPECT_EQ(t.sizeInBytes(), 64u);
    // A mapping holds one bind on the texture until unmap() releases it, so each map() needs its
    // matching unmap().
    EXPECT_EQ(t.bindCount(), 1u);
    // Filling with one byte value makes each 16-bit sample 0x5A5A whatever the byte order. The 64
    // bytes are 4 * 2 pixels * 4 channels * 2 bytes, or 32 samples.
    memset(p, 0x5A, 64);
    ASSERT_FALSE(gpu.memoryManager()->unmap(t, veloraMemoryManager::WRITE).isError());
    EXPECT_EQ(t.bindCount(), 0u);
    EXPECT_EQ(mapRead<unsigned short>(gpu, t), std::vector<unsigned short>(32, 0x5A5A));
    // The start value of -1 makes sure that the 0 comes from OpenGL. A frame buffer or pack buffer
    // left bound by the read mapping would redirect later draws and reads.
    GLint framebuffer = -1, pack = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING_ARB, &pack);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(pack, 0);

    // Mapping and uploading bind the texture on a unit of their own. While it is held on unit 2
    // both must be refused instead of moving it.
    ASSERT_FALSE(t.bind(2).isError());
    EXPECT_EQ(gpu.memoryManager()->map(t, p, veloraMemoryManager::WRITE).getMsg(),
              "Error mapping memory for WRITE.\n  - Error binding texture.\n  - Property is already bound on a "
              "different unit.");
    std::vector<unsigned short> data(32, 1);
    EXPECT_EQ(t.downloadData(data.data()).getMsg(),
              "Error copying memory to texture (id: " + std::to_string(t.id()) +
                  ").\n  - Error binding texture.\n  - Property is already bound on a different unit.");
    // The unbinding succeeds after the two refused calls, so they have not disturbed the binding
    // on unit 2.
    ASSERT_FALSE(t.unbind().isError());
    EXPECT_FALSE(velora::Gpu::returnError().isError());
}

TEST_F(GpuGlTest, FrameBufferCreateChecksAndReports)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &limit);
    std::vector<velora::Texture> textures;
    // 17 textures are one more than the highest count used below. The pointers are collected after
    // this loop because emplace_back() may move the elements while the vector grows.
    for (int i = 0; i < 17; ++i)
    {
        textures.emplace_back(gpu);
        ASSERT_FALSE(createRect(textures.back(), 4, 4, 4).isError());
    }
    std::vector<velora::Texture*> tooMany;
    // At most 16 attachments are used even if the device offers more. With a device limit of 8 the
    // list gets 9 textures, with 32 it gets 17.
    for (int i = 0; i < std::min(limit, 16) + 1; ++i)
        tooMany.push_back(&textures[i]);
    velora::FrameBuffer fb(gpu);
    char expected[200];
    snprintf(expected, sizeof expected,
             "Error creating framebuffer.\n  - Could not attach %zu textures to framebuffer. The hardware supports "
             "only %u attachments.",
             tooMany.size(), static_cast<unsigned int>(std::min(limit, 16)));
    EXPECT_EQ(fb.create(tooMany).getMsg(), expected);

    velora::Texture invalid(gpu);
    // The index in the message counts from 0, so the second entry is reported as texture 1.
    EXPECT_EQ(fb.create(std::vector<velora::Texture*>{&textures[0], &invalid}).getMsg(),
              "Error creating framebuffer.\n  - Could not assign texture 1. The texture is invalid.");
    EXPECT_EQ(fb.create(std::vector<velora::Texture*>()).getMsg(),
              "Error creating framebuffer.\n  - Could not assign empty texture list.");
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);

    testing::internal::CaptureStdout();
    // The same frame buffer object is used after three refused calls, so a failed create() must
    // leave it ready for another try.
    ASSERT_FALSE(fb.create(std::vector<velora::Texture*>{&textures[0], &textures[1]}).isError());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[velora::FrameBuffer] Created framebuffer " + std::to_string(fb.id()) + " for 2 texture(s) " +
                       std::to_string(textures[0].id()) + ", " + std::to_string(textures[1].id()) + "\n");
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);

    // Drawing one quad of the frame buffer's size covers it exactly, into both attachments.
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    {
        velora::scoped_bind target(fb);
        GLint viewport[4];
        // Binding sets the viewport to the size of the attached textures, which the pixel
        // coordinates of the quad below rely on.
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 4);
        EXPECT_EQ(viewport[3], 4);
        glBegin(GL_QUADS);
        glVertex2i(4, 0);
        glVertex2i(0, 0);
        glVertex2i(0, 4);
        glVertex2i(4, 4);
        glEnd();
    }
    // Green with full alpha is 0, 65535, 0, 65535 in 16-bit channels, repeated for the 4 * 4
    // pixels. Without both attachments enabled as draw buffers the second texture would not
    // receive it.
    std::vector<unsigned short> expectedPixels;
    for (int i = 0; i < 16; ++i)
        expectedPixels.insert(expectedPixels.end(), {0, 65535, 0, 65535});
    EXPECT_EQ(mapRead<unsigned short>(gpu, textures[0]), expectedPixels);
    EXPECT_EQ(mapRead<unsigned short>(gpu, textures[1]), expectedPixels);
}

TEST_F(GpuGlTest, FrameBufferBindingRules)
{
    velora::FrameBuffer never(gpu);
    EXPECT_EQ(never.bind(0).getMsg(),
              "Error binding texture.\n  - Error binding framebuffer.\n  - Frame buffer is invalid.");
    // The failed bind stays recorded (and its unbind fails again), so use a second one.
    EXPECT_EQ(never.unbind().getMsg(),
              "Error unbinding texture.\n  - Error unbinding framebuffer.\n  - Framebuffer is invalid.");
    velora::FrameBuffer never2(gpu);
    try
    {
        // The constructor of the guard throws when the bind fails. An object whose constructor
        // throws is never destroyed, so no unbind follows, and the failure surfaces once as an
        // ErrorValue.
        velora::scoped_bind guard(never2);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Error binding texture.\n  - Error binding framebuffer.\n  - Frame buffer is invalid.");
    }

    velora::Texture a(gpu), b(gpu);
    ASSERT_FALSE(createRect(a, 2, 2, 3).isError());
    ASSERT_FALSE(createRect(b, 2, 2, 3).isError());
    // The frame buffer is kept with the texture and handed out again, so the bind and unbind calls
    // below reach the same object.
    EXPECT_EQ(a.frameBuffer(), a.frameBuffer());
    ASSERT_FALSE(a.frameBuffer()->bind(0).isError());
    ASSERT_FALSE(b.frameBuffer()->bind(0).isError());
    // Releasing the inner frame buffer sets the binding to 0 and does not bring back that of a:
    // nested frame buffer binds are not stacked. The unbind of a must still succeed afterwards.
    ASSERT_FALSE(b.frameBuffer()->unbind().isError());
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0);
    ASSERT_FALSE(a.frameBuffer()->unbind().isError());
}

TEST_F(GpuGlTest, PixelBufferCreation)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 64, 32, 4).isError());
    velora::PixelBuffer* read = t.readPixelBuffer();
    ASSERT_TRUE(read->isValid());
    EXPECT_EQ(t.readPixelBuffer(), read);
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, read->id());
    GLint size = 0;
    glGetBufferParameterivARB(GL_PIXEL_PACK_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
    // 64 * 32 pixels * 4 channels * 2 bytes = 16384, the full size of the texture.
    EXPECT_EQ(size, 16384);
    EXPECT_EQ(read->texture(), t.tex_storage());

    velora::PixelBuffer seven(gpu);
    // The value 7 is not kept: the storage ends up with kind 1 and the unpack target, which OpenGL
    // uses for uploads.
    ASSERT_FALSE(seven.create(&t, static_cast<velora::PixelBuffer::eType>(7)).isError());
    EXPECT_EQ(seven.c_pb_storage()->kind, 1);
    EXPECT_EQ(seven.c_pb_storage()->target, static_cast<unsigned int>(GL_PIXEL_UNPACK_BUFFER_ARB));

    velora::Texture never(gpu);
    velora::PixelBuffer none(gpu);
    // A texture that was never created and a null pointer are refused with the same text, so
    // callers need not tell the two apart.
    EXPECT_EQ(none.create(&never, velora::PixelBuffer::READ).getMsg(),
              "Could not assign texture. The texture is invalid.");
    EXPECT_EQ(none.create(nullptr, velora::PixelBuffer::WRITE).getMsg(),
              "Could not assign texture. The texture is invalid.");
}

// The buffer refers to the shared storage, so it stays sound after the handle that made it is gone.
TEST_F(GpuGlTest, PixelBufferOutlivesTheHandleThatMadeIt)
{
    velora::Texture keeper(gpu);
    std::vector<unsigned short> data = testSamples(3, 3, 3, 8);
    {
        velora::Texture maker(gpu);
        ASSERT_FALSE(createRect(maker, 3, 3, 3).isError());
        // Both buffers are made through the handle that is about to go. The assignment to keeper
        // takes a share in the storage first, so the storage outlives the block and the buffers
        // with it.
        maker.readPixelBuffer();
        maker.writePixelBuffer();
        keeper = maker;
    }
    EXPECT_TRUE(keeper.readPixelBuffer()->isValid());
    EXPECT_EQ(keeper.readPixelBuffer()->texture(), keeper.tex_storage());
    ASSERT_FALSE(mapWrite(gpu, keeper, data).isError());
    EXPECT_EQ(mapRead<unsigned short>(gpu, keeper), data);
}

TEST_F(GpuGlTest, TexturePointGrid)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 4, 2, 1).isError());
    velora::Texture flat(gpu);
    ASSERT_FALSE(
        flat.create(4, 2, 1, GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE).isError());
    // The step is valid here, so the refusal comes from the texture type alone.
    EXPECT_EQ(flat.renderPointGrid(0, 2).getMsg(),
              "Error rendering texture point grid.\n  - Only rectangle texures are currently supported.");
    EXPECT_EQ(t.renderPointGrid(0, 0).getMsg(),
              "Error rendering texture point grid.\n  - Error rendering texture point grid.\n  - Invalid point grid "
              "step 0.");

    // Feedback mode returns the points in window coordinates, which equal object coordinates here.
    pixelProjection(64, 64);
    for (int step : {2, 1})
    {
        GLfloat buffer[64];
        // The buffer has to be registered before feedback mode is entered, otherwise OpenGL
        // reports an invalid operation. In this mode nothing is rasterized.
        glFeedbackBuffer(64, GL_2D, buffer);
        glRenderMode(GL_FEEDBACK);
        ASSERT_FALSE(t.renderPointGrid(0, step).isError());
        // Returning to render mode yields the number of values written. A GL_2D point takes three,
        // its token, x and y, so 6 values are two points, expected at (0, 0) and (2, 0) for both
        // steps.
        int values = glRenderMode(GL_RENDER);
        ASSERT_EQ(values, 6) << "step " << step;
        EXPECT_EQ(buffer[0], GL_POINT_TOKEN);
        EXPECT_EQ(buffer[1], 0.0f);
        EXPECT_EQ(buffer[2], 0.0f);
        EXPECT_EQ(buffer[3], GL_POINT_TOKEN);
        EXPECT_EQ(buffer[4], 2.0f);
        EXPECT_EQ(buffer[5], 0.0f);
    }
}

// Creation and destruction of a pixel buffer are reported with its name.
TEST_F(GpuGlTest, PixelBufferReportsCreationAndDestruction)
{
    velora::Texture t(gpu);
    ASSERT_FALSE(createRect(t, 4, 2, 1).isError());
    unsigned int id = 0;
    testing::internal::CaptureStdout();
    {
        velora::PixelBuffer write(gpu);
        ASSERT_FALSE(write.create(&t, velora::PixelBuffer::WRITE).isError());
        id = write.id();
        // The copy refers to the same OpenGL buffer, so the end of the block may print one
        // destruction line, not two.
        velora::PixelBuffer copy = write;
        EXPECT_EQ(copy.id(), id);
    }
    // Constructed while output is still captured: a pixel buffer without a create() call must
    // print nothing, or the exact comparison below would fail.
    velora::PixelBuffer never(gpu);
    std::string out = testing::internal::GetCapturedStdout();
    char expected[256];
    snprintf(expected, sizeof expected,
             "Created WRITE pixelbuffer %u for texture %u\n[velora::Gpu] Destroying pixelbuffer %u.\n", id, t.id(), id);
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(glIsBufferARB(id));
}
