#include "gui/toolkit/PerfMonWidget.h"

#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gui/toolkit/PerfMonRelay.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace Zr
{
namespace
{
// Measured once for all graphs, at the first paint of any of them.
int g_topBorder = -1;
int g_bottomBorder = -1;
} // namespace

PerfMonWidget::PerfMonWidget(PerformanceSensor* sensor, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_maximum(0.0), m_minimum(0.0), m_sensor(sensor), m_history(120, 0.0),
      m_relay(std::make_shared<PerfMonRelay>(this, sensor)), m_polled(!sensor->signalsUpdate())
{
    setMinimumSize(250, 150);
    m_name = QString::fromLatin1(sensor->name().c_str());
    setWindowTitle(m_name);
    sensor->activate();
    if (sensor->signalsUpdate())
    {
        // The sensor keeps the callback for its lifetime; the relay it holds outlives this widget.
        std::shared_ptr<PerfMonRelay> relay = m_relay;
        sensor->onNewValue([relay]() { relay->post(QEvent::User); });
        setMouseTracking(true);
    }
}

PerfMonWidget::~PerfMonWidget()
{
    m_relay->detach();
}

void PerfMonWidget::onSensorUpdate()
{
    m_relay->post(QEvent::User);
}

void PerfMonWidget::customEvent(QEvent* event)
{
    if (event->type() != QEvent::User)
        return;
    sensorUpdate();
    update();
    event->accept();
}

void PerfMonWidget::sensorUpdate()
{
    double value = 0.0;
    if (!m_relay->withSensor([&value](PerformanceSensor* s) { value = s->value(); }))
        return;
    m_maximum = 0.0;
    m_minimum = 0.0;
    for (int i = 0; i < 119; ++i)
    {
        m_history[i] = m_history[i + 1];
        if (m_history[i] > m_maximum)
            m_maximum = m_history[i];
        else if (m_history[i] < m_minimum)
            m_minimum = m_history[i];
    }
    m_history[119] = value;
}

bool PerfMonWidget::timedUpdate() const
{
    return m_polled;
}

void PerfMonWidget::releaseSensor()
{
    m_relay->withSensor([](PerformanceSensor* s) { s->release(); });
}

void PerfMonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (g_topBorder < 0)
    {
        const int h = QFontMetrics(p.font()).height();
        g_topBorder = h + 10;
        g_bottomBorder = h + 5;
    }
    const int W = width() - 10;
    const int H = height() - g_topBorder - g_bottomBorder;

    p.setPen(Qt::white);
    const QFont normal = p.font();
    QFont bold = normal;
    bold.setWeight(75);
    p.setFont(bold);
    p.drawText(1, QFontMetrics(bold).height(), m_name);
    p.setFont(normal);
    p.drawText(5, height() - 3,
               QStringLiteral("min/cur/max: %1/%2/%3")
                   .arg(m_minimum, 0, 'f', 2)
                   .arg(m_history[119], 0, 'f', 2)
                   .arg(m_maximum, 0, 'f', 2));

    p.translate(5, g_topBorder);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    p.drawRect(0, 0, W, H);

    QPen grid(Qt::black, 0, Qt::DotLine);
    grid.setCosmetic(true);
    p.setPen(grid);
    for (int k = 1; k <= 5; ++k)
    {
        const int x = static_cast<int>(k * W / 6.0);
        p.drawLine(x, 0, x, H);
    }

    const double scale = m_maximum > 0.0 ? H / m_maximum : 0.0;
    const double step = W / 120.0;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    const bool signalling = !timedUpdate();
    if (signalling)
    {
        p.setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (int i = 1; i < 120; ++i)
            p.drawEllipse(QRectF(i * step - 2, H - scale * m_history[i] - 2, 4, 4));
    }
    else
    {
        p.setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        for (int i = 1; i < 120; ++i)
            p.drawLine(static_cast<int>((i - 1) * step), static_cast<int>(H - scale * m_history[i - 1]),
                       static_cast<int>(i * step), static_cast<int>(H - scale * m_history[i]));
    }
}

void PerfMonWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (timedUpdate())
    {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const double step = (width() - 10) / 120.0;
    const int i = qRound((event->pos().x() - 5) / step);
    if (i >= 120)
        return;
    if (i >= 0)
        QToolTip::showText(event->globalPos(), QString::number(m_history[i], 'f', 2), this);
    QWidget::mouseMoveEvent(event);
}
} // namespace Zr
