/*
 * Adds a row of tabs to the title bar of a KivoGroupBox. Each constructor builds the tab widget
 * through prepareTabs; resizeEvent places it in the right part of the bar, and its currentChanged
 * signal is passed on as the box's own.
 */
#include "gui/toolkit/KivoGroupBoxTabbed.h"

#include <QResizeEvent>
#include <QTabWidget>

#include <cmath>

KivoGroupBoxTabbed::KivoGroupBoxTabbed(QWidget* parent) : KivoGroupBox(parent)
{
    prepareTabs();
}

KivoGroupBoxTabbed::KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, QWidget* parent)
    : KivoGroupBox(splitter, placement, parent)
{
    prepareTabs();
}

KivoGroupBoxTabbed::KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, const QString& title, QWidget* parent)
    : KivoGroupBox(splitter, placement, title, parent)
{
    prepareTabs();
}

KivoGroupBoxTabbed::KivoGroupBoxTabbed(KivoSplitter* splitter, int placement, const QString& title, const QString& name,
                                       QWidget* parent)
    : KivoGroupBox(splitter, placement, title, name, parent)
{
    prepareTabs();
}

void KivoGroupBoxTabbed::prepareTabs()
{
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->clear();
    m_tabWidget->setVisible(true);
    m_tabWidth = 0.7;
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &KivoGroupBoxTabbed::currentChanged);
}

void KivoGroupBoxTabbed::addTab(const QString& title)
{
    // The page is an empty widget owned by the tab widget. The first tab added becomes current,
    // which emits currentChanged(0).
    m_tabWidget->addTab(new QWidget, title);
}

int KivoGroupBoxTabbed::count() const
{
    return m_tabWidget->count();
}

int KivoGroupBoxTabbed::tabSelected() const
{
    return m_tabWidget->currentIndex();
}

QString KivoGroupBoxTabbed::tabText(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return m_tabWidget->tabText(index);
}

void KivoGroupBoxTabbed::setTabWidth(double width)
{
    // NaN would pass both range comparisons, so it needs its own test. An accepted share is
    // applied at the next resize.
    if (std::isnan(width) || width < 0.0 || width > 1.0)
        return;
    m_tabWidth = width;
}

void KivoGroupBoxTabbed::setCurrentIndex(int index)
{
    m_tabWidget->setCurrentIndex(index);
}

void KivoGroupBoxTabbed::resizeEvent(QResizeEvent* event)
{
    if (count() > 0)
    {
        // At a width of 400 and a share of 0.7 the row runs from x = 120 to 399.
        const int x = static_cast<int>(width() * (1.0 - m_tabWidth));
        m_tabWidget->setGeometry(QRect(QPoint(x, 0), QPoint(width() - 1, 24)));
    }
    KivoGroupBox::resizeEvent(event);
}
