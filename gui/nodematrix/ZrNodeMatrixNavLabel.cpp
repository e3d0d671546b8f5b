/*
 * Repeats one scroll or zoom step on a graphics view while the pointer is over the label.
 * enterEvent starts a timer, each timeout runs update, which picks the step from the action code
 * given at construction, and leaveEvent stops the timer. The scroll bars are fetched once in the
 * constructor, so the view has to keep them while the label is in use.
 */
#include "gui/nodematrix/ZrNodeMatrixNavLabel.h"

#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"

#include <QDebug>
#include <QScrollBar>
#include <QTimer>

namespace Zr
{
ZrNodeMatrixNavLabel::ZrNodeMatrixNavLabel(ZrNodeMatrixGraphicsView* view, int action, QWidget* parent)
    : QLabel(parent), m_view(view), m_action(action), m_timer(new QTimer(this)),
      m_verticalScrollBar(view ? view->verticalScrollBar() : nullptr),
      m_horizontalScrollBar(view ? view->horizontalScrollBar() : nullptr)
{
    setMouseTracking(true);
    m_timer->setInterval(50);
    // The string-based lookup starts at the most derived class, so it finds this update and not
    // the QWidget slot of the same name.
    connect(m_timer, SIGNAL(timeout()), this, SLOT(update()));
}

ZrNodeMatrixNavLabel::~ZrNodeMatrixNavLabel() = default;

void ZrNodeMatrixNavLabel::enterEvent(QEvent* event)
{
    QLabel::enterEvent(event);
    m_timer->start(50);
}

void ZrNodeMatrixNavLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    m_timer->stop();
}

void ZrNodeMatrixNavLabel::update()
{
    // Also guards the scroll bar pointers, which the constructor leaves null without a view.
    if (!m_view)
        return;
    switch (m_action)
    {
        case 0:
            // setValue clamps to the bar's range, so scrolling stops at the edge.
            m_verticalScrollBar->setValue(m_verticalScrollBar->value() - 25);
            break;
        case 1:
            m_verticalScrollBar->setValue(m_verticalScrollBar->value() + 25);
            break;
        case 2:
            m_horizontalScrollBar->setValue(m_horizontalScrollBar->value() + 25);
            break;
        case 3:
            m_horizontalScrollBar->setValue(m_horizontalScrollBar->value() - 25);
            break;
        case 4:
            // zoomIn centres only when it changed something.
            m_view->zoomIn();
            break;
        case 5:
            m_view->zoomOut();
            break;
        case 6:
            m_view->zoomOverview();
            break;
        case 7:
            m_view->zoomTo(1.0);
            break;
        case 8:
            m_view->zoomTo(0.75);
            break;
        case 9:
            m_view->zoomTo(0.5);
            break;
        case 10:
            m_view->zoomTo(0.25);
            break;
        default:
            break;
    }
}
} // namespace Zr
