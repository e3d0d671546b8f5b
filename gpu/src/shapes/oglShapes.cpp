/*
 * Draws quads, outlines, markers, quarter pies and triangles with glBegin and glEnd. The Flat
 * variants set the GL current colour through setColor and then call the plain variant, which draws
 * in whatever colour is current. That colour stays set afterwards, so a later plain call inherits
 * it. Colours passed as arguments go through validateColor on their way to GL.
 */
#include "gpu/src/shapes/oglShapes.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace
{
float clamp01(float v)
{
    return std::min(std::max(v, 0.0f), 1.0f);
}

// Height of a circle of radius r at horizontal distance i from its centre, rounded up to a whole
// pixel: r = 5, i = 3 gives 4, and i = 2 gives 4.58, so 5. i must not exceed r, or the root is
// taken of a negative number.
int pieOffset(int r, int i)
{
    float rf = static_cast<float>(r), fi = static_cast<float>(i);
    return static_cast<int>(std::ceil(std::sqrt(rf * rf - fi * fi)));
}
} // namespace

Tuple4<float> oglShapes::validateColor(const Tuple4<float>& c)
{
    return Tuple4<float>(clamp01(c.x), clamp01(c.y), clamp01(c.z), clamp01(c.w));
}

void oglShapes::setColor(const Tuple4<float>& color)
{
    glColor4fv(validateColor(color).ptr());
}

void oglShapes::drawQuad(int x, int y, int w, int h)
{
    glBegin(GL_QUADS);
    glVertex2i(x + w, y);
    glVertex2i(x, y);
    glVertex2i(x, y + h);
    glVertex2i(x + w, y + h);
    glEnd();
}

void oglShapes::drawFlatQuad(int x, int y, int w, int h, const Tuple4<float>& color)
{
    setColor(color);
    drawQuad(x, y, w, h);
}

void oglShapes::drawShadedQuad(int x, int y, int w, int h, const Tuple4<float>& top, const Tuple4<float>& bottom)
{
    // GL stores the current colour with each vertex, so the order of colour and vertex calls
    // matters: the edge at y gets top, the edge at y + h gets bottom, and smooth shading blends
    // between them.
    glBegin(GL_QUADS);
    setColor(top);
    glVertex2i(x + w, y);
    glVertex2i(x, y);
    setColor(bottom);
    glVertex2i(x, y + h);
    glVertex2i(x + w, y + h);
    glEnd();
}

void oglShapes::drawRect(int x, int y, int w, int h)
{
    glBegin(GL_LINE_LOOP);
    glVertex2i(x, y);
    glVertex2i(x, y + h + 1);
    glVertex2i(x + w - 1, y + h);
    glVertex2i(x + w - 1, y);
    glEnd();
}

void oglShapes::drawFlatRect(int x, int y, int w, int h, const Tuple4<float>& color)
{
    setColor(color);
    drawRect(x, y, w, h);
}

void oglShapes::drawButton(int x, int y, int w, int h, const Tuple4<float>& c, bool pressed)
{
    // Three nested layers: a grey border, a bevel inset by one pixel and a face inset by two. The
    // face loses 4 from each dimension, so w and h need to be at least 5 to leave any of it.
    drawFlatQuad(x, y, w, h, Tuple4<float>(0.3f, 0.3f, 0.3f, 1.0f));
    if (!pressed)
    {
        // Lit from above: a component of 0.5 runs from 0.9 to 0.4 in the bevel and from 0.6 to 0.4
        // in the face. Products above 1 are clamped by setColor.
        drawShadedQuad(x + 1, y + 1, w - 2, h - 2, c * 1.8f, c * 0.8f);
        drawShadedQuad(x + 2, y + 2, w - 4, h - 4, c + 0.1f, c - 0.1f);
    }
    else
    {
        // Swapping the light and dark ends makes the button look sunken.
        drawShadedQuad(x + 1, y + 1, w - 2, h - 2, c * 0.8f, c * 1.8f);
        drawShadedQuad(x + 2, y + 2, w - 4, h - 4, c - 0.05f, c + 0.05f);
    }
}

void oglShapes::drawCheckMarker(int x, int y, int w, int h)
{
    // GL_LINES takes vertices in pairs, so the corner of the tick is sent twice. With w = 9 and h
    // = 6 the strokes run (0,3) to (3,6) to (9,0), relative to x and y.
    glBegin(GL_LINES);
    glVertex2i(x, y + h / 2);
    glVertex2i(x + w / 3, y + h);
    glVertex2i(x + w / 3, y + h);
    glVertex2i(x + w, y);
    glEnd();
}

void oglShapes::drawCrossMarker(int x, int y, int w, int h)
{
    glBegin(GL_LINES);
    glVertex2i(x, y);
    glVertex2i(x + w, y + h);
    glVertex2i(x, y + h);
    glVertex2i(x + w, y);
    glEnd();
}

void oglShapes::drawMarkerStyled(bool check, int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color)
{
    GLfloat previous = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &previous);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(lineWidth);
    // Line smoothing writes edge coverage into alpha, so it shows only with blending on. The blend
    // function stays set on return, and blending and smoothing end up off whatever they were
    // before; only the line width is restored.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    setColor(color);
    if (check)
        drawCheckMarker(x, y, w, h);
    else
        drawCrossMarker(x, y, w, h);
    glDisable(GL_BLEND);
    glLineWidth(previous);
    glDisable(GL_LINE_SMOOTH);
}

void oglShapes::drawFlatCheckMarker(int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color)
{
    drawMarkerStyled(true, x, y, w, h, lineWidth, color);
}

void oglShapes::drawFlatCrossMarker(int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color)
{
    drawMarkerStyled(false, x, y, w, h, lineWidth, color);
}

void oglShapes::drawURQuarterPie(int x, int y, int r)
{
    // The fan's centre is the lower left corner of the box. For r = 5 the arc starts at (x + 5, y
    // + 5), passes (x + 3, y + 1) and ends at (x, y).
    glBegin(GL_TRIANGLE_FAN);
    glVertex2i(x, y + r);
    for (int i = r; i >= 0; --i)
        glVertex2i(x + i, y + r - pieOffset(r, i));
    glEnd();
}

void oglShapes::drawULQuarterPie(int x, int y, int r)
{
    // The centre is now the lower right corner, and i counts upwards so that the arc runs from top
    // to left, with the same winding as the right-hand pie.
    glBegin(GL_TRIANGLE_FAN);
    glVertex2i(x + r, y + r);
    for (int i = 0; i <= r; ++i)
        glVertex2i(x + r - i, y + r - pieOffset(r, i));
    glEnd();
}

void oglShapes::drawURFlatQuarterPie(int x, int y, int r, const Tuple4<float>& color)
{
    setColor(color);
    drawURQuarterPie(x, y, r);
}

void oglShapes::drawULFlatQuarterPie(int x, int y, int r, const Tuple4<float>& color)
{
    setColor(color);
    drawULQuarterPie(x, y, r);
}

void oglShapes::drawTriangle(const Tuple2<int>& p1, const Tuple2<int>& p2, const Tuple2<int>& p3)
{
    glBegin(GL_TRIANGLES);
    // The vector call reads two consecutive ints, so ptr() must point at x followed directly by y.
    glVertex2iv(p1.ptr());
    glVertex2iv(p2.ptr());
    glVertex2iv(p3.ptr());
    glEnd();
}

void oglShapes::drawFlatTriangle(const Tuple2<int>& p1, const Tuple2<int>& p2, const Tuple2<int>& p3,
                                 const Tuple4<float>& color)
{
    setColor(color);
    drawTriangle(p1, p2, p3);
}
