/*
 * Builds the named frame masks for a perforation count, in micrometres, each kept as a negative
 * and a mirrored positive version. The constructor and setPerfsPerFrame() read the process-wide
 * debug switch, then hand it with the count to setBuiltin(). That refills the list when either
 * value has changed; counts other than 4 leave it empty.
 */
#include "gui/viewer/ProjectorMaskList.h"

#include "gui/viewer/LaserFilmConstants.h"

#include <cstdlib>

namespace
{
bool debugMasksOn = false;
bool debugMasksRead = false;

// The flag is set before the lookup, so the variable is read once per process and later changes to
// it have no effect. The value must parse to exactly 1; unset, 0 or 2 leave the debug masks off.
void readDebugSettingOnce()
{
    if (debugMasksRead)
        return;
    debugMasksRead = true;
    const char* value = std::getenv("DEBUG_PROJECTOR_MASKS");
    if (value && std::atoi(value) == 1)
        debugMasksOn = true;
}

ProjectorMaskRect mirrored(const ProjectorMaskRect& rect, double mirrorWidth)
{
    // The old right edge becomes the new left edge: left 10, width 30 and mirror width 100 give
    // 60, which leaves the same 10 on the right.
    return {rect.top, mirrorWidth - (rect.left + rect.width), rect.width, rect.height};
}

ProjectorMask mask(ProjectorMaskRect outer, ProjectorMaskRect inner)
{
    return {outer, inner, true};
}
} // namespace

ProjectorMaskListEntry::ProjectorMaskListEntry(const std::string& entryName, const ProjectorMask& mask,
                                               double mirrorWidth)
    : name(entryName),
      negativeMask(mask), positiveMask{mirrored(mask.outer, mirrorWidth), mirrored(mask.inner, mirrorWidth), true}
{
}

ProjectorMaskList::ProjectorMaskList(int perfsPerFrame) : m_perfsPerFrame(0), m_debugMasks(false)
{
    readDebugSettingOnce();
    setBuiltin(perfsPerFrame, debugMasksOn);
}

bool ProjectorMaskList::getDebugMasksOn()
{
    readDebugSettingOnce();
    return debugMasksOn;
}

ErrorValue ProjectorMaskList::setPerfsPerFrame(int perfs)
{
    readDebugSettingOnce();
    setBuiltin(perfs, debugMasksOn);
    return ErrorValue();
}

void ProjectorMaskList::setBuiltin(int perfs, bool debug)
{
    if (perfs == m_perfsPerFrame && debug == m_debugMasks)
        return;
    if (perfs == 4)
        setBuiltin4Perf(debug);
    else
        clear();
    // Stored after the rebuild because clear() resets both members; set earlier, they would be
    // lost and the next identical call would rebuild again.
    m_perfsPerFrame = perfs;
    m_debugMasks = debug;
}

void ProjectorMaskList::clear()
{
    m_entries.clear();
    m_perfsPerFrame = 0;
    m_debugMasks = false;
}

void ProjectorMaskList::setBuiltin3Perf(bool)
{
    clear();
}

void ProjectorMaskList::setBuiltin2Perf(bool)
{
    clear();
}

void ProjectorMaskList::setBuiltin4Perf(bool debug)
{
    typedef LaserFilmConstants C;
    clear();
    const double mirror = C::dxLateralPerforationDisplacementMm * 1000;

    // The ratio masks and CS share one vertical centre, here 4203.23 + 15290 / 2 = 11848.23. The
    // inner height is 75% of the outer one, 11467.5, so the inner top lies an eighth lower, at
    // 6114.48.
    m_entries.emplace_back("1 : 1.37", mask({4203.23, 4924.18, 20960, 15290}, {6114.48, 5940.74, 18926.88, 11467.5}),
                           mirror);
    m_entries.emplace_back("1 : 1.66", mask({5538.23, 4924.18, 20960, 12620}, {7115.73, 5940.74, 18926.88, 9465}),
                           mirror);
    m_entries.emplace_back("1 : 1.78", mask({5953.23, 4924.18, 20960, 11790}, {7426.98, 5940.74, 18926.88, 8842.5}),
                           mirror);
    m_entries.emplace_back("1 : 1.85", mask({6183.23, 4924.18, 20960, 11330}, {7599.48, 5940.74, 18926.88, 8497.5}),
                           mirror);
    m_entries.emplace_back("CS", mask({2927.61, 4680.18, 21448, 17841.23}, {5157.76375, 5484.48, 19839.4, 13380.9225}),
                           mirror);

    const ProjectorMaskRect fullap = {1000 * C::dyRefPinCenterTo4PerfFullapTopMm,
                                      1000 * C::dxRefPinCenterToFullapLeftMm, 1000 * C::dxFilmImageWidthFullapMm,
                                      1000 * C::dyFilmImageHeight4PerfFullapMm};
    m_entries.emplace_back("fullap", mask(fullap, fullap), mirror);

    // Debug masks come last, so the entries above keep their indices in either mode.
    if (!debug)
        return;

    const ProjectorMaskRect maxRecOuter = {
        1000 * C::dyLimitOfFilmImageStartPosFromRefPinCenterMm, 1000 * C::dxLimitOfFilmLeftStartPosFromRefPinCenterMm,
        1000 * (C::dxLimitOfFilmRightEndPosFromRefPinCenterMm - C::dxLimitOfFilmLeftStartPosFromRefPinCenterMm),
        1000 * (C::dyLimitOfFilmImageEndPosFromRefPinCenterMm - C::dyLimitOfFilmImageStartPosFromRefPinCenterMm)};
    // Inset by 500 at the left and right, hence 1000 less width. The pitch is in millimetres, so
    // times 4000 gives four pitches in micrometres.
    const ProjectorMaskRect maxRecInner = {1000 * C::dyPerfPitchShortMm * 0.5, maxRecOuter.left + 500,
                                           maxRecOuter.width - 1000, C::dyPerfPitchShortMm * 4000};
    m_entries.emplace_back("MaxRec", mask(maxRecOuter, maxRecInner), mirror);

    const ProjectorMaskRect p2pOuter = {0, 0, 1000 * C::dxLateralPerforationDisplacementMm,
                                        C::dyPerfPitchShortMm * 5000};
    // Half a perforation is cut from each side, so a whole one comes off the width and the height.
    const ProjectorMaskRect p2pInner = {1000 * C::dyPerfHeightMm * 0.5, 1000 * C::dxPerfWidthMm * 0.5,
                                        1000 * (C::dxLateralPerforationDisplacementMm - C::dxPerfWidthMm),
                                        1000 * (5 * C::dyPerfPitchShortMm - C::dyPerfHeightMm)};
    m_entries.emplace_back("P2P", mask(p2pOuter, p2pInner), mirror);
}
