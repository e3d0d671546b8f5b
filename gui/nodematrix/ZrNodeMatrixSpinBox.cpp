/*
 * Turns a spin box into a node parameter control. Each change of value runs slotValueChanged,
 * which fits the width and emits nodeMessage; sendMessage() calls the same slot directly, so it
 * sends even when the value is unchanged.
 */
#include "gui/nodematrix/ZrNodeMatrixSpinBox.h"

#include "gui/toolkit/KivoMessageBox.h"

#include <QDebug>
#include <QFontMetrics>

namespace Zr
{
ZrNodeMatrixSpinBox::ZrNodeMatrixSpinBox(const QString& parameterName, QWidget* parent)
    : QSpinBox(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
    connect(this, SIGNAL(valueChanged(int)), this, SLOT(slotValueChanged(int)));
}

ZrNodeMatrixSpinBox::~ZrNodeMatrixSpinBox()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixSpinBox instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixSpinBox::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixSpinBox::currentSetting() const
{
    return QVariant(value());
}

void ZrNodeMatrixSpinBox::preset(const QVariant& val)
{
    bool ok = false;
    // An invalid variant leaves ok false, so it is rejected just like text that is no integer; the
    // old value stays.
    const int v = val.isValid() ? val.toInt(&ok) : 0;
    if (!ok)
    {
        KivoMessageBox::warning(
            nullptr, QStringLiteral("ZrNodeMatrixSpinBox"),
            tr("Scripting 'preset(\"%1\",\"%2\")' is rejected. Parameter value invalid (not accepted).")
                .arg(parameterName(), val.toString()),
            QString());
        return;
    }
    // QSpinBox emits valueChanged only for a new value, so an unchanged preset sends nothing.
    setValue(v);
}

void ZrNodeMatrixSpinBox::setEditable(bool editable)
{
    setReadOnly(!editable);
}

void ZrNodeMatrixSpinBox::sendMessage(bool render)
{
    m_render = render;
    slotValueChanged(value());
}

void ZrNodeMatrixSpinBox::addNodeActionName(const QString&) {}

void ZrNodeMatrixSpinBox::display(const QVariant& value)
{
    // The block covers valueChanged itself, so slotValueChanged does not run and nothing is sent.
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixSpinBox::slotValueChanged(int v)
{
    // The widest allowed size follows the number: text 30 pixels wide gives a limit of 80.
    setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QString::number(v)) + 50);
    emit nodeMessage(parameterName(), QVariant(v), m_render);
    // Back to the default, so a false flag affects one message only.
    m_render = true;
}
} // namespace Zr
