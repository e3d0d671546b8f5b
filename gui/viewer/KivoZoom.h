#ifndef GUI_VIEWER_KIVOZOOM_H
#define GUI_VIEWER_KIVOZOOM_H

#include <vector>

// The viewer's zoom arithmetic, free of widgets: the zoom table, fitting and the scroll-bar sums.
namespace KivoZoom
{
// The 28 zoom factors, largest first.
const std::vector<float>& table();
float largest();
float smallest();
float clamp(float zoom);
// First entry strictly smaller (larger) than the zoom; the smallest (largest) entry when none is.
float nextSmaller(float zoom);
float nextLarger(float zoom);

// Zoom that fits the content to the widget; mode 1 fits the height, 2 the width.
// ok is false when nothing is to be done (no image, free mode or an empty widget).
struct Fit
{
    bool ok = false;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
};
Fit fit(int mode, bool keepAspect, int imageWidth, int imageHeight, int contentWidth, int contentHeight,
        int widgetWidth, int widgetHeight);

// Ranges, page steps and visibility of the two scroll bars.
struct ScrollLayout
{
    bool valid = false;
    bool horizontal = false;
    bool vertical = false;
    int hPage = 0;
    int hMaximum = 0;
    int vPage = 0;
    int vMaximum = 0;
};
ScrollLayout scrollLayout(int contentWidth, int contentHeight, int widgetWidth, int widgetHeight, float zoomX,
                          float zoomY, int vBarWidth, int hBarHeight);
} // namespace KivoZoom

#endif
