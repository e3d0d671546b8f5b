#ifndef GUI_VIEWER_PROJECTORMASKLIST_H
#define GUI_VIEWER_PROJECTORMASKLIST_H

#include "foundation/ErrorValue.h"

#include <string>
#include <vector>

// One rectangle of a projector mask in micrometres from the reference-pin centre.
struct ProjectorMaskRect
{
    double top;
    double left;
    double width;
    double height;
};

// The part of an exposed frame a projector shows for one aspect ratio: an outer and an inner rectangle.
struct ProjectorMask
{
    ProjectorMaskRect outer;
    ProjectorMaskRect inner;
    bool flag;
};

class ProjectorMaskListEntry
{
public:
    // The positive mask is the negative one mirrored across the film at the given width.
    ProjectorMaskListEntry(const std::string& name, const ProjectorMask& mask, double mirrorWidth);

    std::string name;
    ProjectorMask negativeMask;
    ProjectorMask positiveMask;
};

// The built-in projector masks for one perforation count (only 4-perf frames have any).
class ProjectorMaskList
{
public:
    explicit ProjectorMaskList(int perfsPerFrame);

    ErrorValue setPerfsPerFrame(int perfs);
    void setBuiltin(int perfs, bool debug);
    void setBuiltin4Perf(bool debug);
    void setBuiltin3Perf(bool debug);
    void setBuiltin2Perf(bool debug);
    void clear();

    static bool getDebugMasksOn();

    std::vector<ProjectorMaskListEntry> entries() const { return m_entries; }
    int perfsPerFrame() const { return m_perfsPerFrame; }
    bool debugMasks() const { return m_debugMasks; }

private:
    std::vector<ProjectorMaskListEntry> m_entries;
    int m_perfsPerFrame;
    bool m_debugMasks;
};

#endif
