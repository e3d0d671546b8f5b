#ifndef GUI_NODEMATRIX_ZRCELLDELEGATE_H
#define GUI_NODEMATRIX_ZRCELLDELEGATE_H

#include <QStyledItemDelegate>

namespace Zr
{
// Item delegate of the node table: background brush, no focus frame.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
} // namespace Zr

#endif
