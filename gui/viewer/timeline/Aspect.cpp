/*
 * Converts between timeline frames and horizontal pixels and holds the visible section. Zoom is
 * stored as frames per pixel, and while the fitted flag is set, a new width, start or frame count
 * recomputes it so that the whole range shows. Offset and zoom are clamped as they are stored; the
 * timeline is then repainted and a signal tells dependent widgets.
 */
#include "gui/viewer/timeline/Aspect.h"

#include "gui/viewer/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kivo
{
namespace Timeline
{
Aspect::Aspect(Timeline* timeline)
    : QObject(nullptr), m_timeline(timeline), m_startFrame(0), m_viewFrameOffset(0), m_frameCount(1000),
      m_framesPerPixel(1.0), m_zoomFitted(true), m_viewWidth(1)
{
}

int Aspect::toInt(double value)
{
    // NaN fails both range comparisons, so it has to be caught first; converting it or an
    // out-of-range double to int is undefined.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

long Aspect::toLong(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^62 keeps the conversion exact and defined
    const double bound = 4611686018427387904.0;
    if (value >= bound)
        return static_cast<long>(bound);
    if (value <= -bound)
        return -static_cast<long>(bound);
    return static_cast<long>(value);
}

void Aspect::repaint()
{
    if (m_timeline)
        m_timeline->update();
}

long Aspect::getViewFramesVisible() const
{
    return toLong(std::ceil(m_viewWidth * m_framesPerPixel));
}

long Aspect::getFrameForHorizontalPos(int x) const
{
    return toLong(std::floor(x * m_framesPerPixel)) + m_startFrame + m_viewFrameOffset;
}

int Aspect::getHorizontalPosForFrame(double frame) const
{
    const double first = static_cast<double>(m_startFrame + m_viewFrameOffset);
    // The 0.5 aims at the middle of the frame. At 0.25 frames per pixel, frame 3 of a view
    // starting at 0 gives 3.5 / 0.25 = 14, inside its pixels 12 to 15.
    int x = toInt(std::ceil((frame - first + 0.5) / m_framesPerPixel));
    if (m_zoomFitted)
        x = std::min(x, m_viewWidth);
    return x;
}

QTime Aspect::getTimeForFrame(long frame, double fps)
{
    const long whole = static_cast<long>(fps);
    if (whole < 1)
        return QTime(0, 0);
    // At 25 fps, frame 90 is 3 seconds with 15 frames left, and 15 / 25 gives 600 ms.
    const long seconds = frame / whole;
    const int hours = static_cast<int>(seconds / 3600);
    const int minutes = static_cast<int>((seconds % 3600) / 60);
    const int secs = static_cast<int>(seconds % 60);
    const int ms = static_cast<int>(static_cast<double>(frame % whole) / fps * 1000.0);
    return QTime(hours, minutes, secs, ms);
}

void Aspect::setViewFrameOffset(long offset)
{
    const long upper = m_frameCount - getViewFramesVisible();
    if (offset > upper)
        offset = upper;
    // The upper limit turns negative when more frames fit than exist, so this check has to come
    // second.
    if (offset < 0)
        offset = 0;
    m_viewFrameOffset = offset;
    repaint();
    emit signalViewChanged();
}

void Aspect::setViewZoom(double framesPerPixel)
{
    m_zoomFitted = false;
    m_framesPerPixel = std::min(framesPerPixel, static_cast<double>(m_frameCount) / m_viewWidth);
    // The visible frame count may have changed, so the offset is clamped again.
    setViewFrameOffset(m_viewFrameOffset);
    repaint();
    emit signalViewChanged();
}

void Aspect::zoomFit()
{
    setViewFrameOffset(0);
    setViewZoom(static_cast<double>(m_frameCount) / m_viewWidth);
    // Set last, because setViewZoom clears the flag.
    m_zoomFitted = true;
}

void Aspect::setFrameCount(long count)
{
    // At least one frame remains, so divisions by the count stay defined.
    m_frameCount = count < 2 ? 1 : count;
    if (m_zoomFitted)
        zoomFit();
    repaint();
}

void Aspect::increaseFrameCount(long count)
{
    setFrameCount(m_frameCount + count);
}

void Aspect::setStartFrame(long frame)
{
    m_startFrame = frame;
    if (m_zoomFitted)
        zoomFit();
    repaint();
}

void Aspect::setViewWidth(int width)
{
    // a collapsed timeline keeps one pixel, so no conversion divides by zero
    m_viewWidth = std::max(width, 1);
    // An unfitted zoom is applied again because its cap depends on the width.
    if (m_zoomFitted)
        zoomFit();
    else
        setViewZoom(m_framesPerPixel);
}
} // namespace Timeline
} // namespace Kivo
