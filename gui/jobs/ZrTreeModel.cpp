/*
 * Implements the item model interface over a tree of nodes, with each index carrying a pointer to
 * its node. getItem() turns an index back into a node, or into the root when the index is invalid,
 * and nearly all other methods build on it. The root also supplies the column count and header
 * labels. Reordering swaps nodes in place between the two layout signals and then corrects the
 * persistent indexes.
 */
#include "gui/jobs/ZrTreeModel.h"

#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrTreeModelMimeData.h"

#include <QStack>

namespace Zr
{
ZrTreeModel::ZrTreeModel(ZrCredentials& credentials, const QString& objectName, QObject* parent)
    : QAbstractItemModel(parent), credentials(credentials), allowedDepthValue(1024)
{
    setObjectName(objectName);
    // Gives the model a root from the start, since the other methods use it without a null check.
    // A virtual call in a constructor runs this class's version, not an override.
    releaseTree();
}

// Defined here because the unique_ptr needs the complete node type to delete the tree, and the
// header only declares it.
ZrTreeModel::~ZrTreeModel() = default;

void ZrTreeModel::releaseTree()
{
    QVector<QVariant> label;
    label << tr(" No data ");
    setRoot(std::unique_ptr<ZrDataItem>(new ZrDataItem(label)));
}

void ZrTreeModel::setRoot(std::unique_ptr<ZrDataItem> root)
{
    // Frees the old tree, so indexes made from it must not be used afterwards. The new root must
    // not be null.
    rootItem = std::move(root);
}

ZrDataItem* ZrTreeModel::getItem(const QModelIndex& index) const
{
    if (index.isValid())
    {
        if (ZrDataItem* item = static_cast<ZrDataItem*>(index.internalPointer()))
            return item;
    }
    return rootItem.get();
}

int ZrTreeModel::childCount(const QModelIndex& index) const
{
    return getItem(index)->childCount();
}

int ZrTreeModel::localDepth(const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    int depth = 0;
    // Counts the ancestors: a top-level row has depth 0, its child 1. An invalid index also gives
    // 0.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    return depth;
}

QModelIndex ZrTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 has children, which matches parent() always returning column 0.
    if (row < 0 || column < 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    ZrDataItem* child = getItem(parent)->child(row);
    if (!child)
        return QModelIndex();
    return createIndex(row, column, child);
}

QModelIndex ZrTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    ZrDataItem* parentItem = getItem(index)->parent();
    // The root is invisible, so its children report an invalid parent.
    if (!parentItem || parentItem == rootItem.get())
        return QModelIndex();
    return createIndex(parentItem->childNumber(), 0, parentItem);
}

int ZrTreeModel::rowCount(const QModelIndex& parent) const
{
    return getItem(parent)->childCount();
}

int ZrTreeModel::columnCount(const QModelIndex&) const
{
    return rootItem->columnCount();
}

QVariant ZrTreeModel::data(const QModelIndex& index, int role) const
{
    return cellData(index, role);
}

QVariant ZrTreeModel::cellData(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return getItem(index)->data(index.column());
}

Qt::ItemFlags ZrTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractItemModel::flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

bool ZrTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    if (!getItem(index)->setData(index.column(), value, false))
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant ZrTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return rootItem->data(section);
    return QVariant();
}

bool ZrTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Section 0 is refused, so the first column's label cannot be changed this way.
    if (role != Qt::EditRole || orientation != Qt::Horizontal || section < 1 || section >= rootItem->columnCount())
        return false;
    if (!rootItem->setData(section, value, false))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool ZrTreeModel::insertColumns(int position, int columns, const QModelIndex& parent)
{
    // The last column is inclusive: position 2 with 3 columns announces 2 to 4. The root is
    // changed whatever the parent, as it holds the columns for the whole model.
    beginInsertColumns(parent, position, position + columns - 1);
    const bool success = rootItem->insertColumns(position, columns);
    endInsertColumns();
    return success;
}

bool ZrTreeModel::removeColumns(int position, int columns, const QModelIndex& parent)
{
    beginRemoveColumns(parent, position, position + columns - 1);
    const bool success = rootItem->removeColumns(position, columns);
    endRemoveColumns();
    // With no columns left the rows could not be shown, so the top-level rows go too.
    if (rootItem->columnCount() == 0)
        removeRows(0, rowCount());
    return success;
}

QMimeData* ZrTreeModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QModelIndex> rows;
    for (const QModelIndex& index : indexes)
    {
        // A selected row brings one index per cell; keeping column 0 lists it once.
        if (index.column() == 0)
            rows.append(index);
    }
    return new ZrTreeModelMimeData(this, rows);
}

int ZrTreeModel::allowedDepth() const
{
    return allowedDepthValue;
}

void ZrTreeModel::sortChildren(const QModelIndex& parent, int column, int order)
{
    // Views save their state as persistent indexes on this signal, so it has to precede the sort,
    // and followMovedItems() has to run before layoutChanged.
    emit layoutAboutToBeChanged();
    getItem(parent)->sortChildren(column, order);
    followMovedItems();
    emit layoutChanged();
    emit subItemsReArranged(parent);
}

void ZrTreeModel::moveChild(const QModelIndex& index, int direction)
{
    ZrDataItem* item = getItem(index);
    ZrDataItem* parentItem = item->parent();
    if (!parentItem)
        return;
    const int row = item->childNumber();
    // The first row cannot move up nor the last one down; returning here avoids signals for a move
    // that does not happen.
    if (direction == MoveUp && row == 0)
        return;
    if (direction == MoveDown && row == parentItem->childCount() - 1)
        return;
    emit layoutAboutToBeChanged();
    if (direction == MoveUp)
        parentItem->swapChildren(row, row - 1);
    else if (direction == MoveDown)
        parentItem->swapChildren(row, row + 1);
    followMovedItems();
    emit layoutChanged();
    emit subItemsReArranged(index);
}

QList<QModelIndex> ZrTreeModel::matchingIndexes(const QModelIndex& start, const QVariant& value, int column) const
{
    QList<QModelIndex> result;
    // Depth first, each node before its children, children in row order.
    QStack<ZrDataItem*> stack;
    stack.push(getItem(start));
    while (!stack.isEmpty())
    {
        ZrDataItem* item = stack.pop();
        if (item->data(column) == value)
            result.append(createIndex(item->childNumber(), column, item));
        // Pushed last to first because the stack reverses them: children 0, 1, 2 are pushed as 2,
        // 1, 0 and visited as 0, 1, 2.
        for (int row = item->childCount() - 1; row >= 0; --row)
            stack.push(item->child(row));
    }
    return result;
}

void ZrTreeModel::followMovedItems()
{
    // Works on a copy of the list, as the loop changes the persistent indexes.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent)
    {
        auto* item = static_cast<ZrDataItem*>(index.internalPointer());
        if (!item || item == rootItem.get())
            continue;
        // The node pointer survives the reordering, so the node itself tells its new row. After
        // swapping rows 1 and 2, an index at row 1 moves to row 2 in the same column.
        const int row = item->childNumber();
        if (row != index.row())
            changePersistentIndex(index, createIndex(row, index.column(), item));
    }
}

// Does nothing by default; subclasses may override it.
void ZrTreeModel::adjustIconsUpstream(const QModelIndex&) {}
} // namespace Zr
