#ifndef GUI_VIEWER_KIVOVIEWSFXCROP_H
#define GUI_VIEWER_KIVOVIEWSFXCROP_H

#include "gui/viewer/KivoCropArea.h"
#include "gui/viewer/KivoViewSfx.h"

#include <QRect>

// The crop rectangle over the image: shades the outside, moves and resizes with the mouse
// (symmetric with Alt, optionally at a fixed aspect) and reports the area.
class KivoViewSfxCrop : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit KivoViewSfxCrop(KivoView& view);

    ErrorValue create() override;
    ErrorValue render() override;
    void eventMousePress(QMouseEvent* event) override;
    void eventMouseMove(QMouseEvent* event) override;
    void eventMouseRelease(QMouseEvent* event) override;

    QRect area() const { return m_crop.area(); }
    double aspect() const { return m_crop.aspect(); }
    void setAspect(double aspect) { m_crop.setAspect(aspect); }
    int dragMode() const { return m_crop.dragMode(); }
    bool dragging() const { return m_crop.dragging(); }

    void setArea(const QRect& area, bool validate);
    QRect validateArea(const QRect& rect);
    QPoint translateToImagePosition(const QPoint& widgetPosition);
    int getBorder(const QPoint& imagePosition);
    static Qt::CursorShape getCursorForBorder(int border);

signals:
    void areaChanged(QRect rcArea);
    void areaIsChanging(QRect rcArea);

public slots:
    void slotMenuCenter(bool bHorizontal, bool bVertical);
    void slotMenuCenter(bool bHorizontal);
    void slotMenuCenter();
    void slotMenuCenterHorizontal();
    void slotMenuCenterVertical();
    void slotMenuMaximize();

private:
    // The rules see the view's current image size and Alt state.
    void syncState();

    KivoCropArea m_crop;
};

#endif
