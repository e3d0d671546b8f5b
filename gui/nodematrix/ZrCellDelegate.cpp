/*
 * Paints a cell's background brush first and then the standard item without its focus state.
 */
#include "gui/nodematrix/ZrCellDelegate.h"

#include <QBrush>
#include <QPainter>

namespace Zr
{
CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, background.value<QBrush>());
    // The option is const, so the focus flag is cleared on a copy.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
} // namespace Zr
