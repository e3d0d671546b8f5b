#include "gui/toolkit/PerfMonRelay.h"

#include <QCoreApplication>

namespace Zr
{
void PerfMonRelay::postEventTo(QObject* target, QEvent::Type type)
{
    QCoreApplication::postEvent(target, new QEvent(type));
}
} // namespace Zr
