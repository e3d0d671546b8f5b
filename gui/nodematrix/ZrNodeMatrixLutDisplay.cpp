/*
 * Draws a 16-bit lookup table as up to three coloured curves on a dark background. A value enters
 * through preset, directly or by way of display; preset stores the table with its scaling data and
 * posts an event to the widget itself. customEvent turns that event into an ordinary Qt update,
 * and paintEvent then draws from the stored members.
 */
#include "gui/nodematrix/ZrNodeMatrixLutDisplay.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace Zr
{
namespace
{
// Measured at the first paint, shared by every LUT display.
int& margin()
{
    // -1 means not yet measured; the first paint replaces it with the font height and later paints
    // keep that.
    static int value = -1;
    return value;
}

// Holds three colours, so the index must stay below 3; paintEvent ensures this by capping its
// channel count.
const QColor& channelColour(unsigned long channel)
{
    static const QColor colours[] = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    return colours[channel];
}
} // namespace

ZrNodeMatrixLutDisplay::ZrNodeMatrixLutDisplay(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
}

ZrNodeMatrixLutDisplay::~ZrNodeMatrixLutDisplay()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixLutDisplay instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixLutDisplay::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixLutDisplay::currentSetting() const
{
    return QVariant::fromValue(m_lut);
}

void ZrNodeMatrixLutDisplay::preset(const QVariant& value)
{
    // A variant of another type is ignored, so the previous table stays on show.
    if (value.userType() != qMetaTypeId<ZRlut<unsigned short>>())
        return;
    m_lut = value.value<ZRlut<unsigned short>>();
    m_entries = m_lut.getDepth();
    // The top of the graph stands for the highest entry index: a table of 1024 entries gets 1023,
    // so a value of 1023 is drawn at y = 0 and a value of 0 at y = height.
    m_fullScale.assign(m_lut.getNoOfChan(), static_cast<unsigned short>(m_entries - 1));
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(RepaintEventType)));
}

void ZrNodeMatrixLutDisplay::setEditable(bool) {}

void ZrNodeMatrixLutDisplay::sendMessage(bool) {}

void ZrNodeMatrixLutDisplay::addNodeActionName(const QString&) {}

void ZrNodeMatrixLutDisplay::display(const QVariant& value)
{
    preset(value);
}

void ZrNodeMatrixLutDisplay::customEvent(QEvent* event)
{
    if (event->type() != RepaintEventType)
        return;
    update();
    event->accept();
}

void ZrNodeMatrixLutDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (margin() < 0)
        margin() = painter.fontMetrics().height();
    const int width = this->width();
    const int height = this->height() - 2 * margin();
    painter.translate(0, margin());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#28282A")));
    painter.drawRect(0, 0, width, height);
    if (m_fullScale.empty() || m_lut.getValues() == nullptr)
        return;

    painter.setRenderHint(QPainter::Antialiasing, true);
    const unsigned long channels = qMin<unsigned long>(m_lut.getNoOfChan(), 3);
    const double step = m_entries ? double(width) / double(m_entries) : 0.0;
    for (unsigned long n = 0; n < channels; ++n)
    {
        const double scale = m_fullScale[n] ? double(height) / double(m_fullScale[n]) : 0.0;
        painter.setPen(QPen(channelColour(n), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        const unsigned short* values = m_lut.getValue(n);
        // Starts at 1 because each line joins an entry to the one before it; a table with fewer
        // than two entries gives no curve.
        for (unsigned long i = 1; i < m_entries; ++i)
        {
            painter.drawLine(int((i - 1) * step), int(height - values[i - 1] * scale), int(i * step),
                             int(height - values[i] * scale));
        }
    }
}
} // namespace Zr
