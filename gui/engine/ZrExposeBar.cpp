/*
 * Paints a segmented progress bar from the rows of a table model. Each repaint reads the model
 * afresh, divides the summed amounts evenly among the segments that fit the width, then pours the
 * amount in column 2 of each row into them from left to right. The segments are rebuilt every
 * time, so a resize needs no handling of its own.
 */
#include "gui/engine/ZrExposeBar.h"

#include <QAbstractItemModel>
#include <QPainter>

#include <cmath>

namespace Zr
{
ZrExposeBar::ZrExposeBar(QWidget* parent, QAbstractItemModel* model) : QWidget(parent), m_model(model) {}

ZrExposeBar::~ZrExposeBar() {}

void ZrExposeBar::onJobsChanged()
{
    update();
}

void ZrExposeBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

// Sums column 4 over the rows whose status is neither 5 nor 6 and lays out the segments. At a
// width of 11 there are ceil(9 / 3) = 3, at x 1-2, 4-5 and 7-8; a total of 60 gives each a
// capacity of 20.
void ZrExposeBar::recalculateBarSegments()
{
    m_segments.clear();
    float total = 0.0f;
    if (m_model)
    {
        for (int r = 0; r < m_model->rowCount(); ++r)
        {
            const int status = m_model->data(m_model->index(r, 0), Qt::UserRole).toInt();
            if (status == 5 || status == 6)
                continue;
            total += m_model->data(m_model->index(r, 4), Qt::DisplayRole).toFloat();
        }
    }
    const int w = width();
    const int h = height();
    // Two pixels per segment and one between: a bar narrower than that has none.
    if (w < 3)
        return;
    const int n = static_cast<int>(std::ceil((w - 2) / 3.0));
    const float capacity = total / static_cast<float>(n);
    for (int k = 0; k < n; ++k)
    {
        std::unique_ptr<stSegment> segment(new stSegment);
        segment->rect = QRect(QPoint(1 + 3 * k, 1), QPoint(2 + 3 * k, h - 2));
        segment->status = 7;
        segment->capacity = capacity;
        segment->filled = 0.0f;
        m_segments.push_back(std::move(segment));
    }
}

// With a null painter the segments are filled but nothing is drawn. j runs on over the rows: at
// capacity 20, a row with 50 fills two segments and half of a third, and the next row starts in
// that third one.
void ZrExposeBar::fillSegments(QPainter* painter)
{
    recalculateBarSegments();
    for (auto& segment : m_segments)
    {
        segment->filled = 0.0f;
        segment->status = 7;
    }
    if (painter)
        painter->fillRect(rect(), QColor(QStringLiteral("#000000")));
    if (!m_model)
        return;

    size_t j = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
    {
        float f = m_model->data(m_model->index(r, 2), Qt::DisplayRole).toFloat();
        const int s = m_model->data(m_model->index(r, 0), Qt::UserRole).toInt();
        // Gives a status 4 row an amount even when column 2 has none, so that it shows in the bar.
        if (s == 4 && f <= 0.0f)
            f = 1.0f;
        // Ends with the last segment, so an amount beyond the total is cut off.
        while (f > 0.0f && j < m_segments.size())
        {
            stSegment& segment = *m_segments[j];
            if (segment.status == 7 || (s == 4 && segment.status != 4))
                segment.status = s;
            QColor color(QStringLiteral("#FFAE00"));
            if (s >= 0 && s <= 2)
                color = QColor(QStringLiteral("#C2C011"));
            else if (s == 4)
                color = QColor(QStringLiteral("#C80014"));
            const float room = segment.capacity - segment.filled;
            size_t drawn = j;
            if (f <= room)
            {
                segment.filled += f;
                f = 0.0f;
            }
            else
            {
                segment.filled = segment.capacity;
                f -= room;
                ++j;
            }
            // A total of 0 makes the capacity 0; full brightness is used there instead of dividing
            // by it.
            const float brightness =
                (segment.status == 4 || segment.capacity == 0.0f) ? 1.0f : segment.filled / segment.capacity;
            if (painter)
                drawSegment(*painter, color, m_segments[drawn]->rect, brightness);
        }
    }
}

void ZrExposeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillSegments(&painter);
}

void ZrExposeBar::drawSegment(QPainter& painter, const QColor& color, const QRect& rect, float brightness)
{
    const int red = std::min(color.red(), static_cast<int>(color.red() * brightness));
    const int green = std::min(color.green(), static_cast<int>(color.green() * brightness));
    const int blue = std::min(color.blue(), static_cast<int>(color.blue() * brightness));
    const QColor shade(red, green, blue);
    painter.setPen(shade);
    painter.setBrush(QBrush(shade, Qt::SolidPattern));
    // The one-pixel outline reaches one pixel further right and down than the rectangle given,
    // hence the smaller one.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
} // namespace Zr
