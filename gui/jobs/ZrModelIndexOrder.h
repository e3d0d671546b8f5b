#ifndef GUI_JOBS_ZRMODELINDEXORDER_H
#define GUI_JOBS_ZRMODELINDEXORDER_H

#include <QModelIndex>

namespace Zr
{
// Orders for a stable sort of selections before rows are moved or deleted. The depth forms
// take the depth from the tree model of a; both indexes must belong to it.
bool indexRowAscending(const QModelIndex& a, const QModelIndex& b);
bool indexRowDescending(const QModelIndex& a, const QModelIndex& b);
bool indexRowDepthAscending(const QModelIndex& a, const QModelIndex& b);
bool indexRowDepthDescending(const QModelIndex& a, const QModelIndex& b);
} // namespace Zr

#endif
