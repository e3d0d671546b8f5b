// The tool view with real panels of editor nodes: pages, transfer and reclaim, the view state, the
// lock, the title editor, and the page bookkeeping on its own.
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewMenuEditDialog.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewPages.h"
#include "gui/toolkit/KivoCollapsableGroupBox.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/support/ModalAnswers.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>

// Exercises the paged tool view as a live widget and, apart from it, the helper functions that
// plan pages and convert state. The fixture tests start from a view with two vertical pages, push
// harness panels in with transfer, and read the outcome from the page list, the stack and the page
// splitters. A panel's target is its node's exportIndex, x for the page and y for the slot, so it
// has to be set before transfer. State leaves through the saveState signal and comes back through
// restoreState, both as one string map keyed by page number.
PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixToolViewPages::parseState;
using Zr::ZrNodeMatrixToolViewPages::planTransfer;
using Zr::ZrNodeMatrixToolViewPages::stateMap;

namespace
{
class ToolView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The spies below name the signal with SIGNAL(), so Qt finds the argument type by its
        // name. Without this registration, under the normalized spelling with no blank, the map
        // could not be recorded.
        qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
        view.reset(new Zr::ZrNodeMatrixToolView(QStringLiteral("SecondaryView"), QBoxLayout::TopToBottom));
        view->addPage(QStringLiteral("PrinterLights & Saturation"), QBoxLayout::TopToBottom);
        view->addPage(QStringLiteral("Color Decision"), QBoxLayout::TopToBottom);
        // Tall enough for a vertical splitter to share real space between two panels; the state
        // test needs more than 100 pixels to move a handle in.
        view->resize(400, 700);
        view->show();
    }
    // The view goes first, while the harness still lives. Panels left on a page are children of
    // its splitter and are deleted with it.
    void TearDown() override { view.reset(); }

    Zr::ZrNodeMatrixParameterWidget* panelAt(const QString& name, QPoint exportPosition)
    {
        Zr::ZrNodeMatrixParameterWidget* panel = harness.panel(name, QStringLiteral("Saturation"));
        // transfer reads the target from the node and takes no position argument, so the position
        // is planted here: x is the page index, y the slot in that page.
        panel->node().exportIndex = exportPosition;
        return panel;
    }
    // Reads the texts of the list entries, not the names of the pages. The two are stored apart,
    // which is why some tests check page()->name() as well.
    QStringList titles() const
    {
        QStringList out;
        for (int i = 0; i < view->pageList()->count(); ++i)
            out << view->pageList()->item(i)->text();
        return out;
    }
    // Names in splitter order, the filler included, so a comparison shows both the order and
    // whether the filler is still there.
    static QStringList splitterNames(Zr::ZrNodeMatrixToolPage* page)
    {
        QStringList out;
        for (int i = 0; i < page->splitter()->count(); ++i)
            out << page->splitter()->widget(i)->objectName();
        return out;
    }

    paneltest::PanelHarness harness;
    // Declared after the harness so that it would also be destroyed before it without TearDown.
    std::unique_ptr<Zr::ZrNodeMatrixToolView> view;
};
} // namespace

TEST(ToolViewPages, TransferPlansPagesAndStopsAtATakenTitle)
{
    struct Case
    {
        QStringList titles;
        QPoint position;
        QStringList newTitles;
        int page;
        int slot;
    };
    // New titles carry the index they will get: with two pages, x = 3 needs indexes 2 and 3. An x
    // that exists adds nothing, and negative values count as 0. In the last row the next index is
    // 3, but "Page 3" already sits at index 2, so planning stops and x = 5 falls back to the last
    // page, 2.
    const Case cases[] = {
        {{"A", "B"}, QPoint(3, 0), {"Page 2", "Page 3"}, 3, 0},
        {{"A", "B"}, QPoint(1, 4), {}, 1, 4},
        {{"A", "B"}, QPoint(-5, -2), {}, 0, 0},
        {{}, QPoint(0, 0), {"Page 0"}, 0, 0},
        // "Page 2" was taken by a renamed page: no endless adding, the panel goes to the last page.
        {{"A", "Page 2"}, QPoint(3, 1), {}, 1, 1},
        {{"A", "B", "Page 3"}, QPoint(5, 0), {}, 2, 0},
    };
    for (const Case& c : cases)
    {
        const auto plan = planTransfer(c.titles, c.position);
        EXPECT_EQ(c.newTitles, plan.newTitles) << c.titles.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(c.page, plan.page);
        EXPECT_EQ(c.slot, plan.position);
    }
}

TEST(ToolViewPages, StateMapRoundTrips)
{
    const QMap<QString, QString> state =
        stateMap({QStringLiteral("One"), QStringLiteral("Two")}, {QByteArray("\x01\xab", 2), QByteArray()});
    // Layout bytes travel as lower-case hex, 01 ab becoming "01ab". An empty layout still gets its
    // key, so there are two entries for each page.
    const QMap<QString, QString> expected{{"Page 0", "One"}, {"Layout 0", "01ab"}, {"Page 1", "Two"}, {"Layout 1", ""}};
    EXPECT_EQ(expected, state);
    const auto pages = parseState(state);
    ASSERT_EQ(2, pages.size());
    EXPECT_EQ(0, pages[0].index);
    EXPECT_EQ(QStringLiteral("One"), pages[0].title);
    EXPECT_EQ(QByteArray("\x01\xab", 2), pages[0].layout);
    EXPECT_EQ(QStringLiteral("Two"), pages[1].title);
    EXPECT_TRUE(pages[1].layout.isEmpty());

    // The word and digits may sit anywhere in the key, with blanks between; case matters.
    const auto found = parseState({{"xPage  12y", "T"}, {"page 3", "no"}, {"Layout 4", "00"}, {"Page", "no"}});
    // Only the first key yields a page, index 12. "page 3" fails on its case, "Page" has no
    // digits, and a layout whose page has no title entry makes no page of its own.
    ASSERT_EQ(1, found.size());
    EXPECT_EQ(12, found[0].index);
    EXPECT_EQ(QStringLiteral("T"), found[0].title);
}

TEST_F(ToolView, ConstructionAndPages)
{
    EXPECT_EQ(QStringLiteral("SecondaryView"), view->objectName());
    EXPECT_EQ(QListView::IconMode, view->pageList()->viewMode());
    EXPECT_EQ(10, view->pageList()->spacing());
    EXPECT_EQ((QStringList{"PrinterLights & Saturation", "Color Decision"}), titles());
    EXPECT_EQ(2, view->pageStack()->count());
    // Lookup works by index and by title and must reach the same page; an unknown index or title
    // gives null, so callers have to check.
    EXPECT_EQ(QStringLiteral("Color Decision"), view->page(1)->name());
    EXPECT_EQ(view->page(1), view->page(QStringLiteral("Color Decision")));
    EXPECT_EQ(nullptr, view->page(2));
    EXPECT_EQ(nullptr, view->page(QStringLiteral("Missing")));
    EXPECT_EQ(Qt::Vertical, view->page(0)->splitter()->orientation());
    EXPECT_EQ(QStringLiteral("QWidget { background-color: #28282A;}"), view->page(0)->styleSheet());

    // Empty and taken titles add nothing.
    view->addPage(QString(), QBoxLayout::TopToBottom);
    view->addPage(QStringLiteral("Color Decision"), QBoxLayout::LeftToRight);
    // List and stack are counted separately because row and stack index must stay in step: a title
    // refused by one but added to the other would shift the pages after it.
    EXPECT_EQ(2, view->pageList()->count());
    EXPECT_EQ(2, view->pageStack()->count());

    view->addPage(QStringLiteral("Sideways"), QBoxLayout::LeftToRight);
    EXPECT_EQ(Qt::Horizontal, view->page(2)->splitter()->orientation());
    // Entering goes by list item: its row picks the page in the stack, and the item also becomes
    // the current one.
    view->slotEnterToolPage(view->pageList()->item(2));
    EXPECT_EQ(2, view->pageStack()->currentIndex());
    EXPECT_EQ(view->pageList()->item(2), view->pageList()->currentItem());

    // removePage does not delete the page but hands it to the parent it is given. Here the holder
    // takes it along when the test ends.
    QWidget holder;
    Zr::ZrNodeMatrixToolPage* removed = view->removePage(QStringLiteral("Sideways"), &holder);
    ASSERT_TRUE(removed);
    EXPECT_EQ(&holder, removed->parentWidget());
    EXPECT_EQ(2, view->pageList()->count());
    EXPECT_EQ(2, view->pageStack()->count());
    EXPECT_EQ(nullptr, view->removePage(QStringLiteral("Sideways"), &holder));
}

TEST_F(ToolView, TransferAddsPagesUpToTheExportPageWithAFiller)
{
    // The view has pages 0 and 1, so x = 3 forces two new ones, and only the last of them receives
    // the panel.
    Zr::ZrNodeMatrixParameterWidget* panel = panelAt(QStringLiteral("cdl"), QPoint(3, 0));
    view->transfer(panel);
    EXPECT_EQ((QStringList{"PrinterLights & Saturation", "Color Decision", "Page 2", "Page 3"}), titles());
    Zr::ZrNodeMatrixToolPage* page = view->page(3);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hasWidget(QStringLiteral("cdl")));
    EXPECT_EQ(page->splitter(), panel->parentWidget());
    // A lone panel gets a filler beside it. QSplitter shows a handle only between two widgets, so
    // without the filler a single panel could not be resized.
    ASSERT_EQ(2, page->splitter()->count());
    EXPECT_EQ(panel, page->splitter()->widget(0));
    EXPECT_EQ(QStringLiteral("__dummy__"), page->splitter()->widget(1)->objectName());
    EXPECT_TRUE(page->hasWidget(QStringLiteral("__dummy__")));
    EXPECT_FALSE(view->page(2)->hasWidget(QStringLiteral("cdl")));

    // A second panel replaces the filler; both share the page.
    Zr::ZrNodeMatrixParameterWidget* second = panelAt(QStringLiteral("gain"), QPoint(3, 1));
    view->transfer(second);
    // The filler leaves as the second panel arrives, so the count stays at two and slot 1 comes
    // right after the first panel.
    EXPECT_EQ((QStringList{panel->objectName(), second->objectName()}), splitterNames(page));
    EXPECT_FALSE(page->hasWidget(QStringLiteral("__dummy__")));
}

TEST_F(ToolView, NegativePositionCountsAsZeroAndReclaimGivesThePanelBack)
{
    Zr::ZrNodeMatrixParameterWidget* panel = panelAt(QStringLiteral("neg"), QPoint(-1, -1));
    view->transfer(panel);
    EXPECT_TRUE(view->page(0)->hasWidget(QStringLiteral("neg")));
    EXPECT_EQ(2, view->pageList()->count());

    // Reclaim undoes transfer: the panel leaves the page and ends with no parent, so from here on
    // its deletion is up to the caller.
    view->reclaim(panel);
    EXPECT_FALSE(view->page(0)->hasWidget(QStringLiteral("neg")));
    EXPECT_EQ(nullptr, panel->parentWidget());

    // A panel on no page: nothing changes.
    Zr::ZrNodeMatrixParameterWidget* stranger = panelAt(QStringLiteral("stranger"), QPoint(0, 0));
    QWidget owner;
    // Given a parent of its own so that the check can tell "left alone" from "detached": reclaim
    // may clear the parent only of a panel it finds on a page.
    stranger->setParent(&owner);
    view->reclaim(stranger);
    EXPECT_EQ(&owner, stranger->parentWidget());
    stranger->setParent(nullptr);
    // Neither panel has a parent widget now, so none will delete them.
    delete panel;
    delete stranger;
}

TEST_F(ToolView, RenamedPageTwoNoLongerHangsTransfer)
{
    // The second page renamed to the title the next new page would get.
    view->restoreState({{"Page 1", "Page 2"}});
    EXPECT_EQ((QStringList{"PrinterLights & Saturation", "Page 2"}), titles());
    // x = 3 needs index 2 first, but its title already belongs to index 1. Since addPage ignores a
    // taken title, the page count would never reach 4; the panel goes to the last page, index 1,
    // instead.
    Zr::ZrNodeMatrixParameterWidget* panel = panelAt(QStringLiteral("far"), QPoint(3, 0));
    view->transfer(panel);
    EXPECT_EQ(2, view->pageList()->count());
    EXPECT_EQ(2, view->pageStack()->count());
    EXPECT_TRUE(view->page(1)->hasWidget(QStringLiteral("far")));

    // With a free title the pages are added again.
    view->restoreState({{"Page 1", "Color Decision"}});
    view->transfer(panelAt(QStringLiteral("near"), QPoint(2, 0)));
    // One page is enough for x = 2, and its title is free again after the second rename.
    EXPECT_EQ((QStringList{"PrinterLights & Saturation", "Color Decision", "Page 2"}), titles());
    EXPECT_TRUE(view->page(2)->hasWidget(QStringLiteral("near")));
}

TEST_F(ToolView, StateEmittedOnSplitterMovesAndRestored)
{
    view->transfer(panelAt(QStringLiteral("a"), QPoint(1, 0)));
    view->transfer(panelAt(QStringLiteral("b"), QPoint(1, 1)));
    // A stack lays out only its current page, so this page has to be entered and the events run
    // before its splitter sizes mean anything.
    view->slotEnterToolPage(view->pageList()->item(1));
    QApplication::processEvents();
    // Created after the transfers, so that it counts only what the handle move causes.
    QSignalSpy saved(view.get(), SIGNAL(saveState(QMap<QString, QString>)));
    Zr::ZrNodeMatrixToolPage* page = view->page(1);
    const int total = page->splitter()->sizes()[0] + page->splitter()->sizes()[1];
    // Guards the move below: with next to no room, a quarter of the total would hit the panels'
    // minimum sizes and prove nothing.
    ASSERT_GT(total, 100);
    // A move from code takes the same path as a drag: the splitter reports it and the view answers
    // with one saveState.
    static_cast<Zr::ZrNodeMatrixSplitterHandle*>(page->splitter()->handle(1))->moveTo(total / 4);
    ASSERT_EQ(1, saved.count());
    const auto state = saved.takeFirst().at(0).value<QMap<QString, QString>>();
    EXPECT_EQ(QStringLiteral("PrinterLights & Saturation"), state.value(QStringLiteral("Page 0")));
    EXPECT_EQ(QStringLiteral("Color Decision"), state.value(QStringLiteral("Page 1")));
    EXPECT_EQ(QString::fromLatin1(page->splitter()->saveState().toHex()), state.value(QStringLiteral("Layout 1")));
    // Two pages with a title and a layout each: the state covers the whole view, not just the page
    // whose handle moved.
    EXPECT_EQ(4, state.size());
    const QList<int> movedSizes = page->splitter()->sizes();

    // Back to equal sizes, then restored from the state; other pages and keys are ignored.
    page->splitter()->setSizes({total / 2, total - total / 2});
    // The saved map is altered in three places: a new title for a page that exists, a title for
    // page 7 and a layout for page 5, which do not. Restoring renames and resizes but creates no
    // pages, so the count stays at two.
    QMap<QString, QString> restored = state;
    restored.insert(QStringLiteral("Page 1"), QStringLiteral("Renamed"));
    restored.insert(QStringLiteral("Page 7"), QStringLiteral("Nowhere"));
    restored.insert(QStringLiteral("Layout 5"), QStringLiteral("00ff"));
    view->restoreState(restored);
    EXPECT_EQ(QStringLiteral("Renamed"), view->pageList()->item(1)->text());
    EXPECT_EQ(QStringLiteral("Renamed"), view->page(1)->name());
    EXPECT_EQ(movedSizes, page->splitter()->sizes());
    EXPECT_EQ(2, view->pageList()->count());

    // An unreadable layout leaves the splitter as it is.
    view->restoreState({{"Page 1", "Again"}, {"Layout 1", "zz-not-hex"}});
    // Title and layout are applied independently, so the new title arrives although the layout
    // beside it cannot be used.
    EXPECT_EQ(QStringLiteral("Again"), view->page(1)->name());
    EXPECT_EQ(movedSizes, page->splitter()->sizes());
}

TEST_F(ToolView, LockDisablesEveryHandle)
{
    view->transfer(panelAt(QStringLiteral("a"), QPoint(0, 0)));
    view->transfer(panelAt(QStringLiteral("b"), QPoint(1, 0)));
    view->lockEditing(true);
    EXPECT_TRUE(view->isLocked());
    for (int p = 0; p < 2; ++p)
    {
        // Index 0 is included although QSplitter keeps that handle hidden; the lock makes no
        // exception for it.
        QSplitter* splitter = view->page(p)->splitter();
        for (int i = 0; i < splitter->count(); ++i)
            EXPECT_FALSE(splitter->handle(i)->isEnabled());
    }
    // A panel that arrives while locked brings no draggable handle.
    view->transfer(panelAt(QStringLiteral("c"), QPoint(1, 1)));
    // "c" takes the filler's place next to "b". The handle at index 1 comes with it, so the lock
    // has to be applied on insertion too and not only when it is switched on.
    ASSERT_EQ(2, view->page(1)->splitter()->count());
    EXPECT_FALSE(view->page(1)->splitter()->handle(1)->isEnabled());
    view->lockEditing(false);
    EXPECT_FALSE(view->isLocked());
    EXPECT_TRUE(view->page(1)->splitter()->handle(1)->isEnabled());
    // Nothing is checked afterwards; the call only has to return.
    view->restoreSpans({Zr::SpansQuadrupel(0, 0, 2, 2)});
}

TEST_F(ToolView, GroupBoxModeWrapsPanels)
{
    // Switched on before the transfer, since the box is put around the panel on its way into the
    // page.
    view->setGroupBoxMode(true);
    Zr::ZrNodeMatrixParameterWidget* panel = panelAt(QStringLiteral("boxed"), QPoint(0, 0));
    view->transfer(panel);
    Zr::ZrNodeMatrixToolPage* page = view->page(0);
    auto* box = qobject_cast<KivoCollapsableGroupBox*>(page->groupBox(QStringLiteral("boxed")));
    ASSERT_TRUE(box);
    EXPECT_EQ(QStringLiteral("boxed"), box->title());
    // The nesting is splitter, box, panel: the box takes the panel's slot and is looked up under
    // the panel's name.
    EXPECT_EQ(box, panel->parentWidget());
    EXPECT_EQ(box, page->splitter()->widget(0));
    // The panel must be taken out of the box before the box goes, because a deleted widget deletes
    // its children. The checks below use the panel after that.
    view->reclaim(panel);
    EXPECT_EQ(nullptr, page->groupBox(QStringLiteral("boxed")));
    EXPECT_EQ(nullptr, panel->parentWidget());
    delete panel;
}

TEST_F(ToolView, TitleEditorPaginatesAndSaves)
{
    QSignalSpy saved(view.get(), SIGNAL(saveState(QMap<QString, QString>)));
    {
        const auto answers = testsupport::answerModals(
            [](QWidget* modal)
            {
                auto* dialog = qobject_cast<Zr::ZrNodeMatrixToolViewMenuEditDialog*>(modal);
                EXPECT_TRUE(dialog) << modal->metaObject()->className();
                // ASSERT macros need a function that returns void, so the lambda checks by hand.
                // An unexpected modal is closed, or the slot below would stay blocked in it.
                if (!dialog)
                {
                    modal->close();
                    return false;
                }
                EXPECT_EQ(QStringLiteral("User Settings"), dialog->title());
                QStringList buttons;
                for (QAbstractButton* each : dialog->buttonBox()->buttons())
                    buttons << each->text();
                // Sorted so that the order of the buttons in the box does not matter.
                buttons.sort();
                EXPECT_EQ((QStringList{"Cancel", "Paginate", "Reset Pages", "Save Settings"}), buttons);
                auto click = [dialog](const char* text)
                {
                    for (QAbstractButton* each : dialog->buttonBox()->buttons())
                        if (each->text() == QLatin1String(text))
                            each->click();
                };
                // The typed text is there only to be thrown away: Reset Pages must bring the page
                // title back into the row.
                dialog->itemEdits()[0]->setText(QStringLiteral("typed"));
                click("Reset Pages");
                EXPECT_EQ(QStringLiteral("PrinterLights & Saturation"), dialog->itemEdits()[0]->text());
                // Paginate fills each row with its zero-based index, so two pages read "0" and
                // "1".
                click("Paginate");
                EXPECT_EQ(QStringLiteral("0"), dialog->itemEdits()[0]->text());
                EXPECT_EQ(QStringLiteral("1"), dialog->itemEdits()[1]->text());
                click("Save Settings");
                return false;
            });
        // Blocks until the dialog closes, so the answer has to be installed before it and stay in
        // scope around it.
        view->slotEditUserSettings();
    }
    EXPECT_EQ((QStringList{"0", "1"}), titles());
    EXPECT_EQ(QStringLiteral("1"), view->page(1)->name());
    // Two pages were renamed, yet the view emits once, with the complete state.
    ASSERT_EQ(1, saved.count());
    const auto state = saved.takeFirst().at(0).value<QMap<QString, QString>>();
    EXPECT_EQ(QStringLiteral("0"), state.value(QStringLiteral("Page 0")));
    EXPECT_EQ(QStringLiteral("1"), state.value(QStringLiteral("Page 1")));
    // The state carries the layouts too, although no handle was moved.
    EXPECT_EQ(QString::fromLatin1(view->page(0)->splitter()->saveState().toHex()),
              state.value(QStringLiteral("Layout 0")));

    // Cancel changes nothing and emits nothing.
    {
        const auto answers = testsupport::answerModals(
            [](QWidget* modal)
            {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
                return false;
            });
        view->slotEditUserSettings();
    }
    // takeFirst emptied the spy above, so any entry here would come from the cancelled dialog.
    EXPECT_EQ(0, saved.count());
    EXPECT_EQ((QStringList{"0", "1"}), titles());
}

TEST_F(ToolView, SplitterHandlesPaintAMarkAndNameTheirNeighbours)
{
    Zr::ZrNodeMatrixParameterWidget* panel = panelAt(QStringLiteral("marked"), QPoint(0, 0));
    view->transfer(panel);
    QApplication::processEvents();
    // With one panel on the page, this handle lies between the panel and the filler.
    auto* handle = qobject_cast<Zr::ZrNodeMatrixToolPageSplitterHandle*>(view->page(0)->splitter()->handle(1));
    ASSERT_TRUE(handle);
    // Only the panel is offered for moving; the filler on the other side gets no entry.
    EXPECT_EQ((QStringList{QStringLiteral("Move %1...").arg(panel->objectName())}), handle->menuEntries());
    handle->resize(200, 16);
    // For a handle 200 wide and 16 high the mark starts 20 pixels before the right end and spans
    // two rows either side of the middle row 8, so rows 6 to 10.
    const QRect mark = handle->markRect();
    EXPECT_EQ(180, mark.left());
    EXPECT_EQ(8 - 2, mark.top());
    EXPECT_EQ(8 + 2, mark.bottom());
    handle->resize(200, 6);
    // On a handle only 6 high the mark shrinks to a single row.
    EXPECT_EQ(handle->markRect().top(), handle->markRect().bottom());
    QImage image(handle->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    handle->render(&image);
    // x = 190 lies inside the mark, which starts at 180, and y = 3 is the middle of the 6 rows. On
    // the black image the colour can only come from the handle's painting.
    EXPECT_EQ(QColor(QStringLiteral("#c39607")), image.pixelColor(190, 3));
}
