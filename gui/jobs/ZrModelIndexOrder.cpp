#include "gui/jobs/ZrModelIndexOrder.h"

#include "gui/jobs/ZrTreeModel.h"

namespace Zr
{
namespace
{
int depthIn(const QModelIndex& model, const QModelIndex& index)
{
    const ZrTreeModel* tree = qobject_cast<const ZrTreeModel*>(model.model());
    if (tree)
        return tree->localDepth(index);
    int depth = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    return index.isValid() ? depth : 0;
}
} // namespace

bool indexRowAscending(const QModelIndex& a, const QModelIndex& b)
{
    return a.row() < b.row();
}

bool indexRowDescending(const QModelIndex& a, const QModelIndex& b)
{
    return b.row() < a.row();
}

bool indexRowDepthAscending(const QModelIndex& a, const QModelIndex& b)
{
    return depthIn(a, a) < depthIn(a, b);
}

bool indexRowDepthDescending(const QModelIndex& a, const QModelIndex& b)
{
    return depthIn(a, b) < depthIn(a, a);
}
} // namespace Zr
