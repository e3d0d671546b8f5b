/*
 * Declares a label that draws the ball and tracks the mouse, and the control that turns its handle
 * position into a colour. The label knows pixels alone; the control holds the picture's size, the
 * level and the base position needed for the conversion. Positions travel up by positionChanged(),
 * and colours go out by colorChanged().
 */
#ifndef GUI_NODEMATRIX_ZRCOLORBALLCONTROL_H
#define GUI_NODEMATRIX_ZRCOLORBALLCONTROL_H

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace Zr
{
// Shows the ball picture with the handle and the title; takes the mouse.
class ColorBallLabel : public QLabel
{
    Q_OBJECT

public:
    ColorBallLabel(QWidget* parent, const QString& title);

    void setBall(const QPixmap& ball, int handleSize);
    void setTitle(const QString& title);
    QPointF handlePos() const { return QPointF(m_x, m_y); }
    // Repaints and emits positionChanged() even when the position is the same.
    void setHandlePos(QPointF pos);

signals:
    void positionChanged(QPointF pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_x = 0.0;
    double m_y = 0.0;
    QPixmap m_ball;
    // Diameter of the handle in pixels.
    int m_handleSize = 1;
    QString m_title;
};

// Colour disc with a draggable handle and a Reset button; the handle's offset from the centre
// moves the three channels from a common level.
class ZrColorBallControl : public QWidget
{
    Q_OBJECT

public:
    ZrColorBallControl(QWidget* parent, const QString& title);

    virtual void createBall(int size, const QColor& background, double scale, double angleDegrees, bool cover,
                            int inset);
    QColor color() const { return m_color; }
    void setTitle(const QString& title);
    // Must not be 0. With 2, a handle at the rim counts as half way out, which makes dragging
    // finer.
    void setHandleMovementDivisor(double divisor) { m_divisor = divisor; }
    double getTemp() const;
    double getTint() const;

    ColorBallLabel* label() const { return m_label; }
    double level() const { return m_level; }
    QPixmap ball() const { return m_ball; }

signals:
    void colorChanged(QColor color);
    void reset();
    void colorBallReleased();

public slots:
    virtual void setColor(QColor color);
    virtual void slotPositionChanged(QPointF pos);
    void slotSetTint(double x);
    void slotSetTemp(double x);
    void slotSetTempTintBase();

private:
    void moveAlong(double degreesPositive, double x);
    double width2() const;
    double height2() const;

    QPixmap m_ball;
    ColorBallLabel* m_label;
    QColor m_color;
    // Common level of the channels, from -1 to 1; setColor() sets it and dragging keeps it.
    double m_level = 0.0;
    double m_angle = 0.0;
    // Base position in label pixels, from which moveAlong() measures.
    double m_baseX = 0.0;
    double m_baseY = 0.0;
    double m_divisor = 1.0;
};
} // namespace Zr

#endif
