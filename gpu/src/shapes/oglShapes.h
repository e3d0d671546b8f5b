/*
 * Declares a set of static drawing helpers that keep no state of their own and work on the GL
 * context that is current. Calls with a colour argument change the GL current colour, while those
 * without one use it as they find it. They issue their own glBegin and glEnd, so they must not be
 * called between a caller's pair.
 */
#ifndef GPU_SHAPES_OGLSHAPES_H
#define GPU_SHAPES_OGLSHAPES_H

#include "gpu/src/Tuple.h"

// Immediate-mode drawing of simple shapes in window pixels; colours are clamped to [0, 1].
class oglShapes
{
public:
    static Tuple4<float> validateColor(const Tuple4<float>& color);

    static void drawQuad(int x, int y, int w, int h);
    static void drawFlatQuad(int x, int y, int w, int h, const Tuple4<float>& color);
    static void drawShadedQuad(int x, int y, int w, int h, const Tuple4<float>& top, const Tuple4<float>& bottom);
    static void drawRect(int x, int y, int w, int h);
    static void drawFlatRect(int x, int y, int w, int h, const Tuple4<float>& color);
    // The colour is the base tone from which the lighter and darker shades are derived; pressed
    // reverses the shading.
    static void drawButton(int x, int y, int w, int h, const Tuple4<float>& color, bool pressed);
    static void drawCheckMarker(int x, int y, int w, int h);
    static void drawCrossMarker(int x, int y, int w, int h);
    static void drawFlatCheckMarker(int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color);
    static void drawFlatCrossMarker(int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color);
    static void drawURQuarterPie(int x, int y, int r);
    static void drawULQuarterPie(int x, int y, int r);
    static void drawURFlatQuarterPie(int x, int y, int r, const Tuple4<float>& color);
    static void drawULFlatQuarterPie(int x, int y, int r, const Tuple4<float>& color);
    static void drawTriangle(const Tuple2<int>& p1, const Tuple2<int>& p2, const Tuple2<int>& p3);
    static void drawFlatTriangle(const Tuple2<int>& p1, const Tuple2<int>& p2, const Tuple2<int>& p3,
                                 const Tuple4<float>& color);

private:
    static void setColor(const Tuple4<float>& color);
    // Shared body of the two flat marker calls; check selects the tick, otherwise the cross is
    // drawn.
    static void drawMarkerStyled(bool check, int x, int y, int w, int h, float lineWidth, const Tuple4<float>& color);
};

#endif
