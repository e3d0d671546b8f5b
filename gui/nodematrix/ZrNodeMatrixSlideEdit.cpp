/*
 * Connects a slider row to a numeric node parameter. A change in the row reaches slotValueChanged,
 * which passes on to slotEditingFinished, and that emits nodeMessage with the value read from the
 * row's number field. sendMessage() takes the same last step without a change.
 */
#include "gui/nodematrix/ZrNodeMatrixSlideEdit.h"

#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"

#include <QDebug>
#include <QHBoxLayout>

namespace Zr
{
ZrNodeMatrixSlideEdit::ZrNodeMatrixSlideEdit(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_row(nullptr)
{
    auto* layout = new QHBoxLayout;
    // Created without a parent; setLayout below makes this widget its parent and so its owner.
    m_row = new ZrSliderEditCombiWidget;
    m_row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(m_row, 0);
    setLayout(layout);
    connect(m_row, SIGNAL(valueChanged(double)), this, SLOT(slotValueChanged(double)));
}

ZrNodeMatrixSlideEdit::~ZrNodeMatrixSlideEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixSlideEdit instance %1 parameter %2").arg(objectName(), parameterName());
}

void ZrNodeMatrixSlideEdit::setRange(double min, double max, double step, double pageSize)
{
    // The page size is cut to a whole number, so 2.7 arrives as 2.
    m_row->slider()->setRange(min, max, step, static_cast<int>(pageSize));
}

QObject* ZrNodeMatrixSlideEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixSlideEdit::currentSetting() const
{
    return QVariant(m_row->edit()->value());
}

void ZrNodeMatrixSlideEdit::preset(const QVariant& value)
{
    // A value that does not convert to a number becomes 0.
    m_row->edit()->setValue(value.toDouble());
}

void ZrNodeMatrixSlideEdit::setEditable(bool) {}

void ZrNodeMatrixSlideEdit::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixSlideEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixSlideEdit::display(const QVariant& value)
{
    // This blocks the control's own signals, not those of the row. A change in the row can still
    // run slotValueChanged, but the nodeMessage it emits is not delivered.
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixSlideEdit::slotEditingFinished()
{
    emit nodeMessage(parameterName(), currentSetting().toDouble(), m_render);
    // A false flag from sendMessage() is used up by one message.
    m_render = true;
}

void ZrNodeMatrixSlideEdit::slotValueChanged(double)
{
    slotEditingFinished();
}
} // namespace Zr
