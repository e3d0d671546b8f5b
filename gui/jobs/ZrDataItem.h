/*
 * Declares a tree row that owns its children and keeps undo data per column. Copying is disabled,
 * since two rows holding the same child pointers would delete them twice.
 */
#ifndef GUI_JOBS_ZRDATAITEM_H
#define GUI_JOBS_ZRDATAITEM_H

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QVariant>
#include <QVector>

namespace Zr
{
// One row of a tree model: its cells, its children and, per column, a bounded history of values.
class ZrDataItem
{
public:
    // Passing a parent does not enter the row in that parent's child list; insertChildren does
    // both.
    ZrDataItem(const QVector<QVariant>& data, ZrDataItem* parent = nullptr);
    virtual ~ZrDataItem();
    ZrDataItem(const ZrDataItem&) = delete;
    ZrDataItem& operator=(const ZrDataItem&) = delete;

    ZrDataItem* child(int number);
    int childCount() const;
    int childNumber() const;
    int columnCount() const;
    QVariant data(int column) const;
    ZrDataItem* parent();
    bool setData(int column, const QVariant& value, bool withoutUndo = false);

    bool insertChildren(int position, int count, int columns);
    bool removeChildren(int position, int count);
    bool insertColumns(int position, int columns);
    bool removeColumns(int position, int columns);
    // Both rows must be valid.
    void swapChildren(int rowA, int rowB);
    // order: 0 ascending, 1 descending.
    void sortChildren(int column, int order);

    void enableUndo(int column, unsigned int depth);
    void disableUndo(int column);
    bool undoEnabled(int column);
    bool undoData(int column);
    bool redoData(int column);
    int undoStepsPossible(int column);
    int redoStepsPossible(int column);

private:
    bool validColumn(int column) const { return column >= 0 && column < itemData.size(); }

    QList<ZrDataItem*> childItems;
    QVector<QVariant> itemData;
    // Per column: whether changes are recorded, and the depth, 0 for no limit.
    QVector<QPair<bool, unsigned int>> undoSettings;
    QMap<int, QVector<QVariant>> undoHistory;
    // Place in the column's history, which is also the number of undo steps left.
    QMap<int, int> undoPosition;
    // Not owned; null for the root.
    ZrDataItem* parentItem;
    QMutex itemMutex;
};
} // namespace Zr

#endif
