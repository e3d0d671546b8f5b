#ifndef GUI_VIEWER_TIMELINE_DIGEST_H
#define GUI_VIEWER_TIMELINE_DIGEST_H

#include "foundation/ErrorValue.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace Kivo
{
namespace Timeline
{
class Timeline;

// The overview strip: the whole timeline with a "PLAYHEAD" marker and the visible part as a
// window that can be dragged (scroll), resized at its edges (zoom) or re-centred by a click.
class Digest : public QWidget
{
    Q_OBJECT

public:
    enum eBorder
    {
        BorderNone = 0,
        BorderLeft = 1,
        BorderRight = 2,
        BorderInside = 4
    };

    explicit Digest(Timeline* timeline);

    ErrorValue create();
    int getBorder(int x) const;
    static Qt::CursorShape getCursorForBorder(int border);
    bool moving() const { return m_moving; }
    bool resizing() const { return m_resizing; }
    int currentBorder() const { return m_currentBorder; }
    const QPixmap& handlePixmap() const { return m_handle; }

public slots:
    void slotUpdateDigest();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Nothing is drawn or hit-tested on a strip without area or narrower than 2 pixels.
    bool usable() const;
    double scale() const;

    Timeline* m_timeline;
    int m_pressX;
    long m_pressOffset;
    long m_pressVisible;
    bool m_moving;
    bool m_resizing;
    QColor m_backgroundColor;
    QColor m_color2;
    QColor m_color3;
    QColor m_labelColor;
    QPixmap m_handle;
    QPixmap m_handleHover;
    int m_currentBorder;
};
} // namespace Timeline
} // namespace Kivo

#endif
