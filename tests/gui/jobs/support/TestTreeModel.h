/*
 * Supplies a concrete model for tests of ZrTreeModel that needs no rows from a database. The
 * headers become the root item, rows come in through insertRows() or addRow(), and the database
 * hooks importData() and updateDBRow() report success without doing anything.
 */
#ifndef TESTS_GUI_JOBS_SUPPORT_TESTTREEMODEL_H
#define TESTS_GUI_JOBS_SUPPORT_TESTTREEMODEL_H

// The smallest complete tree model: the base's cells, rows inserted and removed in the tree.

#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrTreeModel.h"

namespace jobstest
{
class TestTreeModel : public Zr::ZrTreeModel
{
public:
    TestTreeModel(Zr::ZrCredentials& credentials, const QStringList& headers)
        : Zr::ZrTreeModel(credentials, QStringLiteral("TestTreeModel"))
    {
        QVector<QVariant> labels;
        for (const QString& h : headers)
            labels << h;
        setRoot(std::unique_ptr<Zr::ZrDataItem>(new Zr::ZrDataItem(labels)));
    }

    QVariant data(const QModelIndex& index, int role) const override { return Zr::ZrTreeModel::data(index, role); }
    QStringList mimeTypes() const override { return QStringList() << QStringLiteral("application/vnd.text.list"); }
    // Each drop is refused although move is offered as an action, so a drop never changes the rows
    // of this model.
    bool dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) override { return false; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    bool insertRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override
    {
        // The last row is inclusive: 3 rows at position 2 announce rows 2 to 4.
        beginInsertRows(parent, position, position + rows - 1);
        const bool ok = getItem(parent)->insertChildren(position, rows, columnCount());
        endInsertRows();
        return ok;
    }
    bool removeRows(int position, int rows, const QModelIndex& parent = QModelIndex()) override
    {
        // With 0 rows the last row would lie before the first, a range that beginRemoveRows() does
        // not accept.
        if (rows <= 0)
            return false;
        beginRemoveRows(parent, position, position + rows - 1);
        const bool ok = getItem(parent)->removeChildren(position, rows);
        endRemoveRows();
        return ok;
    }
    QVector<QModelIndex> getHiddenItems() const override { return {}; }
    bool updateOrderOfChildren(const QModelIndex&) override { return true; }
    QVariant getVirtualIconContent(const QModelIndex&) const override { return QVariant(); }
    void virtualIconAction(const QModelIndex&) override {}
    bool importData() override { return true; }
    bool updateDBRow(const QModelIndex&) override { return true; }

    // Appends a row of cells under the parent and returns its index in column 0.
    QModelIndex addRow(const QModelIndex& parent, const QVector<QVariant>& cells)
    {
        const int row = rowCount(parent);
        insertRows(row, 1, parent);
        // The item is filled directly after the insert, so this method sends no dataChanged() for
        // the cells. Columns beyond the given cells stay as insertRows() left them.
        Zr::ZrDataItem* item = getItem(parent)->child(row);
        for (int c = 0; c < cells.size(); ++c)
            item->setData(c, cells.at(c), true);
        return index(row, 0, parent);
    }
};
} // namespace jobstest

#endif
