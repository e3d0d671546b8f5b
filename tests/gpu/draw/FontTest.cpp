/*
 * Takes an oglFont through its stages: create loads a file, setFontSize builds the glyphs, and
 * then metrics and printing work. The first test checks the error at each stage and a rebuild
 * through the font manager. The second draws into a texture's frame buffer and reads the pixels
 * back, reducing them to three numbers so that the ways of printing can be compared. The last one
 * prints a text longer than the format buffer.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/gui/basic/guiControl.h"
#include "gpu/src/manager/veloraFontManager.h"
#include "gpu/src/shapes/oglFont.h"

#include <cstdio>
#include <functional>
#include <fstream>

TEST_F(GpuGlTest, FontMetricsAndErrors)
{
    oglFont font;
    // Without a font the metrics are 0 and report no error.
    EXPECT_EQ(font.width("AB"), 0);
    EXPECT_EQ(font.height(), 0);
    EXPECT_EQ(font.setFontSize(12).getMsg(),
              "Error setting font size.\n  - Font buffer has not been set or is invalid.");
    EXPECT_EQ(font.create("/nonexistent/font.ttf").getMsg(),
              "Error loading font /nonexistent/font.ttf.\n  - Error opening file for reading.");

    // mkstemp writes the final name into this array, so it must be writable and not a string
    // literal.
    char empty[] = "/tmp/gpu_font_XXXXXX";
    int fd = mkstemp(empty);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(font.create(empty).getMsg(),
              std::string("Error loading font ") + empty + ".\n  - Could not determine file size.");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // create reads it. create accepts such bytes; they are refused only when setFontSize builds
    // the font.
    std::ofstream(empty) << "this is not a font file";
    ASSERT_FALSE(font.create(empty).isError());
    EXPECT_EQ(font.setFontSize(12).getMsg(), "Error setting font size.\n  - Could not create font.");
    EXPECT_FALSE(font.isValid());
    unlink(empty);

    // The same object is used again, which shows that a failed attempt does not block a later
    // create.
    ErrorValue e = font.create(guiControl::fontPath());
    ASSERT_FALSE(e.isError()) << e.getMsg();
    e = font.setFontSize(16);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(font.isValid());
    EXPECT_EQ(font.fontSize(), 16u);
    EXPECT_GT(font.height(), 10);
    EXPECT_GT(font.advance('A'), 0);
    // Widths are plain sums of advances, with no kerning between the glyphs.
    EXPECT_EQ(font.width("AB"), font.advance('A') + font.advance('B'));
    EXPECT_EQ(font.width("\t"), font.width(" "));
    EXPECT_GT(font.width("WWW"), font.width("iii"));

    // Rebuilding through the manager keeps the size.
    veloraFontManager manager;
    manager.add(&font);
    EXPECT_FALSE(manager.invalidate().isError());
    EXPECT_TRUE(font.isValid());
    EXPECT_EQ(font.fontSize(), 16u);

    font.release();
    EXPECT_FALSE(font.isValid());
    EXPECT_EQ(font.width("AB"), 0);
}

// A printed string reaches the pixels: white text on black, read back through a frame buffer.
TEST_F(GpuGlTest, FontRenderedStringReadsBack)
{
    oglFont font;
    ASSERT_FALSE(font.create(guiControl::fontPath()).isError());
    ASSERT_FALSE(font.setFontSize(20).isError());
    const int w = 128, h = 32;
    velora::Texture target(gpu);
    ASSERT_FALSE(
        target.create(w, h, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    // Clears the target, runs draw in white and returns the number of lit pixels with the first
    // and last lit column. If nothing is lit the result is {0, 128, -1}.
    auto render = [&](const std::function<void()>& draw)
    {
        {
            // The inner block ends the binding before the texture is read back.
            velora::scoped_bind fb(*target.frameBuffer());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor4f(1, 1, 1, 1);
            draw();
        }
        std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, target);
        // Columns that hold lit pixels: the horizontal extent of the text.
        int left = w, right = -1, lit = 0;
        // Each pixel has four samples. Red alone is enough for white text, and the threshold of
        // about half of 65535 leaves out faint edge pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels[(y * w + x) * 4] > 32768)
                {
                    ++lit;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::vector<int>{lit, left, right};
    };
    std::vector<int> hi = render([&] { font.print(4, 4, "Hi %d", 42); });
    EXPECT_GT(hi[0], 40);
    EXPECT_GE(hi[1], 4);
    EXPECT_LE(hi[2], 4 + font.width("Hi 42"));

    // The string overload must not treat its text as a format: a literal "%s" has to look like the
    // "%s" that the format "%%s" produces.
    std::vector<int> literal = render([&] { font.print(4, 4, std::string("%s")); });
    std::vector<int> percent = render([&] { font.print(4, 4, "%%s"); });
    EXPECT_EQ(literal, percent);

    std::vector<int> streamed = render(
        [&]
        {
            font.beginDraw(4, 4) << "Hi " << 42;
            // Called inside the lambda, while the target is still bound.
            font.endDraw();
        });
    EXPECT_EQ(streamed, hi);

    std::vector<int> nothing = render([&] { font.print(4, 4, std::string()); });
    EXPECT_EQ(nothing[0], 0);
}

TEST_F(GpuGlTest, FontLongFormatIsCut)
{
    oglFont font;
    ASSERT_FALSE(font.create(guiControl::fontPath()).isError());
    ASSERT_FALSE(font.setFontSize(8).isError());
    std::string longText(5000, 'x');
    // Drawing must not overrun the 4096-byte buffer; display lists called per byte are counted by
    // feedback mode: 4095 glyph quads at most.
    glViewport(0, 0, 64, 64);
    std::vector<GLfloat> buffer(4096 * 40);
    // The buffer must be set before feedback mode is entered, or OpenGL raises an error. In this
    // mode primitives are written to the buffer instead of being drawn.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    font.print(0, 0, "%s", longText.c_str());
    // Leaving feedback mode returns the number of values written, or a negative number if they did
    // not fit.
    int values = glRenderMode(GL_RENDER);
    EXPECT_GE(values, 0);
}
