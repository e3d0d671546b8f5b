#ifndef GUI_JOBS_ZRITEMDELEGATE_H
#define GUI_JOBS_ZRITEMDELEGATE_H

#include <QItemDelegate>

namespace Zr
{
// Moves values between the job data model's cells and the widgets of a job form; the column
// decides the widget kind and the conversion.
class ZrItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ZrItemDelegate(QObject* parent = nullptr);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void changedByDelegate(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;
    void changedToolTipColumn(const QModelIndex& index) const;
};
} // namespace Zr

#endif
