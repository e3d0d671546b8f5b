#ifndef GUI_NODEMATRIX_ZRNODEMATRIXZOOM_H
#define GUI_NODEMATRIX_ZRNODEMATRIXZOOM_H

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

// The zoom model of the node-matrix view as plain arithmetic: the view's transform is only ever a
// scale, never above one scene unit per pixel and never driven below about a tenth.
namespace Zr
{
namespace ZrNodeMatrixZoom
{
constexpr double ZoomInFactor = 1.0 / 0.95;
constexpr double ZoomOutFactor = 0.95;
constexpr double SmallestFactor = 0.1;

// Horizontal and vertical scale factor of the view.
struct Scale
{
    double x = 1.0;
    double y = 1.0;
};

// What one step does to the transform: nothing, multiply both factors, or reset to 1.
struct Step
{
    enum Kind
    {
        None,
        Multiply,
        Reset
    };
    Kind kind = None;
    double factor = 1.0;
};

// Zoom in: only while both factors are below 1; one that would pass 1 on both axes resets instead.
Step zoomIn(const Scale& scale);
// Zoom out: only while both factors exceed the smallest factor.
Step zoomOut(const Scale& scale);
// The scale after the step.
Scale apply(const Scale& scale, const Step& step);
// Wheel steps from an angle delta: degrees = delta / 8, steps = degrees / 15, both toward zero.
// Positive steps zoom in, negative zoom out; a partial notch gives 0.
int wheelSteps(int angleDelta);
// Overview: each axis shrunk so that the far corner of the used matrix fits the widget; never grown.
Scale overview(const QSizeF& widgetSize, const QPointF& outmostPosition);
// Border scrolling for a pointer at pos in an area of the given size: the scroll-bar deltas
// (horizontal, vertical), each -30, 0 or +30.
QPoint borderScroll(const QSize& area, const QPoint& pos);
} // namespace ZrNodeMatrixZoom
} // namespace Zr

#endif
