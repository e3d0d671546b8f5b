/*
 * Provides the cell grid that holds parameter panels, and the context menus for its cells and
 * headers. A Control-click goes through contextMenuEvent, which picks the layout menu or the
 * render-target menu by the table's selection mode; the entry lists are computed by separate const
 * methods, so they can be queried without opening a menu. The table never moves a panel, changes a
 * span or alters a node itself: a choice only leaves as a signal, and the receiver has to carry it
 * out.
 */
#include "gui/nodematrix/ZrNodeMatrixNodeTable.h"

#include "gui/nodematrix/ZrCellDelegate.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>

namespace Zr
{
namespace
{
// These texts are both the menu labels and the keys by which execEditingMenu recognises the chosen
// action, so the layout texts must stay distinct.
const char* const ShiftLeft = "Shift left";
const char* const ShiftRight = "Shift right";
const char* const ShiftUp = "Shift up";
const char* const ShiftDown = "Shift down";
const char* const RowSpanPlus = "RowSpan ++";
const char* const RowSpanMinus = "RowSpan --";
const char* const ColSpanPlus = "ColSpan ++";
const char* const ColSpanMinus = "ColSpan --";
const char* const ManageTargets = "Manage render targets ...";
const char* const RemoveTarget = "Remove from render targets";
const char* const AddTarget = "Add to render targets";
} // namespace

ZrNodeMatrixNodeTableCellProxy::ZrNodeMatrixNodeTableCellProxy(QWidget* parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
}

// Finds the panel by walking the layout, so no separate pointer can go stale; layout items that
// are not widgets are skipped.
QWidget* ZrNodeMatrixNodeTableCellProxy::widget() const
{
    for (int i = 0; i < m_layout->count(); ++i)
    {
        if (QWidget* held = m_layout->itemAt(i)->widget())
            return held;
    }
    return nullptr;
}

void ZrNodeMatrixNodeTableCellProxy::setWidget(QWidget* widget)
{
    // A second widget is ignored without notice, so an occupied cell must be emptied with
    // removeWidget first. The this-> is needed because the parameter hides the method.
    if (!widget || this->widget())
        return;
    m_layout->addWidget(widget);
    // Adding to the layout can reparent the widget, and Qt hides a widget whose parent changes, so
    // it is shown explicitly.
    widget->show();
}

void ZrNodeMatrixNodeTableCellProxy::removeWidget(QWidget* widget)
{
    // Only the layout lets go here; the widget remains a child of the proxy until someone gives it
    // another parent.
    if (widget)
        m_layout->removeWidget(widget);
}

ZrNodeMatrixSecondaryHeaderView::ZrNodeMatrixSecondaryHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    // A header view created by hand does not react to section clicks by default, unlike those a
    // table view makes for itself.
    setSectionsClickable(true);
}

void ZrNodeMatrixSecondaryHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    ZrNodeMatrixPopupMenu menu;
    QAction* save = menu.addAction(QStringLiteral("Save current table layout"));
    // exec blocks until the menu closes and returns null when it is dismissed, which never equals
    // the save action.
    if (menu.exec(QCursor::pos()) == save)
        emit saveTableLayout();
    event->accept();
}

ZrNodeMatrixNodeTable::ZrNodeMatrixNodeTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    setContentsMargins(0, 0, 0, 0);
    // The table does not take ownership of a delegate; being its parent is what gets it deleted.
    setItemDelegate(new CellDelegate(this));
    setStyleSheet(QStringLiteral("QTableWidget { border: none;}"));
}

ZrNodeMatrixNodeTableCellProxy* ZrNodeMatrixNodeTable::proxy(int row, int column) const
{
    return qobject_cast<ZrNodeMatrixNodeTableCellProxy*>(cellWidget(row, column));
}

// Goes from cell to proxy to panel to node, and yields null as soon as one of these is missing or
// of another type.
ZrNode* ZrNodeMatrixNodeTable::nodeAt(int row, int column) const
{
    ZrNodeMatrixNodeTableCellProxy* cell = proxy(row, column);
    ZrNodeMatrixParameterWidget* panel = cell ? qobject_cast<ZrNodeMatrixParameterWidget*>(cell->widget()) : nullptr;
    return panel ? &panel->node() : nullptr;
}

QStringList ZrNodeMatrixNodeTable::editingMenuEntries(int row, int column) const
{
    QStringList entries;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // Layout entries are offered only when this cell is the sole selected one, so a click beside
    // the selection or on a multiple selection opens nothing.
    if (selected.size() != 1 || selected.first().row() != row || selected.first().column() != column)
        return entries;
    // A cell without a proxy does not count as empty, so a span is not offered towards it.
    auto emptyCell = [this](int r, int c)
    {
        ZrNodeMatrixNodeTableCellProxy* cell = proxy(r, c);
        return cell && !cell->widget();
    };
    // In a 3 by 3 table with empty neighbours and no spans, cell (0, 0) gets Shift right, Shift
    // down, RowSpan ++ and ColSpan ++; the other four fail their border or span test.
    if (column > 0)
        entries << QString::fromLatin1(ShiftLeft);
    if (column < columnCount() - 1)
        entries << QString::fromLatin1(ShiftRight);
    if (row > 0)
        entries << QString::fromLatin1(ShiftUp);
    if (row < rowCount() - 1)
        entries << QString::fromLatin1(ShiftDown);
    if (row < rowCount() - 1 && emptyCell(row + 1, column))
        entries << QString::fromLatin1(RowSpanPlus);
    if (rowSpan(row, column) > 1)
        entries << QString::fromLatin1(RowSpanMinus);
    if (column < columnCount() - 1 && emptyCell(row, column + 1))
        entries << QString::fromLatin1(ColSpanPlus);
    if (columnSpan(row, column) > 1)
        entries << QString::fromLatin1(ColSpanMinus);
    return entries;
}

QStringList ZrNodeMatrixNodeTable::nodeMenuEntries(int row, int column) const
{
    QStringList entries;
    ZrNode* node = nodeAt(row, column);
    if (!node || node->mode() != ProcessingNode)
        return entries;
    // Yields at most one entry: none without normal outputs, a direct add or remove text for one,
    // and the management entry for several.
    const int outputs = node->outputPorts(NormalPort).size();
    if (outputs > 1)
        entries << QString::fromLatin1(ManageTargets);
    else if (outputs == 1)
        entries << QString::fromLatin1(node->isProcessingRenderTarget() ? RemoveTarget : AddTarget);
    return entries;
}

void ZrNodeMatrixNodeTable::contextMenuEvent(QContextMenuEvent* event)
{
    // The modifiers must be exactly Control; Control with Shift, for instance, falls through to
    // the base class.
    if (event->modifiers() != Qt::ControlModifier)
    {
        QTableWidget::contextMenuEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
    {
        if (selectionMode() != QAbstractItemView::NoSelection)
            execEditingMenu(index.row(), index.column(), event->globalPos());
        else
            execNodeMenu(index.row(), index.column(), event->globalPos());
    }
    event->accept();
}

void ZrNodeMatrixNodeTable::execEditingMenu(int row, int column, const QPoint& globalPos)
{
    const QStringList entries = editingMenuEntries(row, column);
    if (entries.isEmpty())
        return;
    ZrNodeMatrixPopupMenu menu;
    for (const QString& entry : entries)
        menu.addAction(entry);
    // Emitted after the menu is filled and before exec blocks, so that a listener gets the
    // complete menu. An action whose text matches none of the constants leads to no signal.
    emit contextMenuAboutToRun(&menu);
    QAction* chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    const QString text = chosen->text();
    if (text == QLatin1String(ShiftLeft))
        emit shiftLeft(row, column);
    else if (text == QLatin1String(ShiftRight))
        emit shiftRight(row, column);
    else if (text == QLatin1String(ShiftUp))
        emit shiftUp(row, column);
    else if (text == QLatin1String(ShiftDown))
        emit shiftDown(row, column);
    else if (text == QLatin1String(RowSpanPlus))
        emit rowSpanPlus(row, column);
    else if (text == QLatin1String(RowSpanMinus))
        emit rowSpanMinus(row, column);
    else if (text == QLatin1String(ColSpanPlus))
        emit colSpanPlus(row, column);
    else if (text == QLatin1String(ColSpanMinus))
        emit colSpanMinus(row, column);
}

void ZrNodeMatrixNodeTable::execNodeMenu(int row, int column, const QPoint& globalPos)
{
    const QStringList entries = nodeMenuEntries(row, column);
    ZrNode* node = nodeAt(row, column);
    if (entries.isEmpty() || !node)
        return;
    ZrNodeMatrixPopupMenu menu;
    QAction* entry = menu.addAction(entries.first());
    entry->setCheckable(true);
    entry->setChecked(node->isProcessingRenderTarget());
    emit contextMenuAboutToRun(&menu);
    // Whichever text the entry carries, the same signal goes out; the check mark only displays the
    // node's state from before the click.
    if (menu.exec(globalPos) == entry)
        emit manageRenderPorts(node);
}
} // namespace Zr
