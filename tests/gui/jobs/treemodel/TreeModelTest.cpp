// The generic tree model through Qt's item-model interface.

#include "../support/JobsTest.h"
#include "../support/ModelCheck.h"
#include "../support/TestTreeModel.h"

#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QSignalSpy>

#include <algorithm>

// Drives a tree model through Qt's item-model calls and compares the answers, the signals and the
// resulting order. The fixture builds the same small tree of six rows and three columns for each
// of its tests, and the tests reach its rows through persistent indexes, by row and column, or by
// searching. Signal spies are created before the call they watch, so refused calls can be shown to
// emit nothing. The last test needs no model: it checks the hash that lets a QVariant serve as a
// QHash key.
JOBS_TEST_ENVIRONMENT();

using jobstest::TestTreeModel;

namespace
{
// Project p1 { reel r1 { job j1, job j2 }, reel r2 }, project p2.
class TreeModelTest : public ::testing::Test
{
protected:
    // Parents must be added before their children, because each returned index is the parent
    // argument of later calls.
    void SetUp() override
    {
        p1 = model.addRow(QModelIndex(), {"p1", 1, "a"});
        r1 = model.addRow(p1, {"r1", 2, "b"});
        j1 = model.addRow(r1, {"j1", 3, "a"});
        j2 = model.addRow(r1, {"j2", 4, "c"});
        r2 = model.addRow(p1, {"r2", 5, "a"});
        p2 = model.addRow(QModelIndex(), {"p2", 6, "a"});
    }

    // Must stay declared before the model: members are initialised in declaration order, and the
    // model's initialiser takes the credentials.
    Zr::ZrCredentials credentials;
    TestTreeModel model{credentials, {"Name", "ID", "Tag"}};
    // Persistent indexes follow their rows when the model inserts, moves or removes others; plain
    // ones would go stale after such a change.
    QPersistentModelIndex p1, r1, j1, j2, r2, p2;
};
} // namespace

TEST_F(TreeModelTest, PassesQtsModelChecks)
{
    // The check has to exist before the first change, since it can only judge signals emitted
    // while it is attached.
    jobstest::ModelCheck check(&model);
    model.addRow(j1, {"deep", 7, "x"});
    model.setData(model.index(0, 2, r1), "changed");
    model.sortChildren(r1, 0, 1);
    model.moveChild(model.index(1, 0, p1), Zr::ZrTreeModel::MoveUp);
    model.insertColumns(1, 1);
    model.removeColumns(1, 1);
    // The move above brought r2 to row 0, so r2 is removed here and r1 with its nested rows stays.
    model.removeRows(0, 1, p1);
    EXPECT_EQ(3, model.columnCount());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join("\n").toStdString();
}

TEST_F(TreeModelTest, ConstructionLeavesTheNoDataRoot)
{
    class Bare : public TestTreeModel
    {
    public:
        using TestTreeModel::TestTreeModel;
        // Forwards to the inherited releaseTree() so that the test can call it from outside the
        // class.
        void release() { releaseTree(); }
    };
    Bare bare(credentials, {"x", "y"});
    EXPECT_EQ(2, bare.columnCount());
    // Releasing replaces the two labelled columns by a single placeholder column without rows.
    bare.release();
    EXPECT_EQ(1, bare.columnCount());
    EXPECT_EQ(" No data ", bare.headerData(0, Qt::Horizontal).toString());
    EXPECT_EQ(0, bare.rowCount());
    EXPECT_EQ(1024, bare.allowedDepth());
    EXPECT_EQ("TestTreeModel", bare.objectName());
}

TEST_F(TreeModelTest, IndexesParentsAndDepths)
{
    EXPECT_EQ(2, model.rowCount());
    EXPECT_EQ(2, model.rowCount(p1));
    // A row's children are counted through column 2 as well, whereas index() refuses to build a
    // child under a parent index in column 1.
    EXPECT_EQ(2, model.rowCount(model.index(0, 2, QModelIndex()).sibling(0, 2)));
    EXPECT_EQ(QModelIndex(p1), model.parent(r1));
    EXPECT_EQ(QModelIndex(), model.parent(p1));
    EXPECT_FALSE(model.index(0, 0, model.index(0, 1)).isValid());
    EXPECT_FALSE(model.index(-1, 0).isValid());
    EXPECT_FALSE(model.index(0, -1).isValid());
    EXPECT_FALSE(model.index(2, 0).isValid());
    // The column is not compared with the column count.
    EXPECT_TRUE(model.index(0, 7).isValid());
    // The invisible root and the top-level rows both have depth 0; counting starts with their
    // children.
    EXPECT_EQ(0, model.localDepth(QModelIndex()));
    EXPECT_EQ(0, model.localDepth(p1));
    EXPECT_EQ(1, model.localDepth(r1));
    EXPECT_EQ(2, model.localDepth(j2));
    EXPECT_EQ(2, model.childCount(r1));
    // Row 5 does not exist, so index() gives an invalid index, and getItem() answers that with the
    // root item.
    EXPECT_EQ(model.getItem(QModelIndex()), model.getItem(model.index(5, 0)));
}

TEST_F(TreeModelTest, CellsFlagsAndHeaders)
{
    EXPECT_EQ("j2", model.data(j2, Qt::DisplayRole).toString());
    EXPECT_EQ("j2", model.data(j2, Qt::EditRole).toString());
    EXPECT_FALSE(model.data(j2, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled, model.flags(j2));
    EXPECT_EQ(Qt::NoItemFlags, model.flags(QModelIndex()));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model.setData(j2, "x", Qt::DisplayRole));
    EXPECT_TRUE(model.setData(j2, "x", Qt::EditRole));
    EXPECT_EQ(1, changed.count());
    // index() accepts column 9 because it does not compare columns, so the refusal comes from
    // setData() itself.
    EXPECT_FALSE(model.setData(model.index(0, 9, r1), "x"));

    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    // Column 0 keeps its label, 3 is one past the last column, and the next two calls have the
    // wrong orientation and the wrong role. None of the four may emit the signal, which is why the
    // count below is 1.
    EXPECT_FALSE(model.setHeaderData(0, Qt::Horizontal, "N"));
    EXPECT_FALSE(model.setHeaderData(3, Qt::Horizontal, "N"));
    EXPECT_FALSE(model.setHeaderData(1, Qt::Vertical, "N"));
    EXPECT_FALSE(model.setHeaderData(1, Qt::Horizontal, "N", Qt::DisplayRole));
    EXPECT_TRUE(model.setHeaderData(2, Qt::Horizontal, "Label"));
    ASSERT_EQ(1, header.count());
    // Argument 1 of headerDataChanged is the first changed section; argument 0 is the orientation.
    EXPECT_EQ(2, header.at(0).at(1).toInt());
    EXPECT_EQ("Label", model.headerData(2, Qt::Horizontal).toString());
    EXPECT_FALSE(model.headerData(2, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(2, Qt::Horizontal, Qt::EditRole).isValid());
}

TEST_F(TreeModelTest, MovesAtTheEndsEmitNothingAndOthersSwap)
{
    QSignalSpy about(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy arranged(&model, &Zr::ZrTreeModel::subItemsReArranged);
    model.moveChild(model.index(0, 0, r1), Zr::ZrTreeModel::MoveUp);
    model.moveChild(model.index(1, 0, r1), Zr::ZrTreeModel::MoveDown);
    EXPECT_EQ(0, about.count());
    EXPECT_EQ(0, arranged.count());

    const QModelIndex moved = model.index(1, 0, r1);
    model.moveChild(moved, Zr::ZrTreeModel::MoveUp);
    EXPECT_EQ("j2", model.index(0, 0, r1).data().toString());
    ASSERT_EQ(1, arranged.count());
    // The signal carries the index as it was passed in, still with row 1, although j2 is now in
    // row 0.
    EXPECT_EQ(moved, arranged.at(0).at(0).value<QModelIndex>());

    // An unknown direction still announces a layout change, raising the count from 1 to 2, but the
    // order stays.
    model.moveChild(model.index(0, 0, r1), 7);
    EXPECT_EQ(2, about.count());
    EXPECT_EQ("j2", model.index(0, 0, r1).data().toString());
}

TEST_F(TreeModelTest, SortChildrenAnnouncesTheLayoutAndTheParent)
{
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy arranged(&model, &Zr::ZrTreeModel::subItemsReArranged);
    // Column 0 in order 1 is descending by name, so p2 comes before p1. The signal names the
    // sorted parent, here the root and therefore an invalid index.
    model.sortChildren(QModelIndex(), 0, 1);
    EXPECT_EQ("p2", model.index(0, 0).data().toString());
    EXPECT_EQ(1, changed.count());
    ASSERT_EQ(1, arranged.count());
    EXPECT_FALSE(arranged.at(0).at(0).value<QModelIndex>().isValid());
}

TEST_F(TreeModelTest, MatchingIndexesVisitEachNodeBeforeItsChildren)
{
    // Tags in visiting order are p1 a, r1 b, j1 a, j2 c, r2 a, p2 a. The hits point at the
    // searched column 2, so the name is read through the item.
    const QList<QModelIndex> found = model.matchingIndexes(QModelIndex(), "a", 2);
    QStringList names;
    for (const QModelIndex& i : found)
    {
        EXPECT_EQ(2, i.column());
        names << model.getItem(i)->data(0).toString();
    }
    EXPECT_EQ(QStringList({"p1", "j1", "r2", "p2"}), names);
    // ID 4 is j2, below r1. ID 6 is p2, outside that subtree, so the search from r1 does not find
    // it.
    EXPECT_EQ(1, model.matchingIndexes(r1, 4, 1).size());
    EXPECT_TRUE(model.matchingIndexes(r1, 6, 1).isEmpty());
    // The start itself is a candidate, the root with its header labels too.
    EXPECT_EQ(1, model.matchingIndexes(r1, "r1", 0).size());
    EXPECT_EQ(1, model.matchingIndexes(QModelIndex(), "Name", 0).size());
    EXPECT_TRUE(model.matchingIndexes(QModelIndex(), "a", 9).isEmpty());
}

TEST_F(TreeModelTest, MimeDataHoldsColumnZeroOfEachRow)
{
    // All three cells of both rows are selected, six indexes in all, and the MIME data must reduce
    // them to one per row.
    const QModelIndexList selection = {model.index(0, 0, r1), model.index(0, 1, r1), model.index(0, 2, r1),
                                       model.index(1, 0, r1), model.index(1, 1, r1), model.index(1, 2, r1)};
    // mimeData() hands ownership to the caller, so the smart pointer deletes the object.
    std::unique_ptr<QMimeData> mime(model.mimeData(selection));
    auto* tree = qobject_cast<Zr::ZrTreeModelMimeData*>(mime.get());
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(&model, tree->model());
    ASSERT_EQ(2, tree->indexes().size());
    for (const QModelIndex& i : tree->indexes())
        EXPECT_EQ(0, i.column());
    EXPECT_TRUE(tree->hasFormat("application/vnd.text.list"));
    EXPECT_FALSE(tree->hasFormat("application/vnd.Text.List"));
    EXPECT_FALSE(tree->hasFormat("text/plain"));
    EXPECT_EQ(QStringList({"application/vnd.text.list"}), tree->formats());
    // The format is announced but has no bytes; the content is carried by the model pointer and
    // the index list.
    EXPECT_TRUE(tree->data("application/vnd.text.list").isEmpty());
}

TEST_F(TreeModelTest, RemovingTheLastColumnRemovesEveryRow)
{
    model.removeColumns(0, 3);
    EXPECT_EQ(0, model.columnCount());
    EXPECT_EQ(0, model.rowCount());
    EXPECT_FALSE(model.removeColumns(0, 1));
}

TEST_F(TreeModelTest, SelectionOrders)
{
    // Rows and depths are j2 (1, 2), r1 (0, 1), j1 (0, 2) and p2 (1, 0). Each sort starts from the
    // result of the one before, so the checks look only at what the current predicate decides.
    QList<QModelIndex> rows = {model.index(1, 0, r1), r1, model.index(0, 0, r1), p2};
    std::stable_sort(rows.begin(), rows.end(), Zr::indexRowDepthDescending);
    EXPECT_EQ(2, model.localDepth(rows.at(0)));
    EXPECT_EQ(2, model.localDepth(rows.at(1)));
    EXPECT_EQ(QModelIndex(r1), rows.at(2));
    EXPECT_EQ(QModelIndex(p2), rows.at(3));
    std::stable_sort(rows.begin(), rows.end(), Zr::indexRowDepthAscending);
    EXPECT_EQ(QModelIndex(p2), rows.at(0));
    std::stable_sort(rows.begin(), rows.end(), Zr::indexRowAscending);
    EXPECT_EQ(0, rows.at(0).row());
    std::stable_sort(rows.begin(), rows.end(), Zr::indexRowDescending);
    EXPECT_EQ(1, rows.at(0).row());
}

TEST(VariantHash, ValuesByType)
{
    EXPECT_EQ(qHash(QVariant(2.0)), qHash(QVariant(2u)));
    EXPECT_EQ(2u, qHash(QVariant(2u)));
    EXPECT_EQ(1u, qHash(QVariant(true)));
    // A negative int wraps modulo 2^32, so -5 gives 4294967291.
    EXPECT_EQ(static_cast<uint>(-5), qHash(QVariant(-5)));
    EXPECT_EQ(0u, qHash(QVariant(QString())));
    EXPECT_EQ(0u, qHash(QVariant()));
    EXPECT_EQ(qHash(QString("job")), qHash(QVariant(QString("job"))));
    EXPECT_EQ(qHash(QByteArray("job")), qHash(QVariant(QByteArray("job"))));
    EXPECT_EQ(uint('x'), qHash(QVariant(QChar('x'))));
    const quint64 big = 0x123456789abcdefULL;
    // Folding lets the upper half take part: 0x02468ACF from the shift, XORed with the low half
    // 0x89ABCDEF, gives 0x8BED4720.
    EXPECT_EQ(static_cast<uint>((big >> 31) ^ big), qHash(QVariant(static_cast<qulonglong>(big))));
    EXPECT_EQ(static_cast<uint>((big >> 31) ^ big), qHash(QVariant(static_cast<qlonglong>(big))));
    // A string list hashes to 0 whatever this one holds, just as an invalid value does; QHash
    // still separates such keys by equality.
    EXPECT_EQ(0u, qHash(QVariant(QStringList({"a"}))));

    QHash<QVariant, int> rows;
    rows.insert(QVariant(17), 1);
    rows.insert(QVariant(QString("k")), 2);
    EXPECT_EQ(1, rows.value(QVariant(17)));
    EXPECT_EQ(2, rows.value(QVariant(QString("k"))));
}
