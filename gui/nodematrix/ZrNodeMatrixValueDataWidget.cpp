/*
 * Shows a reported value in a read-only text display, choosing the text by the type the value
 * holds. Invalid or null values are dealt with first, then tables, pairs and doubles, and the rest
 * gets a fallback text. Each path ends in showDisplay, which puts the display into the grid and
 * makes it visible.
 */
#include "gui/nodematrix/ZrNodeMatrixValueDataWidget.h"

#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixValueText.h"

#include <QDebug>
#include <QGridLayout>
#include <QScrollBar>
#include <QTextEdit>

namespace Zr
{
ZrNodeMatrixValueDataWidget::ZrNodeMatrixValueDataWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node,
                                                         const QString& title, const QString& objectName,
                                                         QWidget* parent)
    : ZrNodeMatrixParameterWidget(editor, node, title, objectName, parent), m_display(new QTextEdit(this))
{
    m_display->setReadOnly(true);
    m_display->setAcceptRichText(true);
    // Stays hidden until the first setValue call, which shows it even for an invalid value.
    m_display->hide();
}

ZrNodeMatrixValueDataWidget::~ZrNodeMatrixValueDataWidget()
{
    qDebug().noquote() << QStringLiteral("~ZrNodeMatrixValueDataWidget instance %1").arg(objectName());
}

void ZrNodeMatrixValueDataWidget::setValue(QVariant value)
{
    if (!value.isValid() || value.isNull())
    {
        m_display->setHtml(valueText::invalidOrNull(value));
        showDisplay();
        return;
    }
    // Registered custom types are told apart by userType(), not by type(). The later test for a
    // double is exact, so an int or float value ends in the last branch.
    if (value.userType() == qMetaTypeId<VariantValueTableData>())
    {
        if (value.canConvert<VariantValueTableData>())
        {
            const QString html = QString::fromStdString(value.value<VariantValueTableData>().asColorizedHtml());
            // Successive tables keep the user's scroll position.
            const int vertical = m_display->verticalScrollBar()->value();
            const int horizontal = m_display->horizontalScrollBar()->value();
            // Replacing the document resets the view, so both positions are read before this call.
            // A scroll bar limits what it is given to its range, so a smaller table stops at its
            // edge.
            m_display->setHtml(html);
            m_display->verticalScrollBar()->setValue(vertical);
            m_display->horizontalScrollBar()->setValue(horizontal);
        }
        else
        {
            m_display->setText(QStringLiteral("internal error: can't convert received data of type %1 to ValueData")
                                   .arg(valueText::typeName(value)));
        }
    }
    else if (value.userType() == qMetaTypeId<StdDoublePairVector>())
        m_display->setText(valueText::pairLines(value));
    else if (value.type() == QVariant::Double)
        m_display->setText(QStringLiteral("Double\n%1").arg(value.toDouble()));
    else
        m_display->setText(valueText::unsupported(value));
    showDisplay();
}

void ZrNodeMatrixValueDataWidget::showDisplay()
{
    // Placed first: the layout hides a child it adopts while the panel is hidden.
    m_gridLayout->addWidget(m_display, 0, 0, -1, -1);
    m_display->setVisible(true);
    update();
}
} // namespace Zr
