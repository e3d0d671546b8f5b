// The node selection dialog over a category tree: filling and sorting, the wildcard filter,
// selected types with fresh identifiers, and size and last choice kept in the settings.
#include "gui/nodematrix/NodeCategory.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

PANEL_TEST_ENVIRONMENT();

namespace
{
// Root: "Viewer"; Color: "Saturation", "SaturationMatrix"; Color/Curves: "ToneMapCurveV3";
// Input: "FileReader", "SingleFileIn".
void fillCategories(NodeCategory& root)
{
    root.addNode({}, "Viewer");
    root.addNode({"Color"}, "SaturationMatrix");
    root.addNode({"Color"}, "Saturation");
    root.addNode({"Color", "Curves"}, "ToneMapCurveV3");
    root.addNode({"Input"}, "SingleFileIn");
    root.addNode({"Input"}, "FileReader");
}

// Finds the first item with exactly this text at any depth, category or type, so "Saturation" does
// not hit "SaturationMatrix". It gives nullptr when nothing matches; the tests use the result
// directly and so ask for names from fillCategories.
QTreeWidgetItem* item(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class SelectionDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings outlive a dialog and also a test run. Without this, a size or type stored
        // earlier would change what the next test starts with.
        QSettings().remove(QStringLiteral("ZrNodeSelectionDialog"));
        fillCategories(root);
    }
    std::unique_ptr<Zr::ZrNodeSelectionDialog> open()
    {
        std::unique_ptr<Zr::ZrNodeSelectionDialog> dialog(
            new Zr::ZrNodeSelectionDialog(root, QStringLiteral("ZrNodeSelectionDialog")));
        return dialog;
    }
    // A member, so the category tree outlives the dialogs that the tests build from it.
    NodeCategory root;
};
} // namespace

TEST_F(SelectionDialog, TreeHoldsCategoriesAndTypesSorted)
{
    auto dialog = open();
    QTreeWidget* tree = dialog->tree();
    EXPECT_EQ(QStringLiteral("Available Node Types"), dialog->title());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Qt::ApplicationModal, dialog->windowModality());
    EXPECT_EQ(QStringLiteral("Nodes"), tree->headerItem()->text(0));
    EXPECT_EQ(QAbstractItemView::ExtendedSelection, tree->selectionMode());
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << tree->topLevelItem(i)->text(0);
    // "Viewer" is a type without a category and stands at the top level beside the two categories.
    EXPECT_EQ((QStringList{"Color", "Input", "Viewer"}), top);
    QTreeWidgetItem* color = tree->topLevelItem(0);
    QStringList children;
    for (int i = 0; i < color->childCount(); ++i)
        children << color->child(i)->text(0);
    // "Saturation" was added after "SaturationMatrix", so this order comes from sorting and not
    // from insertion.
    EXPECT_EQ((QStringList{"Curves", "Saturation", "SaturationMatrix"}), children);
    EXPECT_EQ(QStringLiteral("ToneMapCurveV3"), color->child(0)->child(0)->text(0));
    EXPECT_TRUE(dialog->filterEdit()->toolTip().startsWith(
        QStringLiteral("<html><p>Enter a node name or part of a node name.<br>Whan a single node matches")));
    EXPECT_EQ(QStringLiteral("borderbutton"), dialog->clearButton()->property("kivouistyle").toString());
}

TEST_F(SelectionDialog, WildcardFilterShowsMatchesAndSelectsASingleOne)
{
    auto dialog = open();
    QTreeWidget* tree = dialog->tree();
    // Matches inside the name and ignores case: "REA" is found in the middle of "FileReader". It
    // is the one match, so the filter selects it as well.
    QTest::keyClicks(dialog->filterEdit(), QStringLiteral("REA*"));
    EXPECT_FALSE(item(tree, QStringLiteral("FileReader"))->isHidden());
    EXPECT_TRUE(item(tree, QStringLiteral("SingleFileIn"))->isHidden());
    EXPECT_TRUE(item(tree, QStringLiteral("Viewer"))->isHidden());
    EXPECT_TRUE(item(tree, QStringLiteral("FileReader"))->isSelected());
    // The type selected by the filter is available at once, without a click in the tree.
    EXPECT_EQ(QStringLiteral("FileReader"), dialog->selectedType());

    // Several matches select nothing more.
    tree->clearSelection();
    // The question mark stands for the one letter "a". The text fits the start of
    // "SaturationMatrix" too, which makes two matches.
    dialog->filterEdit()->setText(QStringLiteral("satur?tion"));
    EXPECT_FALSE(item(tree, QStringLiteral("Saturation"))->isHidden());
    EXPECT_FALSE(item(tree, QStringLiteral("SaturationMatrix"))->isHidden());
    EXPECT_TRUE(tree->selectedItems().isEmpty());

    // A category match shows and expands it, its other types stay hidden.
    dialog->filterEdit()->setText(QStringLiteral("inp"));
    QTreeWidgetItem* input = item(tree, QStringLiteral("Input"));
    EXPECT_FALSE(input->isHidden());
    EXPECT_TRUE(input->isExpanded());
    // Neither type name contains "inp", so the match of the parent does not carry over to its
    // children.
    EXPECT_TRUE(item(tree, QStringLiteral("FileReader"))->isHidden());
    EXPECT_TRUE(item(tree, QStringLiteral("SingleFileIn"))->isHidden());

    // Clear shows everything again, collapsed.
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->filterEdit()->text().isEmpty());
    for (const char* text : {"FileReader", "SingleFileIn", "Viewer", "ToneMapCurveV3", "Curves", "Color"})
    {
        EXPECT_FALSE(item(tree, QString::fromLatin1(text))->isHidden()) << text;
        // This includes "Color" and "Curves", where a leftover expanded state would be visible.
        EXPECT_FALSE(item(tree, QString::fromLatin1(text))->isExpanded()) << text;
    }
}

TEST_F(SelectionDialog, SeveralLeavesGiveDistinctIdentifiers)
{
    auto dialog = open();
    QTreeWidget* tree = dialog->tree();
    // A category among the selected items is skipped: three items are selected, and two types come
    // back.
    item(tree, QStringLiteral("Color"))->setSelected(true);
    item(tree, QStringLiteral("Viewer"))->setSelected(true);
    item(tree, QStringLiteral("FileReader"))->setSelected(true);
    const QList<QPair<QString, QString>> types = dialog->selectedTypes();
    ASSERT_EQ(2, types.size());
    QStringList names;
    for (const auto& type : types)
    {
        names << type.first;
        EXPECT_FALSE(QUuid(type.second).isNull());
        EXPECT_TRUE(type.second.startsWith(QLatin1Char('{')));
    }
    // The order in which the tree reports selected items is not what is tested, so the names are
    // sorted first.
    names.sort();
    EXPECT_EQ((QStringList{"FileReader", "Viewer"}), names);
    EXPECT_NE(types[0].second, types[1].second);
    // Made on each call.
    EXPECT_NE(types[0].second, dialog->selectedTypes()[0].second);
    // The first selected is a category: no single type.
    EXPECT_EQ(QString(), dialog->selectedType());
}

TEST_F(SelectionDialog, AcceptStoresSizeAndTypeWhichTheNextDialogShowsUnselected)
{
    {
        auto dialog = open();
        // The default size, which holds because SetUp removed the stored one.
        EXPECT_EQ(QSize(200, 200), dialog->size());
        dialog->resize(320, 410);
        item(dialog->tree(), QStringLiteral("ToneMapCurveV3"))->setSelected(true);
        dialog->show();
        // accept() is what writes size and type to the settings; the block then ends the dialog,
        // so the next one can learn them from the settings alone.
        dialog->accept();
        EXPECT_EQ(QDialog::Accepted, dialog->result());
    }
    {
        QSettings settings;
        // The keys are grouped under the name handed to the dialog, the same group that SetUp
        // removes.
        EXPECT_EQ(QSize(320, 410), settings.value(QStringLiteral("ZrNodeSelectionDialog/size")).toSize());
        EXPECT_EQ(QStringLiteral("ToneMapCurveV3"),
                  settings.value(QStringLiteral("ZrNodeSelectionDialog/current")).toString());
    }
    auto next = open();
    EXPECT_EQ(QSize(320, 410), next->size());
    QTreeWidgetItem* last = item(next->tree(), QStringLiteral("ToneMapCurveV3"));
    // The last choice is brought into view but not selected, so accepting at once does not add
    // that type again by accident.
    EXPECT_FALSE(last->isSelected());
    EXPECT_TRUE(last->isExpanded());
    // The parent has to be expanded too, or the item would stay out of sight.
    EXPECT_TRUE(last->parent()->isExpanded());
    EXPECT_TRUE(next->tree()->selectedItems().isEmpty());

    // Rejecting stores nothing; a category accepted stores an empty type.
    next->reject();
    auto third = open();
    item(third->tree(), QStringLiteral("Input"))->setSelected(true);
    third->accept();
    // The empty text replaces "ToneMapCurveV3" from the first dialog, so an accepted category also
    // clears the remembered type.
    EXPECT_EQ(QString(), QSettings().value(QStringLiteral("ZrNodeSelectionDialog/current")).toString());
    EXPECT_TRUE(third->selectedTypes().isEmpty());
}

TEST_F(SelectionDialog, DoubleClickAcceptsOnlyOnALeaf)
{
    auto dialog = open();
    dialog->show();
    // The slot is called directly with the item. "Input" has children, so the dialog stays open
    // and a double click is left to expand or collapse it.
    dialog->doubleclicked(item(dialog->tree(), QStringLiteral("Input")), 0);
    EXPECT_TRUE(dialog->isVisible());
    // Calling the slot does not select the item as a real double click would, so the selection is
    // made first.
    item(dialog->tree(), QStringLiteral("Viewer"))->setSelected(true);
    dialog->doubleclicked(item(dialog->tree(), QStringLiteral("Viewer")), 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(QDialog::Accepted, dialog->result());
}
