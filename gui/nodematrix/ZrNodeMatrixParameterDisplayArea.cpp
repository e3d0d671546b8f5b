#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"

#include <QDebug>
#include <QGraphicsProxyWidget>

namespace Zr
{
namespace
{
const char* const HostedWidgetProperty = "hostedWidget";
}

ZrNodeMatrixParameterDisplayArea::ZrNodeMatrixParameterDisplayArea(QGraphicsItem* parent)
    : QObject(), QGraphicsRectItem(parent)
{
}

ZrNodeMatrixParameterDisplayArea::~ZrNodeMatrixParameterDisplayArea()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

QGraphicsProxyWidget* ZrNodeMatrixParameterDisplayArea::hostedWidget() const
{
    return qobject_cast<QGraphicsProxyWidget*>(property(HostedWidgetProperty).value<QObject*>());
}

void ZrNodeMatrixParameterDisplayArea::setHostedWidget(QGraphicsProxyWidget* proxy)
{
    setProperty(HostedWidgetProperty, QVariant::fromValue<QObject*>(proxy));
}
} // namespace Zr
