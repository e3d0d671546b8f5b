#ifndef GUI_JOBS_ZRTREEMODELMIMEDATA_H
#define GUI_JOBS_ZRTREEMODELMIMEDATA_H

#include <QList>
#include <QMimeData>
#include <QModelIndex>

namespace Zr
{
class ZrTreeModel;

// Dragged tree items between views of this process: no bytes, only the model and its indexes.
class ZrTreeModelMimeData : public QMimeData
{
    Q_OBJECT

public:
    ZrTreeModelMimeData(const ZrTreeModel* model, const QList<QModelIndex>& indexes);

    const ZrTreeModel* model() const { return sourceModel; }
    QList<QModelIndex> indexes() const { return indexList; }

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

    static QString mimeType();

protected:
    QVariant retrieveData(const QString& mimeType, QVariant::Type type) const override;

private:
    const ZrTreeModel* sourceModel;
    QList<QModelIndex> indexList;
};
} // namespace Zr

#endif
