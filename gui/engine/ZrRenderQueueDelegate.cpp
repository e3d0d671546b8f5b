/*
 * Draws the progress cell of the render job table and lets the user choose a render host from a
 * list. The paint path reads the whole row through the model, builds a progress-bar option from it
 * and hands that to the application style. The edit path fills a combo box with the queue names
 * given at construction, selects the current one and writes the chosen text back to the model.
 */
#include "gui/engine/ZrRenderQueueDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPainter>

namespace Zr
{
ZrRenderQueueDelegate::ZrRenderQueueDelegate(const QStringList& queueNames, QObject* parent)
    : QStyledItemDelegate(parent), m_queueNames(queueNames)
{
}

ZrRenderQueueDelegate::~ZrRenderQueueDelegate() {}

QStyleOptionProgressBar ZrRenderQueueDelegate::progressOption(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index)
{
    // Whatever column the index names, the numbers come from fixed cells of its row: frames done
    // from column 2, the total from column 4, the status from the user role of column 0.
    const QAbstractItemModel* model = index.model();
    const int done = model->data(model->index(index.row(), 2), Qt::DisplayRole).toInt();
    const int total = model->data(model->index(index.row(), 4), Qt::DisplayRole).toInt();
    const int status = model->data(model->index(index.row(), 0), Qt::UserRole).toInt();

    QStyleOptionProgressBar bar;
    bar.rect = option.rect;
    bar.minimum = 0;
    bar.maximum = total;
    bar.progress = done;
    // With 30 of 120 frames done the text is "30/120" and the bar is a quarter full.
    bar.text = QStringLiteral("%1/%2").arg(done).arg(total);
    bar.textAlignment = Qt::AlignCenter;
    bar.textVisible = true;

    QColor highlight(QStringLiteral("#c2c011"));
    // Status 4 (JobError) turns the bar red and 3 (JobStopped) orange; other numbers keep the
    // yellow.
    if (status == 4)
        highlight = QColor(QStringLiteral("#C80014"));
    else if (status == 3)
        highlight = QColor(QStringLiteral("#FFAE00"));
    const QColor dark(QStringLiteral("#020202"));
    // All three groups get the same colours, so the bar doesn't change when its window loses
    // focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        bar.palette.setColor(group, QPalette::Button, dark);
        bar.palette.setColor(group, QPalette::Base, dark);
        bar.palette.setColor(group, QPalette::Highlight, highlight);
    }
    return bar;
}

void ZrRenderQueueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 2)
    {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionProgressBar bar = progressOption(option, index);
    // The style may change pen, brush or clipping; restoring them keeps the next cells unaffected.
    painter->save();
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
    painter->restore();
}

QWidget* ZrRenderQueueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const
{
    // Returning null opens no editor for the other columns.
    if (index.column() != 3)
        return nullptr;
    QComboBox* box = new QComboBox(parent);
    box->setProperty("kivouistyle", QStringLiteral("2"));
    box->addItems(m_queueNames);
    if (QAbstractItemView* list = box->view())
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return box;
}

void ZrRenderQueueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (index.column() != 3)
        return;
    QComboBox* box = qobject_cast<QComboBox*>(editor);
    if (!box)
        return;
    // An unknown name gives index -1, which leaves the box without a selection.
    box->setCurrentIndex(box->findText(index.data(Qt::DisplayRole).toString(), Qt::MatchExactly));
}

void ZrRenderQueueDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (index.column() != 3)
        return;
    if (QComboBox* box = qobject_cast<QComboBox*>(editor))
        model->setData(index, box->currentText(), Qt::EditRole);
}
} // namespace Zr
