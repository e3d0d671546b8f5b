// The secondary view table with real panels: transfer into cells, shifts, spans and their list,
// header states, the Control-only context menus and the metadata labels.
#include "gui/nodematrix/ZrNodeMatrixNodeTable.h"
#include "gui/nodematrix/ZrNodeMatrixSecondaryViewTable.h"
#include "gui/nodematrix/ZrNodeMatrixSplitter.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>

// Runs the secondary view table on a visible 3 by 3 view filled with panels from the harness, and
// checks both the cells and the signals the view sends out. Panels enter through transfer(), are
// moved by the shift slots and are widened by the span slots, while signal spies record what would
// be stored. The view starts locked, and locking decides which context menu opens and whether
// cells can be selected, so tests of the editing side unlock it first. Cells are written as
// QPoint(row, column), so x is the row.
PANEL_TEST_ENVIRONMENT();

namespace
{
class SecondaryTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A signal spy stores arguments as QVariant and needs their types registered. The names
        // follow the spelling in the signal signatures, without the Zr namespace, so both the
        // string lookup and the conversion find them.
        qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
        qRegisterMetaType<Zr::ZrNodeMatrixParameterWidget*>("ZrNodeMatrixParameterWidget*");
        qRegisterMetaType<Zr::ZrNode*>("ZrNode*");
        view.reset(new Zr::ZrNodeMatrixSecondaryViewTable(nullptr, 3, 3, 0));
        view->resize(1200, 600);
        // The view is shown and events are processed so that the headers, the splitter and the
        // cell rectangles have real sizes before a test reads them.
        view->show();
        QApplication::processEvents();
    }
    // The view goes before the fixture's members are destroyed, so it is gone while the harness
    // still exists.
    void TearDown() override { view.reset(); }

    // Sets the wanted cell on the node and not on the view. The panel reaches a cell only when the
    // test calls transfer(), which reads this position.
    Zr::ZrNodeMatrixParameterWidget* panelAt(const QString& name, QPoint cell)
    {
        Zr::ZrNodeMatrixParameterWidget* panel = harness.panel(name, QStringLiteral("Saturation"));
        panel->node().exportIndex = cell;
        return panel;
    }
    // Gives null for a cell without a panel, but needs a proxy in that cell, so row and column
    // must lie inside the table.
    QWidget* held(int row, int column) const { return view->table()->proxy(row, column)->widget(); }

    // Sends a context menu event over the cell and returns the entries of the menu that opened (closed
    // again at once, or the entry named by choose is triggered).
    QStringList contextMenu(int row, int column, Qt::KeyboardModifiers modifiers, const QString& choose = QString())
    {
        Zr::ZrNodeMatrixNodeTable* table = view->table();
        QStringList entries;
        QMetaObject::Connection watch =
            QObject::connect(table, &Zr::ZrNodeMatrixNodeTable::contextMenuAboutToRun,
                             [&entries, choose](QMenu* menu)
                             {
                                 // With the default empty choose, no entry that has a text
                                 // matches, pick stays null and the menu is just closed.
                                 QAction* pick = nullptr;
                                 for (QAction* action : menu->actions())
                                 {
                                     entries << action->text();
                                     if (action->text() == choose)
                                         pick = action;
                                 }
                                 // The signal arrives before the menu runs its own event loop. A
                                 // zero timer fires once that loop is running, so the menu is open
                                 // when it is closed or given a key.
                                 QTimer::singleShot(0, menu,
                                                    [menu, pick]()
                                                    {
                                                        if (!pick)
                                                        {
                                                            menu->close();
                                                            return;
                                                        }
                                                        // Making the action active and pressing Return goes
                                                        // through the menu's own key handling, which
                                                        // triggers the entry and ends the menu as a user's
                                                        // choice would.
                                                        menu->setActiveAction(pick);
                                                        QTest::keyClick(menu, Qt::Key_Return);
                                                    });
                             });
        // visualRect() is in viewport coordinates, so the event is sent to the viewport and its
        // global position is mapped from there too.
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), table->viewport()->mapToGlobal(cell.center()),
                                modifiers);
        // sendEvent() returns after the event is handled, including the run of the menu, so the
        // entries are complete on the next line. If no menu opens, the list stays empty.
        QApplication::sendEvent(table->viewport(), &event);
        // The lambda holds a reference to the local entries list, so the connection must not
        // outlive this call.
        QObject::disconnect(watch);
        return entries;
    }
    void selectCell(int row, int column)
    {
        // ClearAndSelect drops any earlier selection, which leaves one selected cell for the
        // editing menu to work on.
        view->table()->selectionModel()->select(view->table()->model()->index(row, column),
                                                QItemSelectionModel::ClearAndSelect);
    }

    paneltest::PanelHarness harness;
    std::unique_ptr<Zr::ZrNodeMatrixSecondaryViewTable> view;
};
} // namespace

TEST_F(SecondaryTable, BuiltLockedWithCellProxiesAndMetadataPanel)
{
    EXPECT_EQ(QStringLiteral("SecondaryNodeView"), view->objectName());
    EXPECT_TRUE(view->isLocked());
    EXPECT_TRUE(view->table()->horizontalHeader()->isHidden());
    EXPECT_TRUE(view->table()->verticalHeader()->isHidden());
    EXPECT_FALSE(view->table()->showGrid());
    EXPECT_EQ(QAbstractItemView::NoSelection, view->table()->selectionMode());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_TRUE(view->table()->proxy(r, c));
    EXPECT_EQ(332, view->metaDataWidget()->width());
    EXPECT_EQ(2, view->splitter()->count());
    EXPECT_FALSE(view->splitter()->isCollapsible(0));
    EXPECT_TRUE(qobject_cast<Zr::ZrNodeMatrixSplitterHandle*>(view->splitter()->handle(1)));
    for (QLabel* label : {view->reelSceneTakeLabel(), view->timeCodeLabel(), view->imageContentLabel()})
        EXPECT_EQ(QStringLiteral("-N/A-"), label->text());

    // Unlocking turns on what editing needs: the grid, the headers and the selection of single
    // cells.
    view->lockEditing(false);
    EXPECT_FALSE(view->isLocked());
    EXPECT_TRUE(view->table()->showGrid());
    EXPECT_FALSE(view->table()->horizontalHeader()->isHidden());
    EXPECT_EQ(QAbstractItemView::SingleSelection, view->table()->selectionMode());
}

TEST_F(SecondaryTable, TransferUsesTheExportCellOrTheFirstEmptyOne)
{
    Zr::ZrNodeMatrixParameterWidget* first = panelAt(QStringLiteral("first"), QPoint(1, 2));
    // Both panels ask for row 1, column 2. The first one gets it, and the second falls back to the
    // first empty cell, (0, 0).
    Zr::ZrNodeMatrixParameterWidget* second = panelAt(QStringLiteral("second"), QPoint(1, 2));
    view->transfer(first);
    view->transfer(second);
    EXPECT_EQ(first, held(1, 2));
    EXPECT_EQ(second, held(0, 0));
    // The export position is not changed.
    EXPECT_EQ(QPoint(1, 2), second->node().exportIndex);
    view->reclaim(second);
    EXPECT_EQ(nullptr, held(0, 0));
    // Outside the table: the first empty cell.
    Zr::ZrNodeMatrixParameterWidget* outside = panelAt(QStringLiteral("outside"), QPoint(7, -1));
    view->transfer(outside);
    EXPECT_EQ(outside, held(0, 0));
    // A reclaimed panel is in no cell of the view any more, so the test deletes it itself.
    delete second;
}

TEST_F(SecondaryTable, ShiftSwapsOrMovesAndReportsNewIndexes)
{
    Zr::ZrNodeMatrixParameterWidget* a = panelAt(QStringLiteral("a"), QPoint(0, 0));
    Zr::ZrNodeMatrixParameterWidget* b = panelAt(QStringLiteral("b"), QPoint(0, 1));
    view->transfer(a);
    view->transfer(b);
    QSignalSpy indexes(view.get(), &Zr::ZrNodeMatrixSecondaryViewTable::newIndex);
    view->slotShiftRight(0, 0);
    // A swap moves two panels, so it reports two new positions, first for the panel that was
    // shifted and then for the one it displaced.
    ASSERT_EQ(2, indexes.count());
    EXPECT_EQ(a, indexes[0].at(0).value<Zr::ZrNodeMatrixParameterWidget*>());
    EXPECT_EQ(QPoint(0, 1), indexes[0].at(1).toPoint());
    EXPECT_EQ(b, indexes[1].at(0).value<Zr::ZrNodeMatrixParameterWidget*>());
    EXPECT_EQ(QPoint(0, 0), indexes[1].at(1).toPoint());
    EXPECT_EQ(b, held(0, 0));
    EXPECT_EQ(a, held(0, 1));

    indexes.clear();
    view->slotShiftDown(0, 1);
    // Cell (1, 1) is empty, so this is a plain move with a single report.
    ASSERT_EQ(1, indexes.count());
    EXPECT_EQ(QPoint(1, 1), indexes[0].at(1).toPoint());
    EXPECT_EQ(a, held(1, 1));
    EXPECT_EQ(QPoint(1, 1), a->node().exportIndex);
    // The selection follows the panel to its new cell, so a further shift from the menu acts on
    // the same panel.
    EXPECT_TRUE(view->table()->selectionModel()->isSelected(view->table()->model()->index(1, 1)));

    // Edges and empty sources do nothing.
    indexes.clear();
    // Cell (0, 0) has no neighbour to the left or above. Cell (2, 2) is the last cell and also
    // holds no panel, so none of these calls may report or move anything.
    view->slotShiftLeft(0, 0);
    view->slotShiftUp(0, 0);
    view->slotShiftRight(2, 2);
    view->slotShiftDown(2, 2);
    view->slotShiftLeft(0, 0);
    EXPECT_EQ(0, indexes.count());
    EXPECT_EQ(b, held(0, 0));
}

TEST_F(SecondaryTable, SpansGrowShrinkAndAreSaved)
{
    Zr::ZrNodeMatrixParameterWidget* a = panelAt(QStringLiteral("a"), QPoint(0, 1));
    view->transfer(a);
    QSignalSpy saved(view.get(), &Zr::ZrNodeMatrixSecondaryViewTable::saveSpans);
    // Each call adds one row and sends the full list: the span goes from 1 to 2 to 3 rows, which
    // fills the column.
    view->slotRowSpanPlus(0, 1);
    view->slotRowSpanPlus(0, 1);
    ASSERT_EQ(2, saved.count());
    QList<Zr::SpansQuadrupel> spans = saved.last().at(0).value<QList<Zr::SpansQuadrupel>>();
    ASSERT_EQ(1, spans.size());
    EXPECT_EQ(0, spans[0].row);
    EXPECT_EQ(1, spans[0].column);
    EXPECT_EQ(3, spans[0].rowSpan);
    EXPECT_EQ(1, spans[0].columnSpan);

    // One row less takes the span from 3 to 2 rows, and one column more takes it from 1 to 2
    // columns. Both changes end up in the same single entry.
    view->slotRowSpanMinus(0, 1);
    view->slotColSpanPlus(0, 1);
    spans = saved.last().at(0).value<QList<Zr::SpansQuadrupel>>();
    ASSERT_EQ(1, spans.size());
    EXPECT_EQ(2, spans[0].rowSpan);
    EXPECT_EQ(2, spans[0].columnSpan);

    // A span without a panel is not saved.
    view->slotColSpanPlus(2, 0);
    EXPECT_EQ(1, saved.last().at(0).value<QList<Zr::SpansQuadrupel>>().size());

    // An empty list clears the spans made above, so restoring replaces the present spans and does
    // not add to them.
    view->restoreSpans({});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(1, view->table()->rowSpan(r, c));
            EXPECT_EQ(1, view->table()->columnSpan(r, c));
        }
    view->restoreSpans({Zr::SpansQuadrupel(1, 0, 2, 3)});
    EXPECT_EQ(2, view->table()->rowSpan(1, 0));
    EXPECT_EQ(3, view->table()->columnSpan(1, 0));

    // Stored spans outside the table are dropped, spans reaching beyond it end at its edge.
    view->restoreSpans({Zr::SpansQuadrupel(7, 0, 2, 2), Zr::SpansQuadrupel(0, -1, 2, 2), Zr::SpansQuadrupel(1, 1, 9, 9),
                        Zr::SpansQuadrupel(0, 0, 0, 2)});
    // The entry for this cell has a row span of 0, so it is dropped and the cell keeps its plain
    // size.
    EXPECT_EQ(1, view->table()->rowSpan(0, 0));
    // From row 1 and column 1 of a 3 by 3 table only 3 - 1 = 2 rows and 2 columns remain, so the 9
    // by 9 span is cut to 2 by 2.
    EXPECT_EQ(2, view->table()->rowSpan(1, 1));
    EXPECT_EQ(2, view->table()->columnSpan(1, 1));
}

TEST_F(SecondaryTable, HeaderStatesAreHexAndRestore)
{
    view->lockEditing(false);
    // The signal is looked up by its signature text, so the argument type must be spelled as in
    // the declaration apart from white space.
    QSignalSpy saved(view.get(), SIGNAL(saveState(QMap<QString, QString>)));
    view->table()->horizontalHeader()->resizeSection(1, 77);
    view->slotSaveHeaderState();
    ASSERT_EQ(1, saved.count());
    const auto state = saved.takeFirst().at(0).value<QMap<QString, QString>>();
    // QMap sorts its keys, so this order is fixed whatever order the headers were stored in.
    ASSERT_EQ((QStringList{"HorizontalHeaderLayout", "VerticalHeaderLayout"}), state.keys());
    const QString hex = state.value(QStringLiteral("HorizontalHeaderLayout"));
    EXPECT_EQ(hex.toLower(), hex);
    // Decoding the text must give back the exact bytes of the header's state, so nothing is lost
    // on the way through a string.
    EXPECT_EQ(view->table()->horizontalHeader()->saveState(), QByteArray::fromHex(hex.toLatin1()));

    view->table()->horizontalHeader()->resizeSection(1, 140);
    // This map has an empty vertical entry and no horizontal one, and the horizontal header must
    // keep its 140.
    view->restoreState({{"VerticalHeaderLayout", ""}});
    EXPECT_EQ(140, view->table()->horizontalHeader()->sectionSize(1));
    view->restoreState(state);
    EXPECT_EQ(77, view->table()->horizontalHeader()->sectionSize(1));
}

TEST_F(SecondaryTable, ContextMenusOnlyWithControl)
{
    Zr::ZrNodeMatrixParameterWidget* a = panelAt(QStringLiteral("a"), QPoint(0, 0));
    a->node().addOutputPort(QStringLiteral("out1"), Zr::NormalPort);
    a->node().addOutputPort(QStringLiteral("out2"), Zr::NormalPort);
    a->node().addOutputPort(QStringLiteral("out3"), Zr::NormalPort);
    view->transfer(a);
    Zr::ZrNodeMatrixParameterWidget* b = panelAt(QStringLiteral("b"), QPoint(0, 1));
    b->node().addOutputPort(QStringLiteral("out"), Zr::NormalPort);
    view->transfer(b);

    // Locked: the node menu.
    EXPECT_TRUE(contextMenu(0, 0, Qt::NoModifier).isEmpty());
    EXPECT_TRUE(contextMenu(0, 0, Qt::ControlModifier | Qt::ShiftModifier).isEmpty());
    // A node with three output ports gets the entry for managing them, while a node with one port
    // gets a direct add or remove entry that depends on its render target flag.
    EXPECT_EQ((QStringList{"Manage render targets ..."}), contextMenu(0, 0, Qt::ControlModifier));
    EXPECT_EQ((QStringList{"Add to render targets"}), contextMenu(0, 1, Qt::ControlModifier));
    b->node().setProcessingRenderTarget(true);
    QSignalSpy manage(view.get(), &Zr::ZrNodeMatrixSecondaryViewTable::manageRenderPorts);
    EXPECT_EQ((QStringList{"Remove from render targets"}),
              contextMenu(0, 1, Qt::ControlModifier, QStringLiteral("Remove from render targets")));
    ASSERT_EQ(1, manage.count());
    EXPECT_EQ(&b->node(), manage[0].at(0).value<Zr::ZrNode*>());
    EXPECT_TRUE(contextMenu(2, 2, Qt::ControlModifier).isEmpty());

    // Unlocked: the editing menu over the one selected cell.
    view->lockEditing(false);
    // Nothing could be selected while the view was locked, so there is no selected cell yet and no
    // editing menu.
    EXPECT_TRUE(contextMenu(0, 0, Qt::ControlModifier).isEmpty());
    selectCell(0, 0);
    // The top left cell has no left or up entry, and with b in the cell to its right ColSpan ++ is
    // not offered either.
    EXPECT_EQ((QStringList{"Shift right", "Shift down", "RowSpan ++"}), contextMenu(0, 0, Qt::ControlModifier));
    // The selection is still on (0, 0), so a click over another cell opens nothing.
    EXPECT_TRUE(contextMenu(1, 1, Qt::ControlModifier).isEmpty());
    selectCell(1, 1);
    // The middle cell has free neighbours on all four sides and gets every shift and both span
    // entries, although it holds no panel itself.
    EXPECT_EQ((QStringList{"Shift left", "Shift right", "Shift up", "Shift down", "RowSpan ++", "ColSpan ++"}),
              contextMenu(1, 1, Qt::ControlModifier));

    QSignalSpy indexes(view.get(), &Zr::ZrNodeMatrixSecondaryViewTable::newIndex);
    selectCell(0, 0);
    contextMenu(0, 0, Qt::ControlModifier, QStringLiteral("Shift right"));
    // The entry runs the same swap as slotShiftRight(): a and b change places, which gives two
    // reports.
    EXPECT_EQ(2, indexes.count());
    EXPECT_EQ(a, held(0, 1));
    selectCell(0, 1);
    contextMenu(0, 1, Qt::ControlModifier, QStringLiteral("RowSpan ++"));
    EXPECT_EQ(2, view->table()->rowSpan(0, 1));
    // The cell now spans two rows, so the entry for shrinking it appears. The cell is selected
    // again because the menu needs a selected cell.
    selectCell(0, 1);
    EXPECT_TRUE(contextMenu(0, 1, Qt::ControlModifier).contains(QStringLiteral("RowSpan --")));
}

TEST_F(SecondaryTable, MetadataLabelsShowTextsLiterallyAndDetailsAsks)
{
    view->setMetaData("Time code\t\t--", "ISO\t\t800", "<b>x</b>\t--\t--");
    EXPECT_EQ(QStringLiteral("Time code\t\t--"), view->timeCodeLabel()->text());
    EXPECT_EQ(QStringLiteral("ISO\t\t800"), view->imageContentLabel()->text());
    EXPECT_EQ(QStringLiteral("<b>x</b>\t--\t--"), view->reelSceneTakeLabel()->text());
    EXPECT_EQ(Qt::PlainText, view->reelSceneTakeLabel()->textFormat());
    QSignalSpy asked(view.get(), &Zr::ZrNodeMatrixSecondaryViewTable::showMetaData);
    // The button is found by its class name through the meta object, so its header is not needed
    // here. Invoking "clicked" by name emits the signal, and the count of 1 also shows that just
    // one such button is connected.
    for (QWidget* child : view->metaDataWidget()->findChildren<QWidget*>())
    {
        if (child->inherits("KivoPushButton"))
            QMetaObject::invokeMethod(child, "clicked");
    }
    EXPECT_EQ(1, asked.count());
}

TEST_F(SecondaryTable, SplitterMovesStretchColumnsAndAreKept)
{
    // This view is built with 1 as its last argument where the fixture's view has 0, and the two
    // stretch different columns below.
    std::unique_ptr<Zr::ZrNodeMatrixSecondaryViewTable> last(new Zr::ZrNodeMatrixSecondaryViewTable(nullptr, 2, 3, 1));
    last->resize(1000, 400);
    last->show();
    QApplication::processEvents();
    QSignalSpy saved(last.get(), SIGNAL(saveState(QMap<QString, QString>)));
    QHeaderView* header = last->table()->horizontalHeader();
    last->slotSplitterMoved(500, 1);
    // The last column takes what lies between its left edge and the splitter position: with its
    // edge at 200 it would become 300 wide.
    EXPECT_EQ(500 - header->sectionPosition(2), header->sectionSize(2));
    EXPECT_EQ(1, saved.count());

    view->slotSplitterMoved(600, 1);
    QHeaderView* first = view->table()->horizontalHeader();
    // Here the first column takes the rest: 600 less the widths of the other two columns.
    EXPECT_EQ(600 - first->sectionSize(1) - first->sectionSize(2), first->sectionSize(0));

    // The splitter state goes to the settings when the view goes.
    const QByteArray state = last->splitter()->saveState();
    last.reset();
    EXPECT_EQ(state,
              QSettings().value(QStringLiteral("SecondaryNodeView/application_view_splitter_state")).toByteArray());
}

TEST_F(SecondaryTable, ControlRightClickTogglesHeaders)
{
    QSignalSpy saved(view.get(), SIGNAL(saveState(QMap<QString, QString>)));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    QApplication::sendEvent(view.get(), &press);
    EXPECT_FALSE(view->table()->horizontalHeader()->isHidden());
    EXPECT_FALSE(view->table()->verticalHeader()->isHidden());
    // Showing the headers saves nothing. The save comes when they are hidden again, so one round
    // of two clicks gives one saved state.
    EXPECT_EQ(0, saved.count());
    QApplication::sendEvent(view.get(), &press);
    EXPECT_TRUE(view->table()->horizontalHeader()->isHidden());
    EXPECT_EQ(1, saved.count());
    QMouseEvent plain(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &plain);
    // The same click without Control leaves the headers hidden.
    EXPECT_TRUE(view->table()->horizontalHeader()->isHidden());
}
