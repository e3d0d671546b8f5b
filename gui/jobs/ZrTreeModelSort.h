/*
 * Provides comparison functors that sort tree items by the value in one column, read as the type
 * T. The base class carries the column, and the two templates differ in which operand they put
 * first. For the types listed at the end, the extern declarations leave the instantiation to one
 * source file.
 */
#ifndef GUI_JOBS_ZRTREEMODELSORT_H
#define GUI_JOBS_ZRTREEMODELSORT_H

#include "gui/jobs/ZrDataItem.h"

#include <QChar>
#include <QString>
#include <QVariant>

namespace Zr
{
// Orders the children of a tree node by the cells of one column.
class SortColumn
{
public:
    explicit SortColumn(int column) : column(column) {}
    virtual ~SortColumn() = default;

    int column;
};

template <typename T>
class SortAscending : public SortColumn
{
public:
    explicit SortAscending(int column) : SortColumn(column) {}
    bool operator()(ZrDataItem* a, ZrDataItem* b) const
    {
        // A cell that can't be converted to T compares as a default-constructed value, such as 0
        // for int.
        return qvariant_cast<T>(a->data(column)) < qvariant_cast<T>(b->data(column));
    }
};

template <typename T>
class SortDescending : public SortColumn
{
public:
    explicit SortDescending(int column) : SortColumn(column) {}
    bool operator()(ZrDataItem* a, ZrDataItem* b) const
    {
        // The operands are swapped rather than the result negated, since a strict weak ordering
        // needs false both ways for equal cells.
        return qvariant_cast<T>(b->data(column)) < qvariant_cast<T>(a->data(column));
    }
};

extern template class SortAscending<QChar>;
extern template class SortAscending<QString>;
extern template class SortAscending<double>;
extern template class SortAscending<int>;
extern template class SortDescending<QChar>;
extern template class SortDescending<QString>;
extern template class SortDescending<double>;
extern template class SortDescending<int>;
} // namespace Zr

#endif
