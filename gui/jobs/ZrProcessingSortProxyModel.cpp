/*
 * Decides which rows of the processing library a view sees and in what order. The base proxy calls
 * filterAcceptsRow() for the source rows; it hands over to itemAccepted(), which drops templates,
 * tests the name and searches below a row for a match. Matches found on the way gather in a list
 * that setFilterWildcard() empties and filteredIndices() returns.
 */
#include "gui/jobs/ZrProcessingSortProxyModel.h"

#include "gui/jobs/ZrDataItem.h"

#include <QRegExp>
#include <QStack>

namespace Zr
{
ZrProcessingDataModel::SortProxyModel::SortProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

ZrProcessingDataModel::SortProxyModel::~SortProxyModel() = default;

void ZrProcessingDataModel::SortProxyModel::setFilterWildcard(const QString& pattern)
{
    // Must come first: the base call filters again at once and refills the list, so clearing
    // afterwards would lose the new matches.
    matched.clear();
    QSortFilterProxyModel::setFilterWildcard(pattern);
}

QList<QModelIndex> ZrProcessingDataModel::SortProxyModel::filteredIndices() const
{
    return matched;
}

bool ZrProcessingDataModel::SortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return itemAccepted(sourceRow, sourceParent);
}

bool ZrProcessingDataModel::SortProxyModel::itemAccepted(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* library = qobject_cast<const ZrProcessingDataModel*>(sourceModel());
    if (!library)
        return false;
    const QModelIndex index = library->index(sourceRow, 0, sourceParent);
    if (!index.isValid() || !index.internalPointer())
        return false;
    ZrDataItem* item = library->getItem(index);
    // Tested before the pattern, so a template stays hidden even when its name matches or no
    // filter is set.
    if (item->data(TemplateColumn).toBool())
        return false;
    const QRegExp pattern = filterRegExp();
    if (pattern.pattern().isEmpty())
        return true;
    // The row may already have been recorded by the search below one of its ancestors.
    if (matched.contains(index))
        return true;
    if (pattern.indexIn(item->data(NameColumn).toString()) != -1)
    {
        matched.append(index);
        return true;
    }
    // A directory stays when anything below it matches; that match is remembered.
    QStack<QModelIndex> stack;
    stack.push(index);
    while (!stack.isEmpty())
    {
        const QModelIndex entry = stack.pop();
        const int rows = library->rowCount(entry);
        for (int r = 0; r < rows; ++r)
        {
            const QModelIndex child = library->index(r, 0, entry);
            if (pattern.indexIn(library->getItem(child)->data(NameColumn).toString()) != -1)
            {
                // One match is enough to keep the directory, so the search stops here; further
                // matches are recorded when their own rows are tested.
                if (!matched.contains(child))
                    matched.append(child);
                return true;
            }
            stack.push(child);
        }
    }
    return false;
}

bool ZrProcessingDataModel::SortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    QString leftText = left.data(Qt::DisplayRole).toString();
    QString rightText = right.data(Qt::DisplayRole).toString();
    if (sortCaseSensitivity() == Qt::CaseInsensitive)
    {
        leftText = leftText.toLower();
        rightText = rightText.toLower();
    }
    const auto* library = qobject_cast<const ZrProcessingDataModel*>(sourceModel());
    const bool leftDirectory = library && library->isDirectory(left);
    const bool rightDirectory = library && library->isDirectory(right);
    if (leftDirectory && rightDirectory)
        return leftText < rightText;
    // Exactly one side is a directory and it goes first whatever the names: directory "b" sorts
    // before processing "a".
    if (leftDirectory != rightDirectory)
        return leftDirectory;
    const bool leftReadOnly = library && library->isReadOnly(left);
    const bool rightReadOnly = library && library->isReadOnly(right);
    if (leftReadOnly != rightReadOnly)
        return leftReadOnly;
    return leftText < rightText;
}
} // namespace Zr
