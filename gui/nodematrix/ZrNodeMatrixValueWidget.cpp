/*
 * Shows a single double as centred text in a label that stays hidden until the first usable value
 * arrives. setValue chooses between the number and an unsupported-type text, then showDisplay puts
 * the label into the grid and makes it visible.
 */
#include "gui/nodematrix/ZrNodeMatrixValueWidget.h"

#include "gui/nodematrix/ZrNodeMatrixValueText.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace Zr
{
ZrNodeMatrixValueWidget::ZrNodeMatrixValueWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node, const QString& title,
                                                 const QString& objectName, QWidget* parent)
    : ZrNodeMatrixParameterWidget(editor, node, title, objectName, parent), m_display(new QLabel(this))
{
    m_display->setAlignment(Qt::AlignCenter);
    m_display->hide();
}

ZrNodeMatrixValueWidget::~ZrNodeMatrixValueWidget()
{
    qDebug().noquote() << QStringLiteral("~ZrNodeMatrixValueWidget instance %1").arg(objectName());
}

void ZrNodeMatrixValueWidget::setValue(QVariant value)
{
    // A null or invalid value leaves the panel as it was, so the last text stays up.
    if (value.isNull() || !value.isValid())
        return;
    if (value.type() == QVariant::Double)
        m_display->setText(valueText::number(value.toDouble()));
    else
        m_display->setText(valueText::unsupported(value));
    showDisplay();
}

void ZrNodeMatrixValueWidget::showDisplay()
{
    // Placed first: the layout hides a child it adopts while the panel is hidden.
    m_gridLayout->addWidget(m_display, 0, 0, -1, -1);
    m_display->setVisible(true);
    update();
}
} // namespace Zr
