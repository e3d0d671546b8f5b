/*
 * Offers context menus on the Extra group of the tree and turns the choice into signals. Adding
 * goes through a separate entry dialog, whose addDeadPixel signal leads to deadPixelAdded();
 * removing builds a pixel from the clicked row. Neither changes the tree here, so its rows stay as
 * they are until it is filled again.
 */
#include "gui/viewer/KivoViewSfxDeadPixelTreeWidget.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewSfxDeadPixelEntryDialog.h"

#include <QContextMenuEvent>
#include <QMenu>

KivoViewSfxDeadPixelTreeWidget::KivoViewSfxDeadPixelTreeWidget(KivoView& view, QWidget* parent)
    : QTreeWidget(parent), m_view(view)
{
}

KivoViewSfxDeadPixelTreeWidget::~KivoViewSfxDeadPixelTreeWidget() = default;

// The menu has this widget as parent, yet the caller may delete it earlier, as contextMenuEvent()
// does through its unique_ptr.
QMenu* KivoViewSfxDeadPixelTreeWidget::menuFor(QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    if (!item->parent() && item->text(0) == "Extra")
    {
        QMenu* menu = new QMenu(this);
        menu->addAction("Add dead pixel ...");
        return menu;
    }
    if (item->parent() && item->parent()->text(0) == "Extra")
    {
        QMenu* menu = new QMenu(this);
        menu->addAction("Remove dead pixel");
        return menu;
    }
    return nullptr;
}

void KivoViewSfxDeadPixelTreeWidget::openEntryDialog(const QPoint& globalPosition)
{
    // A dialog once created is reused, so its input survives and the signal below is connected
    // only once.
    if (m_entryDialog)
    {
        m_entryDialog->show();
        m_entryDialog->raise();
        m_entryDialog->activateWindow();
        return;
    }
    m_entryDialog.reset(new KivoViewSfxDeadPixelEntryDialog(m_view, nullptr));
    m_entryDialog->setGeometry(globalPosition.x(), globalPosition.y(), 400, 100);
    m_entryDialog->show();
    connect(m_entryDialog.get(), &KivoViewSfxDeadPixelEntryDialog::addDeadPixel, this,
            &KivoViewSfxDeadPixelTreeWidget::deadPixelAdded);
}

void KivoViewSfxDeadPixelTreeWidget::removeRow(QTreeWidgetItem* item)
{
    KivoDeadPixel pixel;
    pixel.x = item->text(2).toDouble();
    pixel.y = item->text(3).toDouble();
    pixel.extra = true;
    emit removeDeadPixel(pixel);
}

void KivoViewSfxDeadPixelTreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    std::unique_ptr<QMenu> menu(menuFor(item));
    if (!menu)
        return;
    const QPoint position = event->globalPos();
    QAction* chosen = menu->exec(position);
    if (!chosen)
        return;
    // Only the Extra group and the rows under it have a menu, so a parent is enough to tell
    // removing from adding.
    if (item->parent())
        removeRow(item);
    else
        openEntryDialog(position);
}

void KivoViewSfxDeadPixelTreeWidget::deadPixelAdded()
{
    if (m_entryDialog)
        emit addDeadPixel(m_entryDialog->getEntry());
}

bool KivoViewSfxDeadPixelTreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    if (!tree)
        return false;
    const int column = tree->sortColumn();
    const KivoViewSfxDeadPixelTreeWidget* deadPixelTree = qobject_cast<const KivoViewSfxDeadPixelTreeWidget*>(tree);
    // By value 9 comes before 10, while as text 10 would come before 9. A group row has no text in
    // these columns and counts as 0.
    if (deadPixelTree && deadPixelTree->numericalColumns().count(column))
        return text(column).toDouble() < other.text(column).toDouble();
    return text(column).toLower() < other.text(column).toLower();
}
