/*
 * Keeps a crop rectangle in image pixels and changes it as the user drags its edges, corners or
 * inside. getBorder tells which part a point hits, startDrag records the rectangle and pointer
 * position, and each dragTo derives a new rectangle from that record and the drag mode. The result
 * passes through the aspect, size and position checks in that order before it is stored. The
 * checks themselves store nothing, and behave differently during a drag. Coordinates are
 * inclusive, so a width is right - left + 1.
 */
#include "gui/viewer/KivoCropArea.h"

#include <cstdlib>

namespace
{
// Expects a single edge; a corner combination or BorderInside gives BorderNone.
int opposite(int edge)
{
    switch (edge)
    {
        case KivoCropArea::BorderLeft:
            return KivoCropArea::BorderRight;
        case KivoCropArea::BorderRight:
            return KivoCropArea::BorderLeft;
        case KivoCropArea::BorderTop:
            return KivoCropArea::BorderBottom;
        case KivoCropArea::BorderBottom:
            return KivoCropArea::BorderTop;
        default:
            return KivoCropArea::BorderNone;
    }
}

// Moves the rectangle by (dx, dy) keeping its size.
void shift(int& l, int& t, int& r, int& b, int dx, int dy)
{
    l += dx;
    r += dx;
    t += dy;
    b += dy;
}
} // namespace

// The area starts as 640 x 480 pixels. An image size of 1 x 1 stands for no image: the checks then
// return their input unchanged, and maximized and centered return false.
KivoCropArea::KivoCropArea()
    : m_area(QPoint(0, 0), QPoint(639, 479)), m_aspect(0.0), m_dragMode(BorderNone), m_dragging(false),
      m_altHeld(false), m_imageWidth(1), m_imageHeight(1)
{
}

int KivoCropArea::getBorder(const QPoint& p, double zoomX, double zoomY) const
{
    // Half the tolerance, converted from screen to image pixels: a tolerance of 10 at zoom 2 gives
    // int(2.5) = 2. Both zooms must be above zero. At high zoom this reaches 0 and only the exact
    // edge coordinate hits.
    const int tx = static_cast<int>(0.5 * borderTolerance / zoomX);
    const int ty = static_cast<int>(0.5 * borderTolerance / zoomY);
    const int left = m_area.left(), top = m_area.top(), right = m_area.right(), bottom = m_area.bottom();
    const int x = p.x(), y = p.y();
    int result = BorderNone;
    if (left - tx <= x && x < right + 1 + tx)
    {
        if (std::abs(y - top) <= ty)
            result |= BorderTop;
        // The lower edge is drawn after the last row, hence the extra 1: with bottom = 479 the
        // distance is measured from y = 480. The right edge below works the same way.
        if (std::abs(y - 1 - bottom) <= ty)
            result |= BorderBottom;
    }
    // Both blocks add to the same result, so a point near two adjoining edges reports a corner
    // such as BorderTop | BorderLeft.
    if (top - ty <= y && y < bottom + 1 + ty)
    {
        if (std::abs(x - left) <= tx)
            result |= BorderLeft;
        if (std::abs(x - 1 - right) <= tx)
            result |= BorderRight;
    }
    // The inside counts only when no edge was hit, so edges win where the two overlap.
    if (result == BorderNone && left <= x && x < right + 1 && top <= y && y < bottom + 1)
        result = BorderInside;
    return result;
}

KivoCropArea::CursorKind KivoCropArea::cursorForBorder(int border)
{
    if (border == BorderNone)
        return CursorArrow;
    // The corner tests further down are reached only if isBorder compares the whole value: a
    // corner also holds the left or right bit and would otherwise stop at the horizontal cursor.
    if (isBorder(border, BorderInside))
        return CursorOpenHand;
    if (isBorder(border, BorderLeft) || isBorder(border, BorderRight))
        return CursorHorizontal;
    if (isBorder(border, BorderTop) || isBorder(border, BorderBottom))
        return CursorVertical;
    if ((hasBorder(border, BorderTop) && hasBorder(border, BorderLeft)) ||
        (hasBorder(border, BorderBottom) && hasBorder(border, BorderRight)))
        return CursorFallingDiagonal;
    if ((hasBorder(border, BorderTop) && hasBorder(border, BorderRight)) ||
        (hasBorder(border, BorderBottom) && hasBorder(border, BorderLeft)))
        return CursorRisingDiagonal;
    return CursorArrow;
}

bool KivoCropArea::edgeMoves(int edge) const
{
    // With Alt held the opposite edge mirrors the dragged one, so dragging the top also moves the
    // bottom.
    return hasBorder(m_dragMode, edge) || (m_altHeld && hasBorder(m_dragMode, opposite(edge)));
}

void KivoCropArea::startDrag(const QPoint& imagePosition)
{
    // Must come before dragTo, which measures from this record. The flag also switches the aspect
    // and position checks to their drag rules.
    m_dragging = true;
    m_startArea = m_area;
    m_startPosition = imagePosition;
}

QRect KivoCropArea::dragTo(const QPoint& p)
{
    // Measured from the start of the drag, not from the last call, so limits applied on the way do
    // not add up and the rectangle returns when the pointer does.
    const int dx = p.x() - m_startPosition.x();
    const int dy = p.y() - m_startPosition.y();
    const QRect& S = m_startArea;
    int l = m_area.left(), t = m_area.top(), r = m_area.right(), b = m_area.bottom();
    const bool alt = m_altHeld;
    switch (m_dragMode)
    {
        case BorderInside:
        {
            // These are differences between inclusive coordinates, one less than the width and
            // height, so adding them back keeps the size.
            const int w = r - l, h = b - t;
            l = S.left() + dx;
            t = S.top() + dy;
            r = l + w;
            b = t + h;
            break;
        }
        case BorderLeft:
            l = S.left() + dx;
            // The other edge is set from the start area on each call, so releasing Alt during a
            // drag puts it back. For a start area from 100 to 199 and dx = -10, Alt gives 90 to
            // 209, otherwise 90 to 199.
            r = alt ? S.right() - dx : S.right();
            break;
        case BorderRight:
            r = S.right() + dx;
            l = alt ? S.left() - dx : S.left();
            break;
        case BorderTop:
            t = S.top() + dy;
            b = alt ? S.bottom() - dy : S.bottom();
            break;
        case BorderBottom:
            b = S.bottom() + dy;
            t = alt ? S.top() - dy : S.top();
            break;
        case BorderTop | BorderLeft:
            l = S.left() + dx;
            t = S.top() + dy;
            if (alt)
            {
                r = S.right() - dx;
                b = S.bottom() - dy;
            }
            break;
        case BorderTop | BorderRight:
            r = S.right() + dx;
            t = S.top() + dy;
            if (alt)
            {
                l = S.left() - dx;
                b = S.bottom() - dy;
            }
            break;
        case BorderBottom | BorderLeft:
            l = S.left() + dx;
            b = S.bottom() + dy;
            if (alt)
            {
                r = S.right() - dx;
                t = S.top() - dy;
            }
            break;
        case BorderBottom | BorderRight:
            r = S.right() + dx;
            b = S.bottom() + dy;
            if (alt)
            {
                l = S.left() - dx;
                t = S.top() - dy;
            }
            break;
        default:
            break;
    }
    QRect R;
    R.setCoords(l, t, r, b);
    m_area = validateArea(R);
    return m_area;
}

QRect KivoCropArea::validateArea(const QRect& rect) const
{
    // The position check comes last because it only shifts: a rectangle still wider than the image
    // could not be brought inside that way.
    return validateAreaPosition(validateAreaSize(validateAreaAspect(rect)));
}

QRect KivoCropArea::validateAreaSizeAndPosition(const QRect& rect) const
{
    return validateAreaPosition(validateAreaSize(rect));
}

QRect KivoCropArea::validateAreaAspect(const QRect& rect) const
{
    const int W = m_imageWidth, H = m_imageHeight;
    // An aspect of 0 means a free ratio; otherwise it is width divided by height.
    if (W <= 1 || H <= 1 || m_aspect == 0.0)
        return rect;
    const double a = m_aspect;
    int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const int w = r - l + 1, h = b - t + 1;
    const int wa = static_cast<int>(h * a);
    const int ha = static_cast<int>(w / a);
    if (m_dragging)
    {
        // The height leads when a horizontal edge moves, corners included: an aspect of 1.5 and
        // 100 rows give 150 columns. Otherwise the width leads.
        if (edgeMoves(BorderTop) || edgeMoves(BorderBottom))
            r = l + wa - 1;
        else
            b = t + ha - 1;
        // Left and top stay fixed while the size shrinks to fit. With W = 640, l = 400 and an
        // aspect of 1.5, 240 columns remain and the height becomes 160. The bottom test follows
        // and can only narrow the result further, so the right edge stays inside.
        if (r > W - 1)
        {
            r = W - 1;
            b = t + static_cast<int>((W - l) / a) - 1;
        }
        if (b > H - 1)
        {
            b = H - 1;
            r = l + static_cast<int>(a * (H - t)) - 1;
        }
    }
    else
    {
        // Outside a drag, an unchanged height means that the width was edited, so the height
        // follows. If the height differs, it leads, even when both changed.
        if (h == m_area.height())
            b = t + ha - 1;
        else
            r = l + wa - 1;
    }
    QRect R;
    R.setCoords(l, t, r, b);
    return R;
}

QRect KivoCropArea::validateAreaSize(const QRect& rect) const
{
    const int W = m_imageWidth, H = m_imageHeight;
    if (W <= 1 || H <= 1)
        return rect;
    int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const int w = r - l + 1, h = b - t + 1;
    // An edge dragged past its opposite gives a width of zero or less; it becomes one pixel at the
    // left coordinate, and the position check moves it back.
    if (w < 1)
        r = l;
    else if (w > W)
        r = l + W - 1;
    if (h < 1)
        b = t;
    else if (h > H)
        b = t + H - 1;
    QRect R;
    R.setCoords(l, t, r, b);
    return R;
}

QRect KivoCropArea::validateAreaPosition(const QRect& rect) const
{
    const int W = m_imageWidth, H = m_imageHeight;
    if (W <= 1 || H <= 1)
        return rect;
    int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    const int w = r - l + 1, h = b - t + 1;
    if (m_dragging)
    {
        const QRect& S = m_startArea;
        const int Sw = S.width(), Sh = S.height();
        const bool alt = m_altHeld;
        if (isBorder(m_dragMode, BorderLeft))
        {
            // Keeps a left edge dragged past the right one from pushing the area along. From 100
            // to 199 with dx = 150, the size check leaves one pixel at 250, and the shift of -51
            // puts it at 199.
            if (r > S.right() && !alt)
                shift(l, t, r, b, S.right() - r, 0);
            else if (alt && r > S.right() - (l - S.left()))
                shift(l, t, r, b, S.left() + (Sw - w) / 2 - l, 0);
        }
        else if (isBorder(m_dragMode, BorderRight))
        {
            // Without Alt nothing is needed, since the left edge never left its start.
            if (alt && l > S.left())
                shift(l, t, r, b, S.left() + (Sw - w) / 2 - l, 0);
        }
        else if (isBorder(m_dragMode, BorderTop))
        {
            if (b > S.bottom() && !alt)
                shift(l, t, r, b, 0, S.bottom() - b);
            else if (alt && b > S.bottom() - (t - S.top()))
                shift(l, t, r, b, 0, S.top() + (Sh - h) / 2 - t);
        }
        else if (isBorder(m_dragMode, BorderBottom))
        {
            if (alt && t > S.top())
                shift(l, t, r, b, 0, S.top() + (Sh - h) / 2 - t);
        }
    }
    // The size check has already limited the size to the image, so correcting the right or bottom
    // edge cannot push left or top below 0 again.
    if (l < 0)
        shift(l, t, r, b, -l, 0);
    if (t < 0)
        shift(l, t, r, b, 0, -t);
    if (r >= W)
        shift(l, t, r, b, W - 1 - r, 0);
    if (b >= H)
        shift(l, t, r, b, 0, H - 1 - b);
    QRect R;
    R.setCoords(l, t, r, b);
    return R;
}

bool KivoCropArea::maximized(QRect& rect) const
{
    if (m_imageWidth < 2 || m_imageHeight < 2)
        return false;
    // Only the caller's rectangle is filled; m_area stays as it is and the aspect is not applied.
    rect.setCoords(0, 0, m_imageWidth - 1, m_imageHeight - 1);
    return true;
}

bool KivoCropArea::centered(bool horizontal, bool vertical, QRect& rect) const
{
    if (m_imageWidth < 2 || m_imageHeight < 2)
        return false;
    const int w = m_area.width(), h = m_area.height();
    // An axis that is not asked for keeps its position. An odd remainder leaves the extra pixel on
    // the right or bottom: width 101 in 640 gives left = 269, with 270 free on the right.
    const int left = horizontal ? (m_imageWidth - w) / 2 : m_area.left();
    const int top = vertical ? (m_imageHeight - h) / 2 : m_area.top();
    rect = QRect(left, top, w, h);
    return true;
}
