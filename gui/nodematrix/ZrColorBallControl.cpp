/*
 * Draws a colour disc with a movable handle and translates between handle position and colour.
 * createBall() has to run first, since the conversions divide by half the ball's size. The mouse,
 * setColor() and the temperature and tint slots all end in the label's setHandlePos(), whose
 * signal makes slotPositionChanged() compute the colour and emit colorChanged(). Pixel positions
 * have y downwards, while the geometry functions have it upwards, hence the sign changes.
 */
#include "gui/nodematrix/ZrColorBallControl.h"

#include "gui/nodematrix/ZrColorBallGeometry.h"
#include "gui/toolkit/KivoApplication.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>

#include <cmath>

namespace Zr
{
namespace
{
const double Pi = 3.14159265358979323846;

QFont titleFont()
{
    // Without a KivoApplication instance the default font is used.
    auto* app = qobject_cast<KivoApplication*>(QCoreApplication::instance());
    QFont font = app ? app->getTitleFontCopy() : QFont();
    font.setPointSize(10);
    return font;
}
} // namespace

ColorBallLabel::ColorBallLabel(QWidget* parent, const QString& title) : QLabel(parent), m_title(title)
{
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
}

void ColorBallLabel::setBall(const QPixmap& ball, int handleSize)
{
    m_ball = ball;
    m_handleSize = handleSize;
    setPixmap(m_ball);
    setMaximumSize(m_ball.width(), m_ball.height());
    // The handle returns to the middle without positionChanged(), so the control's colour stays as
    // it was.
    m_x = m_ball.width() / 2.0;
    m_y = m_ball.height() / 2.0;
    update();
}

void ColorBallLabel::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void ColorBallLabel::setHandlePos(QPointF pos)
{
    // The position isn't limited to the disc; further out, the colour channels clamp instead.
    m_x = pos.x();
    m_y = pos.y();
    update();
    emit positionChanged(pos);
}

void ColorBallLabel::mousePressEvent(QMouseEvent* event)
{
    // The press only moves the marker; the colour follows on move and release.
    m_x = event->localPos().x();
    m_y = event->localPos().y();
    update();
}

void ColorBallLabel::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, moves also arrive while no button is held, and those must not drag
    // the handle.
    if (event->buttons() != Qt::NoButton)
        setHandlePos(event->localPos());
}

void ColorBallLabel::mouseReleaseEvent(QMouseEvent* event)
{
    setHandlePos(event->localPos());
}

void ColorBallLabel::paintEvent(QPaintEvent*)
{
    // Painting on this copy detaches it from m_ball, so handles and titles of earlier paints don't
    // pile up in the stored picture.
    QPixmap picture = m_ball;
    if (picture.isNull())
        return;
    {
        // The inner scope ends this painter before the picture is drawn to the widget.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setOpacity(1.0);
        painter.setPen(QColor(190, 190, 210));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(m_x, m_y), m_handleSize / 2.0, m_handleSize / 2.0);
        if (!m_title.isEmpty())
        {
            painter.setFont(titleFont());
            const int textWidth = painter.fontMetrics().horizontalAdvance(m_title);
            painter.drawText(int(width() / 2.0 - textWidth / 2.0), int(height() / 3.5), m_title);
        }
    }
    QPainter out(this);
    // Drawing at the origin makes mouse positions in the label equal to pixels of the ball.
    out.drawPixmap(0, 0, picture);
}

ZrColorBallControl::ZrColorBallControl(QWidget* parent, const QString& title)
    : QWidget(parent), m_label(new ColorBallLabel(this, title))
{
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(25);
    grid->addWidget(m_label, 0, 0, 5, 1, Qt::AlignLeft);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1, 5, 1);
    auto* button = new QPushButton(QStringLiteral(" Reset "), this);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #333237; color: rgb(150,150,160); "
                                         "max-width: 65px; margin: 2px; border-radius: 5px; font-family: Helvetica; "
                                         "font: 12px;}"));
    // The button just passes its click on; the handle stays put until whoever receives reset()
    // moves it.
    connect(button, SIGNAL(clicked()), this, SIGNAL(reset()));
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 2, 2, 1, Qt::AlignRight);
    grid->addWidget(button, 2, 2, Qt::AlignRight);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 2, 2, 1, Qt::AlignRight);
    connect(m_label, SIGNAL(positionChanged(QPointF)), this, SLOT(slotPositionChanged(QPointF)));
}

double ZrColorBallControl::width2() const
{
    return m_ball.width() / 2.0;
}

double ZrColorBallControl::height2() const
{
    return m_ball.height() / 2.0;
}

// Paints the disc point by point over normalised coordinates from -1 to 1, then optionally covers
// its middle, and gives the picture to the label. A scale above 1 darkens the colours, because it
// shortens the vector that is projected on the colour axes.
void ZrColorBallControl::createBall(int size, const QColor& background, double scale, double angleDegrees, bool cover,
                                    int inset)
{
    m_angle = angleDegrees * Pi / 180.0;
    QPixmap ball(size, size);
    ball.fill(background);
    {
        QPainter painter(&ball);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double w = size;
        const double h = size;
        for (double x = -1.0; x <= 1.0; x += 2.0 / w)
        {
            for (double y = -1.0; y <= 1.0; y += 2.0 / h)
            {
                colorBall::Point v{0.0, 0.0};
                // Points outside the unit circle keep the zero vector, which gives black and is
                // then painted as background.
                if (x * x + y * y <= 1.0)
                    v = colorBall::Point{x / scale, y / scale};
                const colorBall::Rgb rgb = colorBall::discColour(v);
                QColor colour = background;
                if (rgb.red != 0.0 || rgb.green != 0.0 || rgb.blue != 0.0)
                    colour = QColor::fromRgbF(rgb.red, rgb.green, rgb.blue, 1.0);
                painter.setPen(colour);
                painter.drawPoint(QPointF(w / 2 + x * w / 2, h / 2 - y * h / 2));
            }
        }
        if (cover)
        {
            // The cover leaves a ring as wide as the inset: with size 200 and inset 20, it is 160
            // across. At 0.9 opacity the colours still show through faintly.
            painter.setOpacity(0.9);
            painter.setPen(Qt::NoPen);
            painter.setBrush(background);
            painter.drawEllipse(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
        }
    }
    m_ball = ball;
    // Temperature and tint are measured from neutral until a base is taken.
    m_baseX = size / 2.0;
    m_baseY = size / 2.0;
    // The inset doubles as the handle's diameter, so the handle fits the width of the ring.
    m_label->setBall(m_ball, inset);
}

void ZrColorBallControl::setColor(QColor color)
{
    // This also stores the colour's common level in m_level, which the signal raised by the next
    // statement needs.
    const colorBall::Point p =
        colorBall::colourToPosition(colorBall::Rgb{color.redF(), color.greenF(), color.blueF()}, m_angle, m_level);
    m_label->setHandlePos(QPointF(p.x * width2() + width2(), height2() - p.y * height2()));
    // Assigned last, because moving the handle has just set m_color to a value recomputed from the
    // position.
    m_color = color;
}

void ZrColorBallControl::slotPositionChanged(QPointF pos)
{
    // With a ball of 200 pixels, divisor 1 and level 0, the handle at (100, 0) gives v = (0, 1)
    // and the colour (1, 0.25, 0.25).
    const colorBall::Point v{(pos.x() - width2()) / width2() / m_divisor,
                             -(pos.y() - height2()) / height2() / m_divisor};
    const colorBall::Rgb rgb = colorBall::positionToColour(v, m_level);
    m_color = QColor::fromRgbF(rgb.red, rgb.green, rgb.blue, 1.0);
    emit colorChanged(m_color);
}

void ZrColorBallControl::setTitle(const QString& title)
{
    m_label->setTitle(title);
}

// Puts the handle at a signed distance x from the base, in units of the radius and along the given
// direction. Calls don't add up, as each starts from the base again. With a 200 pixel ball, base
// (100, 100), 120 degrees and x = 0.5, the handle goes to about (75, 56.7).
void ZrColorBallControl::moveAlong(double degrees, double x)
{
    // Distances beyond the radius are ignored, not clamped.
    if (std::fabs(x) > 1.0)
        return;
    const double r = degrees * Pi / 180.0;
    m_label->setHandlePos(QPointF(m_baseX + x * std::cos(r) * width2(), m_baseY - x * std::sin(r) * height2()));
}

void ZrColorBallControl::slotSetTemp(double x)
{
    moveAlong(120.0, x);
}

void ZrColorBallControl::slotSetTint(double x)
{
    moveAlong(210.0, x);
}

void ZrColorBallControl::slotSetTempTintBase()
{
    // Later temperature and tint values count from the present handle position.
    m_baseX = m_label->handlePos().x();
    m_baseY = m_label->handlePos().y();
}

double ZrColorBallControl::getTemp() const
{
    // Measured from the centre of the ball, not from the base: the handle at (75, 56.7) on a 200
    // pixel ball gives about 0.5.
    const QPointF h = m_label->handlePos();
    const colorBall::Point v{(h.x() - width2()) / width2(), -(h.y() - height2()) / height2()};
    return colorBall::project(v, colorBall::temperatureAxis());
}

double ZrColorBallControl::getTint() const
{
    const QPointF h = m_label->handlePos();
    // The tint axis is perpendicular to the temperature axis, so moving from the centre along one
    // leaves the other at 0.
    const colorBall::Point v{(h.x() - width2()) / width2(), -(h.y() - height2()) / height2()};
    return colorBall::project(v, colorBall::tintAxis());
}
} // namespace Zr
