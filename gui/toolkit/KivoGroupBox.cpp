/*
 * Collapses a titled box by moving the handles of the splitter it sits in. A click on the open box
 * stores the splitter's state, hides the managed widgets and moves the handles according to the
 * placement number; a click on the collapsed box shows the widgets and restores that state.
 * Without a splitter, clicks do nothing. paintEvent draws the arrow for the current flag.
 */
#include "gui/toolkit/KivoGroupBox.h"

#include "gui/toolkit/KivoSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

KivoGroupBox::KivoGroupBox(QWidget* parent) : QGroupBox(parent)
{
    init(nullptr, 0, QStringLiteral("KivoGroupBox"));
}

KivoGroupBox::KivoGroupBox(KivoSplitter* splitter, int placement, QWidget* parent) : QGroupBox(parent)
{
    init(splitter, placement, QStringLiteral("KivoGroupBox"));
}

KivoGroupBox::KivoGroupBox(KivoSplitter* splitter, int placement, const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    init(splitter, placement, QStringLiteral("KivoGroupBox"));
}

KivoGroupBox::KivoGroupBox(KivoSplitter* splitter, int placement, const QString& title, const QString& name,
                           QWidget* parent)
    : QGroupBox(title, parent)
{
    init(splitter, placement, name);
}

void KivoGroupBox::init(KivoSplitter* splitter, int placement, const QString& name)
{
    setObjectName(name);
    m_splitter = splitter;
    m_placement = placement;
    m_collapseEnabled = true;
    m_collapsed = false;
    m_buttonArea = QRect(QPoint(0, 0), QPoint(29, 29));
    // With the size hints ignored, the contents do not stop the splitter from squeezing the box to
    // its title bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setProperty("kivouistyle", QStringLiteral("standard_mac"));
    if (m_splitter)
        connect(m_splitter, &QSplitter::splitterMoved, this, &KivoGroupBox::trackSplitter);
}

void KivoGroupBox::manage(QWidget* widget)
{
    m_managed.append(widget);
}

void KivoGroupBox::showParts()
{
    for (QWidget* w : m_managed)
        w->setVisible(true);
}

void KivoGroupBox::hideParts()
{
    for (QWidget* w : m_managed)
        w->setVisible(false);
}

void KivoGroupBox::setCollapsed(bool collapsed)
{
    // Changes the flag and the arrow only. After true, the next click shows the parts and restores
    // m_splitterState, so that state has to be set as well.
    m_collapsed = collapsed;
    update();
}

void KivoGroupBox::enableCollapse(bool enable)
{
    m_collapseEnabled = enable;
    update();
}

void KivoGroupBox::trackSplitter(int, int)
{
    // Any handle of the splitter leads here, not only one beside the box.
    if (m_collapsed)
        showParts();
}

void KivoGroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_buttonArea.contains(event->pos()) || !m_splitter)
        return;
    if (!m_collapsed)
    {
        m_splitterState = m_splitter->saveState();
        int minimum = 0;
        int maximum = 0;
        m_splitter->getRange(1, &minimum, &maximum);
        hideParts();
        switch (m_placement)
        {
            case 0:
                m_splitter->moveHandle(minimum + 38, 1);
                break;
            case 1:
                m_splitter->moveHandle(maximum - 38, 1);
                break;
            case 2:
                m_splitter->moveHandle(minimum, 1);
                break;
            case 3:
                m_splitter->moveHandle(maximum, 1);
                break;
            case 4:
                // With a maximum of 600, handle 2 goes to 319 and handle 1 to 281, which leaves 38
                // pixels between them.
                m_splitter->moveHandle(maximum / 2 + 19, 2);
                m_splitter->moveHandle(maximum / 2 - 19, 1);
                break;
            default:
                break;
        }
        // Set after the moves: a splitterMoved signal sent by them would otherwise make
        // trackSplitter show the parts just hidden.
        m_collapsed = true;
    }
    else
    {
        showParts();
        // Restores every handle, so moves made while the box was collapsed are undone.
        m_splitter->restoreState(m_splitterState);
        m_collapsed = false;
    }
    update();
}

void KivoGroupBox::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    if (!m_collapseEnabled)
        return;
    QPainter painter(this);
    if (m_collapsed)
        painter.drawPixmap(10, 7, QPixmap(QStringLiteral(":/arrow_right")));
    else
        painter.drawPixmap(7, 10, QPixmap(QStringLiteral(":/arrow_down")));
}
