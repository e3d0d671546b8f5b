#ifndef GUI_VIEWER_TIMELINE_NORVATIMELINETRANSPORT_H
#define GUI_VIEWER_TIMELINE_NORVATIMELINETRANSPORT_H

#include <QString>

// The camera timeline's transport rules, free of widgets and engine.
namespace NorvaTimelineTransport
{
// The root nodes' "mode" parameter text of a transport mode ("Record", "LiveView", "Playback",
// "Playback", "Stop"); null for an unknown mode.
const char* modeParameter(int mode);
// The input manager's mode number of a transport mode; -1 for an unknown mode.
int inputManagerMode(int mode);
// The frame that gotoPosition renders: with both points set (and not ignored) a frame outside
// (in, out] goes to the in point.
long gotoTarget(long frame, long in, long out, bool ignoreInOutPoints);
// The frame one input receives for a timeline target; never negative, never past its last frame.
long inputFrame(long target, bool hasSequence, long positionOnTimeline, long frameCount);
// The frame-rate box's text as a number; text that is no number gives 0.
double frameRate(const QString& text);
// Milliseconds still to wait before the next frame at that rate after elapsed ms; 0 without a limit.
int frameRateWait(double fps, qint64 elapsedMs);
} // namespace NorvaTimelineTransport

#endif
