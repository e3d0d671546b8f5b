/*
 * Stateless functions that turn a mode, a frame or a rate into the values the panel hands to the
 * engine.
 */
#include "gui/viewer/timeline/NorvaTimelineTransport.h"

#include <algorithm>

namespace NorvaTimelineTransport
{
const char* modeParameter(int mode)
{
    static const char* const texts[] = {"Record", "LiveView", "Playback", "Playback", "Stop"};
    if (mode < 0 || mode > 4)
        return nullptr;
    return texts[mode];
}

int inputManagerMode(int mode)
{
    static const int modes[] = {1, 2, 2, 0, 3};
    if (mode < 0 || mode > 4)
        return -1;
    return modes[mode];
}

long gotoTarget(long frame, long in, long out, bool ignoreInOutPoints)
{
    if (in < 0 || out < 0 || ignoreInOutPoints)
        return frame;
    // With in 10 and out 20, frame 15 stays, while 5 and 21 both become 10.
    return (in < frame && frame <= out) ? frame : in;
}

long inputFrame(long target, bool hasSequence, long positionOnTimeline, long frameCount)
{
    if (!hasSequence)
        return target;
    const long frame = target - positionOnTimeline;
    // Target 120 on a 50-frame sequence placed at 100 gives 20; target 160 gives 60, which is past
    // 49, so 0.
    if (frame < 0 || frame > frameCount - 1)
        return 0;
    return frame;
}

double frameRate(const QString& text)
{
    bool ok = false;
    const double fps = text.trimmed().toDouble(&ok);
    return ok ? fps : 0.0;
}

int frameRateWait(double fps, qint64 elapsedMs)
{
    if (!(fps > 0.0))
        return 0;
    // At 25 fps after 15 ms this is 40 - 15 = 25. Rates below 1 count as 1.
    return static_cast<int>(1000.0 / std::max(fps, 1.0) - static_cast<double>(elapsedMs));
}
} // namespace NorvaTimelineTransport
