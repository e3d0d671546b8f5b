/*
 * Shows one incoming value as centred text in a label laid over the panel's grid. Each setValue
 * call picks the wording by the variant's type, with an error text as the fallback, and ends in
 * showDisplay, which brings up the label that stays hidden until the first call.
 */
#include "gui/nodematrix/ZrNodeMatrixValueVectorWidget.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixValueText.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace Zr
{
ZrNodeMatrixValueVectorWidget::ZrNodeMatrixValueVectorWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node,
                                                             const QString& title, const QString& objectName,
                                                             QWidget* parent)
    : ZrNodeMatrixParameterWidget(editor, node, title, objectName, parent), m_display(new QLabel(this))
{
    m_display->setAlignment(Qt::AlignCenter);
    m_display->hide();
}

ZrNodeMatrixValueVectorWidget::~ZrNodeMatrixValueVectorWidget()
{
    qDebug().noquote() << QStringLiteral("~ZrNodeMatrixValueVectorWidget instance %1").arg(objectName());
}

void ZrNodeMatrixValueVectorWidget::setValue(QVariant value)
{
    // Bad data is displayed rather than ignored, so it replaces the value shown before.
    if (!value.isValid() || value.isNull())
    {
        m_display->setText(valueText::invalidOrNull(value));
        showDisplay();
        return;
    }
    // The exact type id is tested here, so pairLines receives a vector it can convert and does not
    // reach its error text.
    if (value.userType() == qMetaTypeId<StdDoublePairVector>())
        m_display->setText(valueText::pairLines(value));
    else if (value.type() == QVariant::Double)
        m_display->setText(QStringLiteral("Double\n%1").arg(value.toDouble()));
    else
        m_display->setText(valueText::unsupported(value));
    showDisplay();
}

void ZrNodeMatrixValueVectorWidget::showDisplay()
{
    // Placed first: the layout hides a child it adopts while the panel is hidden.
    m_gridLayout->addWidget(m_display, 0, 0, -1, -1);
    m_display->setVisible(true);
    update();
}
} // namespace Zr
