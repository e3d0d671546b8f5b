/*
 * Converts the film geometry from millimetres to pixels and draws the frame from the result.
 * updateGeometry() computes positions and scale from the geometry and the current image size, and
 * render() works from those stored values. A new geometry or image therefore has to pass through
 * updateGeometry() before it shows.
 */
#ifndef GUI_VIEWER_KIVOVIEWSFXGEOMETRY_H
#define GUI_VIEWER_KIVOVIEWSFXGEOMETRY_H

#include "gui/viewer/KivoViewSfx.h"
#include "gui/viewer/LaserGeometry.h"
#include "gui/viewer/ProjectorMaskList.h"

#include <boost/thread/mutex.hpp>

#include <vector>

// Shows the image where the laser film recorder puts it on a 35 mm frame: film base,
// perforations, sound track, frame lines and one projector mask.
class KivoViewSfxGeometry : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit KivoViewSfxGeometry(KivoView& view);

    ErrorValue create() override;
    ErrorValue render() override;
    int getContentWidth() override;
    int getContentHeight() override;
    void imageUpdated(velora::Texture& texture) override;

    void setGeometry(LaserGeometry& geometry, bool intermedPositive);
    void updateGeometry();
    void setShowFrameLine(bool show);
    void setShowAudioTrack(bool show);
    void setActiveMaskListIndex(int index);
    std::vector<ProjectorMaskListEntry> getMaskList();

    double pixelsPerMm() const { return m_pixelsPerMm; }
    LaserImagePositions positions() const { return m_positions; }
    int activeMaskListIndex() const { return m_activeMaskListIndex; }

private:
    void renderPerforation(float cx, float cy);
    void renderMask();

    // Not recursive: methods called from render() must not take it again.
    boost::mutex m_lock;
    double m_pixelsPerMm;
    LaserGeometry m_geometry;
    LaserImagePositions m_positions;
    bool m_intermedPositive;
    bool m_showAudioTrack;
    bool m_showFrameLine;
    ProjectorMaskList m_maskList;
    // Index into the mask list; a value outside it means no mask.
    int m_activeMaskListIndex;
};

#endif
