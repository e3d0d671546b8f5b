#ifndef GUI_JOBS_ZRPROCESSINGSORTPROXYMODEL_H
#define GUI_JOBS_ZRPROCESSINGSORTPROXYMODEL_H

#include "gui/jobs/ZrProcessingDataModel.h"

#include <QList>
#include <QModelIndex>
#include <QSortFilterProxyModel>

namespace Zr
{
// Between the processing library and its view: hides templates, filters by a wildcard on the
// names while keeping the directories on the way to a match, remembers the matches, and sorts
// directories first, then read-only processings, then the rest.
class ZrProcessingDataModel::SortProxyModel : public QSortFilterProxyModel
{
public:
    explicit SortProxyModel(QObject* parent = nullptr);
    ~SortProxyModel() override;

    // Empties the remembered matches, then filters again with the pattern.
    void setFilterWildcard(const QString& pattern);
    QList<QModelIndex> filteredIndices() const;
    bool itemAccepted(int sourceRow, const QModelIndex& sourceParent) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Source indexes (column 0) that matched; filtering is const for the proxy's users.
    mutable QList<QModelIndex> matched;
};
} // namespace Zr

#endif
