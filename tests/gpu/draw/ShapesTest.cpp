#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/shapes/oglShapes.h"

#include <functional>
#include <utility>

namespace
{
typedef std::vector<std::pair<int, int>> Points;

// Records the window-space vertices of what the call draws (feedback mode; window coordinates
// equal object coordinates under this projection), per primitive token.
std::vector<std::pair<GLfloat, Points>> feedback(const std::function<void()>& draw)
{
    pixelProjection(256, 256);
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    int count = glRenderMode(GL_RENDER);
    std::vector<std::pair<GLfloat, Points>> out;
    for (int i = 0; i < count;)
    {
        GLfloat token = buffer[i++];
        int n = (token == GL_POLYGON_TOKEN) ? static_cast<int>(buffer[i++]) : (token == GL_POINT_TOKEN) ? 1 : 2;
        Points points;
        for (int k = 0; k < n; ++k, i += 2)
            points.emplace_back(static_cast<int>(buffer[i]), static_cast<int>(buffer[i + 1]));
        out.emplace_back(token == GL_LINE_RESET_TOKEN ? GL_LINE_TOKEN : token, points);
    }
    return out;
}

Points allPoints(const std::vector<std::pair<GLfloat, Points>>& primitives)
{
    Points all;
    for (const auto& p : primitives)
        all.insert(all.end(), p.second.begin(), p.second.end());
    return all;
}
} // namespace

TEST_F(GpuGlTest, ShapesRectangleLoop)
{
    auto loop = feedback([] { oglShapes::drawRect(10, 10, 5, 5); });
    ASSERT_EQ(loop.size(), 4u);
    EXPECT_EQ(allPoints(loop),
              Points({{10, 10}, {10, 16}, {10, 16}, {14, 15}, {14, 15}, {14, 10}, {14, 10}, {10, 10}}));
}

TEST_F(GpuGlTest, ShapesQuarterPies)
{
    auto fan = feedback([] { oglShapes::drawURQuarterPie(0, 0, 2); });
    // Fan (0,2) (2,2) (1,0) (0,0): two triangles sharing the centre.
    ASSERT_EQ(fan.size(), 2u);
    EXPECT_EQ(fan[0].second, Points({{0, 2}, {2, 2}, {1, 0}}));
    EXPECT_EQ(fan[1].second, Points({{0, 2}, {1, 0}, {0, 0}}));

    auto left = feedback([] { oglShapes::drawULQuarterPie(10, 10, 2); });
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].second, Points({{12, 12}, {12, 10}, {11, 10}}));
}

TEST_F(GpuGlTest, ShapesQuadsMarkersAndColours)
{
    auto quad = feedback([] { oglShapes::drawQuad(1, 2, 3, 4); });
    Points corners = allPoints(quad);
    EXPECT_EQ(corners.size(), 6u); // two triangles
    auto check = feedback([] { oglShapes::drawCheckMarker(0, 0, 9, 10); });
    EXPECT_EQ(allPoints(check), Points({{0, 5}, {3, 10}, {3, 10}, {9, 0}}));
    auto cross = feedback([] { oglShapes::drawCrossMarker(0, 0, 4, 4); });
    EXPECT_EQ(allPoints(cross), Points({{0, 0}, {4, 4}, {0, 4}, {4, 0}}));

    Tuple4<float> c = oglShapes::validateColor(Tuple4<float>(1.5f, -0.5f, 0.5f, 2.0f));
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 0.5f);
    EXPECT_EQ(c.w, 1.0f);

    // Markers restore the line width and leave blending and smoothing off.
    glLineWidth(3.0f);
    oglShapes::drawFlatCrossMarker(0, 0, 4, 4, 2.0f, Tuple4<float>(1, 0, 0, 1));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(velora::Gpu::returnError().isError());
}

TEST_F(GpuGlTest, ShapesButtonColoursAreClamped)
{
    velora::Texture target(gpu);
    ASSERT_FALSE(
        target.create(8, 8, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    {
        velora::scoped_bind fb(*target.frameBuffer());
        oglShapes::drawButton(0, 0, 8, 8, Tuple4<float>(0.9f, 0.5f, 0.1f, 1.0f), false);
    }
    std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, target);
    // The frame pixel (0, 0) is the grey border; the inner quad runs from c + 0.1 down to c - 0.1.
    EXPECT_NEAR(pixels[0], 0.3 * 65535, 2);
    const unsigned short* centre = &pixels[(4 * 8 + 4) * 4];
    EXPECT_NEAR(centre[0], 0.9 * 65535, 0.1 * 65535);
    EXPECT_LE(centre[0], 65535);
    // Alpha runs from 1 + 0.1 (clamped to 1) at the top to 0.9 at the bottom.
    EXPECT_GT(centre[3], 0.9 * 65535);
    EXPECT_LT(centre[3], 65535);
    // Object row 2 (the top of the inner quad) is memory row 5: y = 0 is the top of the target.
    EXPECT_GE(pixels[(5 * 8 + 4) * 4 + 3], 0.98 * 65535);
}
