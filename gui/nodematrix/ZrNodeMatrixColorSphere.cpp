/*
 * Adds only construction and a logged destruction to ZrNodeMatrixBallRows, which receives the
 * parameter name, the parent and an empty braced argument.
 */
#include "gui/nodematrix/ZrNodeMatrixColorSphere.h"

#include <QDebug>

namespace Zr
{
ZrNodeMatrixColorSphere::ZrNodeMatrixColorSphere(const QString& parameterName, QWidget* parent)
    : ZrNodeMatrixBallRows(parameterName, parent, {})
{
}

ZrNodeMatrixColorSphere::~ZrNodeMatrixColorSphere()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixColorSphere instance %1 parameter %2").arg(objectName(), parameterName());
}
} // namespace Zr
