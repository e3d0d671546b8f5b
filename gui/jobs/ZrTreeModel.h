#ifndef GUI_JOBS_ZRTREEMODEL_H
#define GUI_JOBS_ZRTREEMODEL_H

#include "gui/jobs/ZrModelIndexOrder.h"
#include "gui/jobs/ZrVariantHash.h"

#include <QAbstractItemModel>
#include <QList>
#include <QVector>

#include <memory>

namespace Zr
{
class ZrCredentials;
class ZrDataItem;

// Base of the database-backed item models: rows as a tree of ZrDataItem nodes under an
// invisible root whose cells are the header labels.
class ZrTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    ZrTreeModel(ZrCredentials& credentials, const QString& objectName, QObject* parent = nullptr);
    ~ZrTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override = 0;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    QStringList mimeTypes() const override = 0;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override = 0;
    Qt::DropActions supportedDropActions() const override = 0;
    bool insertRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override = 0;
    bool insertColumns(int position, int columns, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override = 0;
    bool removeColumns(int position, int columns, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override = 0;
    virtual int allowedDepth() const;
    virtual QVector<QModelIndex> getHiddenItems() const = 0;
    virtual void sortChildren(const QModelIndex& parent, int column, int order);
    // direction 2: one place up, 3: one place down.
    virtual void moveChild(const QModelIndex& index, int direction);
    virtual bool updateOrderOfChildren(const QModelIndex& parent) = 0;
    // Every node from start downwards (start included, each before its children) whose cell in
    // the column equals the value.
    virtual QList<QModelIndex> matchingIndexes(const QModelIndex& start, const QVariant& value, int column) const;
    virtual QVariant getVirtualIconContent(const QModelIndex& index) const = 0;
    virtual void virtualIconAction(const QModelIndex& index) = 0;
    virtual void adjustIconsUpstream(const QModelIndex& index);

    // Replaces the tree by a root with the single cell " No data "; announces nothing (the
    // subclass that calls it announces the reset).
    virtual void releaseTree();

    ZrDataItem* getItem(const QModelIndex& index) const;
    int childCount(const QModelIndex& index) const;
    int localDepth(const QModelIndex& index) const;

    enum MoveDirection
    {
        MoveUp = 2,
        MoveDown = 3
    };

public slots:
    virtual bool importData() = 0;
    virtual bool updateDBRow(const QModelIndex& index) = 0;

signals:
    void subItemsReArranged(const QModelIndex& parent);

protected:
    // The body shared by subclasses' data(): the cell for the display and edit roles.
    QVariant cellData(const QModelIndex& index, int role) const;
    ZrDataItem* root() const { return rootItem.get(); }
    // Replaces the tree by the given root; announces nothing.
    void setRoot(std::unique_ptr<ZrDataItem> root);
    // After children were re-ordered in place: persistent indexes follow their items' new rows.
    void followMovedItems();

    std::unique_ptr<ZrDataItem> rootItem;
    ZrCredentials& credentials;
    int allowedDepthValue;
};
} // namespace Zr

#endif
