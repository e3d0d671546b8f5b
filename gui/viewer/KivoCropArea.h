#ifndef GUI_VIEWER_KIVOCROPAREA_H
#define GUI_VIEWER_KIVOCROPAREA_H

#include <QPoint>
#include <QRect>

// The crop rectangle's rules without widgets: hit test, drags, validation and the menu's
// centring and maximising. Positions and the image size are in image pixels.
class KivoCropArea
{
public:
    enum Border
    {
        BorderNone = 0,
        BorderLeft = 1,
        BorderRight = 2,
        BorderTop = 4,
        BorderBottom = 8,
        BorderInside = 16
    };
    enum CursorKind
    {
        CursorArrow,
        CursorOpenHand,
        CursorHorizontal,
        CursorVertical,
        CursorFallingDiagonal,
        CursorRisingDiagonal
    };
    static const int borderTolerance = 20;

    KivoCropArea();

    static bool isBorder(int a, int b) { return a == b; }
    static bool hasBorder(int a, int b) { return (a & b) == b; }

    QRect area() const { return m_area; }
    void setAreaUnchecked(const QRect& area) { m_area = area; }
    double aspect() const { return m_aspect; }
    void setAspect(double aspect) { m_aspect = aspect > 0.0 ? aspect : 0.0; }
    void setImageSize(int width, int height)
    {
        m_imageWidth = width;
        m_imageHeight = height;
    }
    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }

    int dragMode() const { return m_dragMode; }
    void setDragMode(int mode) { m_dragMode = mode; }
    bool dragging() const { return m_dragging; }
    bool altHeld() const { return m_altHeld; }
    void setAltHeld(bool held) { m_altHeld = held; }
    QRect startArea() const { return m_startArea; }
    QPoint startPosition() const { return m_startPosition; }

    int getBorder(const QPoint& imagePosition, double zoomX, double zoomY) const;
    static CursorKind cursorForBorder(int border);
    // Edges that the current drag mode moves (the opposite edges too while Alt is held).
    bool edgeMoves(int edge) const;

    void startDrag(const QPoint& imagePosition);
    // The area for the mouse at the image position during a drag, validated and stored.
    QRect dragTo(const QPoint& imagePosition);
    void endDrag() { m_dragging = false; }

    QRect validateArea(const QRect& rect) const;
    QRect validateAreaAspect(const QRect& rect) const;
    QRect validateAreaSize(const QRect& rect) const;
    QRect validateAreaPosition(const QRect& rect) const;
    QRect validateAreaSizeAndPosition(const QRect& rect) const;

    // The rectangles the menu sets (before validation); false when the image is too small.
    bool maximized(QRect& rect) const;
    bool centered(bool horizontal, bool vertical, QRect& rect) const;

private:
    QRect m_area;
    double m_aspect;
    int m_dragMode;
    bool m_dragging;
    bool m_altHeld;
    QRect m_startArea;
    QPoint m_startPosition;
    int m_imageWidth;
    int m_imageHeight;
};

#endif
