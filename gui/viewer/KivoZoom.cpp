/*
 * Computes zoom steps, fitting zooms and scroll bar ranges from plain numbers, without keeping any
 * state but one constant table. The table supplies both the steps and the limits for clamp().
 * fit() does not clamp its result, so its caller has to; scrollLayout() takes the final zoom and
 * turns it into page steps and maxima.
 */
#include "gui/viewer/KivoZoom.h"

#include <algorithm>
#include <cmath>

namespace KivoZoom
{
const std::vector<float>& table()
{
    // Must stay sorted from largest to smallest: the ends serve as limits, and the searches return
    // the first match.
    static const std::vector<float> factors = {
        60.0f, 50.0f, 40.0f, 30.0f, 22.0f,  18.0f, 14.0f,  12.0f, 10.0f,  8.0f,  7.0f,   6.0f, 5.0f,   4.0f,
        3.0f,  2.0f,  1.5f,  1.0f,  0.875f, 0.75f, 0.675f, 0.5f,  0.375f, 0.25f, 0.225f, 0.2f, 0.175f, 0.15f};
    return factors;
}

float largest()
{
    return table().front();
}

float smallest()
{
    return table().back();
}

float clamp(float zoom)
{
    return std::max(std::min(zoom, largest()), smallest());
}

// The zoom need not be in the table: 0.9 steps down to 0.875 and up to 1.0, while 0.15 stays at
// 0.15.
float nextSmaller(float zoom)
{
    for (float f : table())
        if (f < zoom)
            return f;
    return smallest();
}

float nextLarger(float zoom)
{
    const std::vector<float>& t = table();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (*it > zoom)
            return *it;
    return largest();
}

Fit fit(int mode, bool keepAspect, int imageWidth, int imageHeight, int contentWidth, int contentHeight,
        int widgetWidth, int widgetHeight)
{
    Fit result;
    // An image of at most 1 x 1 counts as none; the content size is checked because it is divided
    // by below.
    if ((imageWidth <= 1 && imageHeight <= 1) || mode == 0 || contentWidth <= 0 || contentHeight <= 0)
        return result;
    const float cw = static_cast<float>(contentWidth);
    const float ch = static_cast<float>(contentHeight);
    const float W = static_cast<float>(widgetWidth);
    const float H = static_cast<float>(widgetHeight);
    float zx = 0.0f, zy = 0.0f;
    if (mode == 2)
    {
        if (widgetWidth == 0)
            return result;
        zx = W / cw;
        zy = keepAspect ? zx : H / ch;
        // The height overflows, so the width is fitted again with 12 pixels less. Content of 2000
        // x 1800 in a 1000 x 800 widget first gets 0.5, needs 900 rows, and ends at 988 / 2000 =
        // 0.494.
        if (std::ceil(ch * zy) > H)
        {
            zx = (W - 12.0f) / cw;
            if (keepAspect)
                zy = zx;
        }
    }
    else if (mode == 1)
    {
        if (widgetHeight == 0)
            return result;
        zy = H / ch;
        zx = keepAspect ? zy : W / cw;
        if (std::ceil(cw * zx) > W)
        {
            zy = (H - 12.0f) / ch;
            if (keepAspect)
                zx = zy;
        }
    }
    else
        return result;
    result.ok = true;
    result.zoomX = zx;
    result.zoomY = zy;
    return result;
}

ScrollLayout scrollLayout(int contentWidth, int contentHeight, int widgetWidth, int widgetHeight, float zoomX,
                          float zoomY, int vBarWidth, int hBarHeight)
{
    ScrollLayout l;
    if (zoomX == 0.0f || zoomY == 0.0f)
        return l;
    l.valid = true;
    const int needW = static_cast<int>(contentWidth * zoomX);
    const int needH = static_cast<int>(contentHeight * zoomY);
    l.vertical = widgetHeight < needH;
    // One bar can force the other: content of 1000 x 1000 at zoom 1 in a 1000 x 900 widget needs
    // the vertical bar, and if that is 15 wide, only 985 columns remain, so the horizontal one
    // appears too.
    l.horizontal = widgetWidth < needW || (l.vertical && widgetWidth - vBarWidth < needW);
    if (l.horizontal && widgetHeight - hBarHeight < needH)
        l.vertical = true;
    if (l.horizontal)
    {
        const int avail = l.vertical ? widgetWidth - vBarWidth : widgetWidth;
        const int visible = static_cast<int>(std::floor(avail / zoomX));
        l.hPage = visible;
        // The page is in content pixels, so at the maximum position the last column is just
        // visible: 1000 - 985 = 15.
        l.hMaximum = contentWidth - visible;
    }
    if (l.vertical)
    {
        const int avail = l.horizontal ? widgetHeight - hBarHeight : widgetHeight;
        const int visible = static_cast<int>(std::floor(avail / zoomY));
        l.vPage = visible;
        l.vMaximum = contentHeight - visible;
    }
    return l;
}
} // namespace KivoZoom
