#include "gui/nodematrix/ZrNodeMatrixDial.h"

#include <QDebug>

namespace Zr
{
ZrNodeMatrixDial::ZrNodeMatrixDial(const QString& parameterName, QWidget* parent)
    : QDial(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
    setNotchesVisible(true);
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(slotEditingFinished()));
}

ZrNodeMatrixDial::~ZrNodeMatrixDial()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixDial instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixDial::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixDial::currentSetting() const
{
    return QVariant(value());
}

void ZrNodeMatrixDial::preset(const QVariant& value)
{
    setValue(value.toInt());
}

void ZrNodeMatrixDial::setEditable(bool editable)
{
    setEnabled(editable);
}

void ZrNodeMatrixDial::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixDial::addNodeActionName(const QString&) {}

void ZrNodeMatrixDial::display(const QVariant& value)
{
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixDial::slotEditingFinished()
{
    emit nodeMessage(parameterName(), QVariant(value()), m_render);
    m_render = true;
}
} // namespace Zr
