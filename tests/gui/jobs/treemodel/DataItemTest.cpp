// Cells, per-column undo and structure of a tree node.

#include "gui/jobs/ZrDataItem.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

using Zr::ZrDataItem;

namespace
{
// Exercises one tree node: the undo history kept for each column, then child and column structure,
// then sorting. Each test builds its own node with empty cells, so no state passes between tests.
// In the undo tests order matters: a value set before enableUndo becomes the oldest step, while
// the first value put into an empty cell afterwards is not recorded.
std::unique_ptr<ZrDataItem> item(int columns)
{
    return std::unique_ptr<ZrDataItem>(new ZrDataItem(QVector<QVariant>(columns)));
}

QString text(const ZrDataItem& i, int column)
{
    return i.data(column).toString();
}
} // namespace

// The limit drops steps from the middle, not the oldest one. After F the history is A, B, E, F, so
// three undos show E, B and A, and a fourth returns false and leaves A.
TEST(DataItemUndo, WorkedExampleOfDepthThreeGivesEThenBThenA)
{
    auto node = item(1);
    node->setData(0, "A");
    node->enableUndo(0, 3);
    for (const char* v : {"B", "C", "D", "E", "F"})
        node->setData(0, v);
    EXPECT_EQ(3, node->undoStepsPossible(0));
    EXPECT_EQ(0, node->redoStepsPossible(0));
    QStringList seen;
    while (node->undoData(0))
        seen << text(*node, 0);
    EXPECT_EQ(QStringList({"E", "B", "A"}), seen);
    EXPECT_FALSE(node->undoData(0));
    // Forward again through the same steps.
    ASSERT_TRUE(node->redoData(0));
    EXPECT_EQ("B", text(*node, 0));
    EXPECT_EQ(2, node->redoStepsPossible(0));
}

// The history is counted as steps back, steps forward and the shown value. Trimming must leave the
// newest neighbours intact, so one undo from 30 shows 29.
TEST(DataItemUndo, DepthTenNeverHoldsMoreThanTwelveEntriesAndUndoGivesThePreviousValue)
{
    auto node = item(1);
    node->setData(0, 0);
    node->enableUndo(0, 10);
    for (int v = 1; v <= 30; ++v)
    {
        node->setData(0, v);
        const int entries = node->undoStepsPossible(0) + node->redoStepsPossible(0) + 1;
        EXPECT_LE(entries, 12) << v;
    }
    ASSERT_TRUE(node->undoData(0));
    EXPECT_EQ(29, node->data(0).toInt());
}

// An empty cell has no earlier value to return to, so its first value creates no step although
// undo is already enabled.
TEST(DataItemUndo, FirstValueOfAnEmptyCellIsNotRecorded)
{
    auto node = item(1);
    node->enableUndo(0, 10);
    node->setData(0, "first");
    EXPECT_FALSE(node->undoData(0));
    EXPECT_EQ(0, node->undoStepsPossible(0));
    EXPECT_EQ(0, node->redoStepsPossible(0));
    EXPECT_EQ("first", text(*node, 0));
}

TEST(DataItemUndo, NewValueAfterUndoDropsTheRedoSteps)
{
    auto node = item(1);
    node->setData(0, "A");
    // Depth 0 does not trim here: A, B, C and D are all kept.
    node->enableUndo(0, 0);
    node->setData(0, "B");
    node->setData(0, "C");
    node->setData(0, "D");
    ASSERT_TRUE(node->undoData(0));
    ASSERT_TRUE(node->undoData(0));
    EXPECT_EQ("B", text(*node, 0));
    EXPECT_EQ(2, node->redoStepsPossible(0));
    // B is shown with C and D ahead. X replaces both, giving A, B, X and so two steps back.
    node->setData(0, "X");
    EXPECT_EQ(0, node->redoStepsPossible(0));
    EXPECT_EQ(2, node->undoStepsPossible(0));
    ASSERT_TRUE(node->undoData(0));
    EXPECT_EQ("B", text(*node, 0));
    ASSERT_TRUE(node->undoData(0));
    EXPECT_EQ("A", text(*node, 0));
}

TEST(DataItemUndo, ChangeWithoutUndoKeepsTheHistoryAndTheNextStepAppendsTheShownValue)
{
    auto node = item(1);
    node->setData(0, "A");
    node->enableUndo(0, 10);
    node->setData(0, "B");
    // Passing true changes the cell without adding a step. Setting C then records "quiet" ahead of
    // C, so one undo shows "quiet" instead of B.
    node->setData(0, "quiet", true);
    EXPECT_EQ(1, node->undoStepsPossible(0));
    node->setData(0, "C");
    ASSERT_TRUE(node->undoData(0));
    EXPECT_EQ("quiet", text(*node, 0));
}

TEST(DataItemUndo, EnableOnRecordedStepsStartsAtTheOldestAndDisableForgets)
{
    auto node = item(1);
    node->setData(0, "A");
    node->enableUndo(0, 10);
    node->setData(0, "B");
    node->setData(0, "C");
    // Enabling again keeps A, B and C but moves the position to the oldest, hence 0 steps back and
    // 2 forward.
    node->enableUndo(0, 10);
    EXPECT_EQ(0, node->undoStepsPossible(0));
    EXPECT_EQ(2, node->redoStepsPossible(0));
    node->disableUndo(0);
    EXPECT_FALSE(node->undoEnabled(0));
    EXPECT_EQ(0, node->redoStepsPossible(0));
    node->enableUndo(0, 10);
    EXPECT_EQ(0, node->redoStepsPossible(0));
    EXPECT_FALSE(node->redoData(0));
}

TEST(DataItemUndo, OutOfRangeColumnsChangeNothing)
{
    auto node = item(2);
    for (int column : {-1, 2})
    {
        EXPECT_FALSE(node->setData(column, 1)) << column;
        EXPECT_FALSE(node->data(column).isValid()) << column;
        node->enableUndo(column, 3);
        EXPECT_FALSE(node->undoEnabled(column)) << column;
        EXPECT_FALSE(node->undoData(column)) << column;
        EXPECT_FALSE(node->redoData(column)) << column;
        EXPECT_EQ(0, node->undoStepsPossible(column)) << column;
    }
    EXPECT_FALSE(node->undoData(0));
}

TEST(DataItemStructure, ChildrenAndColumnsWithinBounds)
{
    auto root = item(2);
    EXPECT_FALSE(root->insertChildren(-1, 1, 2));
    // Position 1 lies past the end of an empty child list; a position equal to the child count is
    // accepted, as the later append shows.
    EXPECT_FALSE(root->insertChildren(1, 1, 2));
    ASSERT_TRUE(root->insertChildren(0, 2, 2));
    root->child(0)->setData(0, "first");
    ASSERT_TRUE(root->insertChildren(0, 1, 2));
    root->child(0)->setData(0, "new");
    EXPECT_EQ(3, root->childCount());
    EXPECT_EQ("first", text(*root->child(1), 0));
    EXPECT_EQ(1, root->child(1)->childNumber());
    EXPECT_EQ(root.get(), root->child(1)->parent());
    EXPECT_EQ(nullptr, root->child(3));
    EXPECT_EQ(nullptr, root->child(-1));
    EXPECT_EQ(0, root->childNumber());

    ASSERT_TRUE(root->child(1)->insertChildren(0, 1, 2));
    EXPECT_FALSE(root->insertColumns(3, 1));
    // The change reaches the grandchild too: 2 columns plus 2 at position 1 make 4, and the
    // inserted cells hold invalid values.
    ASSERT_TRUE(root->insertColumns(1, 2));
    EXPECT_EQ(4, root->columnCount());
    EXPECT_EQ(4, root->child(1)->child(0)->columnCount());
    EXPECT_FALSE(root->child(1)->child(0)->data(1).isValid());
    // Columns 3 and 4 are asked for but the last is 3. The range is refused whole, not shortened.
    EXPECT_FALSE(root->removeColumns(3, 2));
    ASSERT_TRUE(root->removeColumns(0, 3));
    EXPECT_EQ(1, root->child(1)->child(0)->columnCount());

    EXPECT_FALSE(root->removeChildren(2, 2));
    EXPECT_FALSE(root->removeChildren(-1, 1));
    ASSERT_TRUE(root->removeChildren(0, 2));
    EXPECT_EQ(1, root->childCount());
    root->insertChildren(1, 1, 1);
    root->child(0)->setData(0, "x");
    root->child(1)->setData(0, "y");
    root->swapChildren(0, 1);
    EXPECT_EQ("y", text(*root->child(0), 0));
}

namespace
{
struct SortCase
{
    const char* name;
    QVector<QVariant> keys;
    // 0 sorts ascending, 1 descending; another value such as 2 leaves the children as they are.
    int order;
    QVector<int> expected; // original positions in the new order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SortCase.
void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

class DataItemSort : public ::testing::TestWithParam<SortCase>
{
};

// Column 1 holds the key and column 0 the original position, so column 0 read from top to bottom
// is the permutation. Comparing keys alone could not show that equal ones kept their order.
TEST_P(DataItemSort, ChildrenInStableOrder)
{
    const SortCase& c = GetParam();
    auto root = item(2);
    root->insertChildren(0, c.keys.size(), 2);
    for (int i = 0; i < c.keys.size(); ++i)
    {
        root->child(i)->setData(1, c.keys.at(i));
        root->child(i)->setData(0, i);
    }
    root->sortChildren(1, c.order);
    QVector<int> got;
    for (int i = 0; i < root->childCount(); ++i)
        got << root->child(i)->data(0).toInt();
    EXPECT_EQ(c.expected, got);
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores. In IntDescending 12 comes first, then the 5s from positions 0 and 4, then the
// zeros from 2 and 3: ties keep their order when descending too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataItemSort,
    ::testing::Values(
        // The first child's int chooses: "12" becomes 12, "abc" 0; equal keys keep their order.
        SortCase{"IntConvertsTexts", {5, QString("12"), QString("abc"), 0, 5}, 0, {2, 3, 0, 4, 1}},
        SortCase{"IntDescending", {5, QString("12"), QString("abc"), 0, 5}, 1, {1, 0, 4, 2, 3}},
        SortCase{"TextsByCodeUnit", {QString("a"), QString("B"), QString("b"), QString("A")}, 0, {3, 1, 0, 2}},
        SortCase{"Doubles", {2.5, 0.5, 1.0}, 0, {1, 2, 0}}, SortCase{"Chars", {QChar('z'), QChar('a')}, 0, {1, 0}},
        SortCase{"OtherTypeLeftAlone", {QVariant(true), QVariant(false)}, 0, {0, 1}},
        SortCase{"InvalidFirstCellLeftAlone", {QVariant(), 1, 0}, 0, {0, 1, 2}},
        SortCase{"UnknownOrderLeftAlone", {3, 2, 1}, 2, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });
