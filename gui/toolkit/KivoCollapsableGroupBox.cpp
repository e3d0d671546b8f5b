/*
 * Shrinks a titled box to its title bar and back when the left button is released over its button
 * area. A click flips m_collapsed, shows or hides the widgets handed to manage, and changes the
 * height limits and the kivouistyle property that the style sheet reads. paintEvent then draws the
 * arrow that matches the flag.
 */
#include "gui/toolkit/KivoCollapsableGroupBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

KivoCollapsableGroupBox::KivoCollapsableGroupBox(QWidget* parent) : QGroupBox(parent)
{
    init(QStringLiteral("KivoCollapsableGroupBox"));
}

KivoCollapsableGroupBox::KivoCollapsableGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    init(QStringLiteral("KivoCollapsableGroupBox"));
}

KivoCollapsableGroupBox::KivoCollapsableGroupBox(const QString& title, const QString& name, QWidget* parent)
    : QGroupBox(title, parent)
{
    init(name);
}

void KivoCollapsableGroupBox::init(const QString& name)
{
    setObjectName(name);
    m_collapsed = false;
    // Both corners are inclusive, so this is 30 by 30 pixels, as high as the collapsed box.
    m_buttonArea = QRect(QPoint(0, 0), QPoint(29, 29));
    m_expandedMinimumHeight = 0;
    m_expandedMaximumHeight = 0;
    setProperty("kivouistyle", QStringLiteral("standard_mac"));
}

void KivoCollapsableGroupBox::manage(QWidget* widget)
{
    // Only the pointer is kept and nothing takes it out again, so the widget must still exist at
    // every later toggle.
    m_managed.append(widget);
}

void KivoCollapsableGroupBox::showParts()
{
    for (QWidget* w : m_managed)
        w->setVisible(true);
}

void KivoCollapsableGroupBox::hideParts()
{
    for (QWidget* w : m_managed)
        w->setVisible(false);
}

void KivoCollapsableGroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buttonArea.contains(event->pos()))
        return;
    // Both highlighted styles contain this word, so the highlight survives a toggle in either
    // direction.
    const bool highlighted = property("kivouistyle").toString().contains(QLatin1String("highlighted"));
    if (m_collapsed)
    {
        showParts();
        setMaximumHeight(m_expandedMaximumHeight);
        setMinimumHeight(m_expandedMinimumHeight);
        setProperty("kivouistyle", highlighted ? QStringLiteral("title_highlighted") : QStringLiteral("standard"));
        m_collapsed = false;
    }
    else
    {
        // Zero means not stored yet. The limit has to be read before setFixedHeight, which
        // overwrites it with 30.
        if (m_expandedMaximumHeight == 0)
            m_expandedMaximumHeight = maximumHeight();
        hideParts();
        setFixedHeight(30);
        setProperty("kivouistyle",
                    highlighted ? QStringLiteral("title_highlighted_collapsed") : QStringLiteral("standard_collapsed"));
        m_collapsed = true;
    }
    // A changed dynamic property reaches the style sheet only through a new polish.
    style()->unpolish(this);
    style()->polish(this);
}

void KivoCollapsableGroupBox::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    if (m_collapsed)
        painter.drawPixmap(10, 7, QPixmap(QStringLiteral(":/arrow_right")));
    else
        painter.drawPixmap(7, 10, QPixmap(QStringLiteral(":/arrow_down")));
}
