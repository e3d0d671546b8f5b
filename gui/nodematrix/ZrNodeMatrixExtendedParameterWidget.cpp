#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"

#include <QDebug>
#include <QGridLayout>

namespace Zr
{
ZrNodeMatrixExtendedParameterWidget::ZrNodeMatrixExtendedParameterWidget(const QString& title,
                                                                         const QString& objectName, QWidget* parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
    QWidget::setLayout(new QGridLayout);
}

ZrNodeMatrixExtendedParameterWidget::~ZrNodeMatrixExtendedParameterWidget()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

QGridLayout* ZrNodeMatrixExtendedParameterWidget::layout() const
{
    return qobject_cast<QGridLayout*>(QWidget::layout());
}
} // namespace Zr
