/*
 * Stops wheel events for the objects it is installed on and leaves other events to the base class.
 */
#include "gui/nodematrix/ZrNodeMatrixGlobalWheelEventFilter.h"

#include <QEvent>

namespace Zr
{
ZrNodeMatrixGlobalWheelEventFilter::ZrNodeMatrixGlobalWheelEventFilter(QObject* parent) : QObject(parent) {}

bool ZrNodeMatrixGlobalWheelEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends delivery here.
    if (event->type() == QEvent::Wheel)
        return true;
    return QObject::eventFilter(watched, event);
}
} // namespace Zr
