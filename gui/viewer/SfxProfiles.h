#ifndef GUI_VIEWER_SFXPROFILES_H
#define GUI_VIEWER_SFXPROFILES_H

#include "gui/viewer/KivoViewSfx.h"

#include <memory>

class KivoViewer;

namespace Kivo
{
namespace Viewer
{
class SfxProfileDisplay;

// Row and column profiles in bands along the top and the left of the view.
class SfxProfiles : public KivoViewSfx
{
    Q_OBJECT

public:
    enum profileType
    {
        Horizontal = 0,
        Vertical = 1
    };

    explicit SfxProfiles(KivoView& view);
    ~SfxProfiles() override;

    ErrorValue create() override;
    ErrorValue render() override;
    int getContentWidth() override;
    int getContentHeight() override;
    void eventMousePress(QMouseEvent* event) override;
    void eventMouseMove(QMouseEvent* event) override;
    void eventMouseRelease(QMouseEvent* event) override;

    void enableProfiles(profileType type, bool on);
    bool profileEnabled(profileType type) const { return type == Horizontal ? m_horizontalOn : m_verticalOn; }
    int position(profileType type) const { return type == Horizontal ? m_horizontalPosition : m_verticalPosition; }
    void setPosition(profileType type, int position);
    float displaySize(profileType type) const
    {
        return type == Horizontal ? m_horizontalDisplaySize : m_verticalDisplaySize;
    }
    bool mouseOnHorizontalDisplayBorder(const QPoint& point) const;
    bool mouseOnVerticalDisplayBorder(const QPoint& point) const;

    // Band size while its border is dragged to a mouse coordinate in a view of the given extent.
    static float draggedSize(int mouse, int viewExtent);

private:
    KivoViewer& m_viewer;
    bool m_horizontalOn;
    int m_horizontalPosition;
    std::unique_ptr<SfxProfileDisplay> m_horizontalDisplay;
    float m_horizontalDisplaySize;
    bool m_horizontalDragging;
    bool m_verticalOn;
    int m_verticalPosition;
    std::unique_ptr<SfxProfileDisplay> m_verticalDisplay;
    float m_verticalDisplaySize;
    bool m_verticalDragging;
};
} // namespace Viewer
} // namespace Kivo

#endif
