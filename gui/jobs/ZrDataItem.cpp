/*
 * Builds a tree of rows in which a parent owns its children, and lets a cell step back and forth
 * through its earlier values. Once enableUndo has been called for a column, setData records old
 * and new value; undoData and redoData then move a position along that record and copy the value
 * found there into the cell. Apart from swapChildren, the changing methods hold the item's mutex.
 * It is not recursive, so a method that holds it must not call another locking method on the same
 * item.
 */
#include "gui/jobs/ZrDataItem.h"

#include "gui/jobs/ZrTreeModelSort.h"

#include <QMutexLocker>

#include <algorithm>

namespace Zr
{
ZrDataItem::ZrDataItem(const QVector<QVariant>& data, ZrDataItem* parent)
    : itemData(data), undoSettings(data.size(), qMakePair(false, 0u)), parentItem(parent)
{
}

ZrDataItem::~ZrDataItem()
{
    // Deletes the whole subtree. The parent's list is not touched, so an item must leave that list
    // before it is deleted, as removeChildren does with takeAt.
    qDeleteAll(childItems);
}

ZrDataItem* ZrDataItem::child(int number)
{
    if (number < 0 || number >= childItems.size())
        return nullptr;
    return childItems.at(number);
}

int ZrDataItem::childCount() const
{
    return childItems.count();
}

int ZrDataItem::childNumber() const
{
    // A linear search among the siblings, so the cost grows with their number. An item without a
    // parent reports 0.
    if (parentItem)
        return parentItem->childItems.indexOf(const_cast<ZrDataItem*>(this));
    return 0;
}

int ZrDataItem::columnCount() const
{
    return itemData.count();
}

QVariant ZrDataItem::data(int column) const
{
    if (!validColumn(column))
        return QVariant();
    return itemData.at(column);
}

ZrDataItem* ZrDataItem::parent()
{
    return parentItem;
}

bool ZrDataItem::setData(int column, const QVariant& value, bool withoutUndo)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column))
        return false;

    // The first value put into an invalid cell is not recorded, so undo does not go back to the
    // blank state before it.
    if (undoSettings.at(column).first && !withoutUndo && itemData.at(column).isValid())
    {
        // Example without a limit: changing A to B gives [A, B] at place 1, then C gives [A, B, C]
        // at place 2. After one undo the place is 1, and writing D cuts the list to [A] and
        // appends B and D.
        QVector<QVariant>& history = undoHistory[column];
        const int place = undoPosition.value(column, 0);
        // Drops the redo steps and the entry equal to the value shown now.
        while (history.size() > place)
            history.removeLast();
        // A depth of 0 means no limit.
        const int depth = static_cast<int>(undoSettings.at(column).second);
        // The oldest entries survive; those nearest the current value go.
        if (depth != 0 && history.size() > depth)
        {
            while (history.size() > depth - 1)
                history.removeLast();
        }
        history.append(itemData.at(column));
        history.append(value);
        undoPosition[column] = history.size() - 1;
    }
    itemData[column] = value;
    return true;
}

bool ZrDataItem::insertChildren(int position, int count, int columns)
{
    QMutexLocker lock(&itemMutex);
    if (position < 0 || position > childItems.size())
        return false;
    for (int row = 0; row < count; ++row)
    {
        // The new rows are all blank, so inserting each one at the same position makes no
        // difference to their order.
        QVector<QVariant> data(columns);
        childItems.insert(position, new ZrDataItem(data, this));
    }
    return true;
}

bool ZrDataItem::removeChildren(int position, int count)
{
    QMutexLocker lock(&itemMutex);
    if (position < 0 || count < 0 || position + count > childItems.size())
        return false;
    // The next row slides into position after each takeAt: position 2 with count 3 removes the
    // former rows 2, 3 and 4.
    for (int row = 0; row < count; ++row)
        delete childItems.takeAt(position);
    return true;
}

bool ZrDataItem::insertColumns(int position, int columns)
{
    QMutexLocker lock(&itemMutex);
    if (position < 0 || position > itemData.size())
        return false;
    for (int column = 0; column < columns; ++column)
    {
        itemData.insert(position, QVariant());
        undoSettings.insert(position, qMakePair(false, 0u));
    }
    // Locks go from parent to child.
    for (ZrDataItem* child : qAsConst(childItems))
        child->insertColumns(position, columns);
    return true;
}

bool ZrDataItem::removeColumns(int position, int columns)
{
    QMutexLocker lock(&itemMutex);
    if (position < 0 || columns < 0 || position + columns > itemData.size())
        return false;
    for (int column = 0; column < columns; ++column)
    {
        itemData.remove(position);
        undoSettings.remove(position);
    }
    // A child with too few columns refuses and keeps its cells; the result tells about this item
    // alone.
    for (ZrDataItem* child : qAsConst(childItems))
        child->removeColumns(position, columns);
    return true;
}

void ZrDataItem::swapChildren(int rowA, int rowB)
{
    childItems.swapItemsAt(rowA, rowB);
}

namespace
{
template <typename T>
void stableSort(QList<ZrDataItem*>& items, int column, int order)
{
    if (order == 0)
        std::stable_sort(items.begin(), items.end(), SortAscending<T>(column));
    else
        std::stable_sort(items.begin(), items.end(), SortDescending<T>(column));
}
} // namespace

void ZrDataItem::sortChildren(int column, int order)
{
    QMutexLocker lock(&itemMutex);
    if (childItems.isEmpty() || (order != 0 && order != 1))
        return;
    // The first child's cell picks the comparison type for the whole column. A column out of range
    // gives an invalid value here and so no sorting.
    const QVariant first = childItems.first()->data(column);
    switch (static_cast<int>(first.type()))
    {
        case QMetaType::Int:
            stableSort<int>(childItems, column, order);
            break;
        case QMetaType::Double:
            stableSort<double>(childItems, column, order);
            break;
        case QMetaType::QString:
            stableSort<QString>(childItems, column, order);
            break;
        case QMetaType::QChar:
            stableSort<QChar>(childItems, column, order);
            break;
        default:
            // Other types and an invalid cell leave the order as it is.
            break;
    }
}

void ZrDataItem::enableUndo(int column, unsigned int depth)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column))
        return;
    undoSettings[column] = qMakePair(true, depth);
    undoPosition[column] = 0;
}

void ZrDataItem::disableUndo(int column)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column))
        return;
    undoSettings[column] = qMakePair(false, 0u);
    undoPosition[column] = 0;
    // Without the record, a later enableUndo starts with nothing to undo or redo.
    undoHistory.remove(column);
}

bool ZrDataItem::undoEnabled(int column)
{
    QMutexLocker lock(&itemMutex);
    return validColumn(column) && undoSettings.at(column).first;
}

bool ZrDataItem::undoData(int column)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column) || !undoSettings.at(column).first)
        return false;
    const QVector<QVariant> history = undoHistory.value(column);
    const int place = undoPosition.value(column, 0);
    if (history.isEmpty() || place <= 0)
        return false;
    // With [A, B, C] at place 2, the first undo shows B at place 1, the second shows A at place 0,
    // and a third returns false.
    undoPosition[column] = place - 1;
    itemData[column] = history.at(std::min(place - 1, history.size() - 1));
    return true;
}

bool ZrDataItem::redoData(int column)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column) || !undoSettings.at(column).first)
        return false;
    const QVector<QVariant> history = undoHistory.value(column);
    const int place = undoPosition.value(column, 0);
    // The last entry has no successor, so there is nothing to redo from it.
    if (history.isEmpty() || place >= history.size() - 1)
        return false;
    undoPosition[column] = place + 1;
    itemData[column] = history.at(place + 1);
    return true;
}

int ZrDataItem::undoStepsPossible(int column)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column) || !undoSettings.at(column).first)
        return 0;
    return undoPosition.value(column, 0);
}

int ZrDataItem::redoStepsPossible(int column)
{
    QMutexLocker lock(&itemMutex);
    if (!validColumn(column) || !undoSettings.at(column).first)
        return 0;
    const int entries = undoHistory.value(column).size();
    if (entries == 0)
        return 0;
    // Three entries at place 1 leave 3 - 1 - 1 = 1 step.
    return std::max(0, entries - 1 - undoPosition.value(column, 0));
}

// These four types match the cases in sortChildren.
template class SortAscending<QChar>;
template class SortAscending<QString>;
template class SortAscending<double>;
template class SortAscending<int>;
template class SortDescending<QChar>;
template class SortDescending<QString>;
template class SortDescending<double>;
template class SortDescending<int>;
} // namespace Zr
