#ifndef GUI_ENGINE_ZRRENDERQUEUEDELEGATE_H
#define GUI_ENGINE_ZRRENDERQUEUEDELEGATE_H

#include <QStringList>
#include <QStyledItemDelegate>

namespace Zr
{
// Draws a job's progress as a bar with its frame count and offers the render queues when the
// render host is edited.
class ZrRenderQueueDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ZrRenderQueueDelegate(const QStringList& queueNames, QObject* parent = nullptr);
    ~ZrRenderQueueDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The progress-bar option paint() draws for a cell of column 2.
    static QStyleOptionProgressBar progressOption(const QStyleOptionViewItem& option, const QModelIndex& index);

private:
    QStringList m_queueNames;
};
} // namespace Zr

#endif
