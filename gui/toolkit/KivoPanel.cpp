#include "gui/toolkit/KivoPanel.h"

#include "gui/toolkit/KivoApplication.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QSpacerItem>

KivoPanel::KivoPanel(KivoApplication& application, KivoPanel::eOrientation orientation, const QString& caption,
                     QWidget* parent)
    : QWidget(parent), m_application(application), m_orientation(orientation), m_font(application.getPixelFontCopy()),
      m_caption(caption), m_parentColor(0x43, 0x41, 0x4C), m_textColor(0xF0, 0xF0, 0xFF),
      m_valueColor(0xCC, 0xCC, 0xCC), m_backgroundColor(0x28, 0x28, 0x2A), m_roundedCorners(15)
{
    m_mainLayout = new QBoxLayout(orientation == eHorizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    m_mainLayout->setSpacing(2);
    m_mainLayout->setContentsMargins(2, 2, 2, 2);
    const QFontMetrics metrics(m_font);
    int height = 0;
    if (!caption.isEmpty())
        height = orientation == eVertical ? metrics.height() : metrics.horizontalAdvance(caption);
    m_spacer = new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_mainLayout->addItem(m_spacer);
}

void KivoPanel::setValue(const QString& value)
{
    if (m_value.isEmpty())
    {
        const QFontMetrics metrics(m_font);
        const int height = m_orientation == eVertical
                               ? 2 * metrics.height()
                               : metrics.horizontalAdvance(m_caption) + metrics.horizontalAdvance(value);
        m_spacer->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
        m_mainLayout->invalidate();
    }
    m_value = value;
    update();
}

void KivoPanel::paintEvent(QPaintEvent*)
{
    const int W = width();
    const int H = height();
    if (!isVisible() || W <= 1 || H <= 1)
        return;
    QPainter p(this);
    p.setPen(m_parentColor);
    p.setBrush(m_parentColor);
    p.drawRect(QRect(QPoint(0, 0), QPoint(W - 2, H - 2)));

    p.setPen(m_backgroundColor);
    p.setBrush(m_backgroundColor);
    p.drawRoundedRect(QRect(0, 0, W - 1, H - 1), 5, 5, Qt::AbsoluteSize);
    if (!(m_roundedCorners & 1))
        p.drawRect(QRect(QPoint(0, 0), QPoint(4, 4)));
    if (!(m_roundedCorners & 2))
        p.drawRect(QRect(QPoint(W - 6, 0), QPoint(W - 2, 4)));
    if (!(m_roundedCorners & 4))
        p.drawRect(QRect(QPoint(W - 6, H - 6), QPoint(W - 2, H - 2)));
    if (!(m_roundedCorners & 8))
        p.drawRect(QRect(QPoint(0, H - 6), QPoint(4, H - 2)));

    p.setFont(m_font);
    p.setPen(m_textColor);
    p.setBrush(m_textColor);
    if (m_orientation == eVertical)
    {
        p.drawText(QRect(QPoint(0, 2), QPoint(W - 1, H)), Qt::AlignHCenter | Qt::AlignTop, m_caption);
        if (!m_value.isEmpty())
        {
            const QFontMetrics metrics(m_font);
            p.setPen(m_valueColor);
            p.setBrush(m_valueColor);
            p.drawText(QRect(QPoint(0, metrics.height() + 2), QPoint(W - 1, H)), Qt::AlignHCenter | Qt::AlignTop,
                       m_value);
        }
    }
    else
    {
        p.save();
        p.rotate(-90);
        p.drawText(QRect(QPoint(1 - H, 0), QPoint(-1, H - 2)), Qt::AlignHCenter, m_caption);
        p.restore();
    }
}
