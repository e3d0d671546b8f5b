/*
 * Advertises a single format by which a drop target can recognise the drag, but returns an empty
 * value for it; the target has to cast to this class and read the indexes.
 */
#include "gui/jobs/ZrTreeModelMimeData.h"

#include <QStringList>

namespace Zr
{
ZrTreeModelMimeData::ZrTreeModelMimeData(const ZrTreeModel* model, const QList<QModelIndex>& indexes)
    : sourceModel(model), indexList(indexes)
{
}

QString ZrTreeModelMimeData::mimeType()
{
    return QStringLiteral("application/vnd.text.list");
}

bool ZrTreeModelMimeData::hasFormat(const QString& type) const
{
    return type == mimeType();
}

QStringList ZrTreeModelMimeData::formats() const
{
    return QStringList() << mimeType();
}

QVariant ZrTreeModelMimeData::retrieveData(const QString&, QVariant::Type) const
{
    return QVariant();
}
} // namespace Zr
