/*
 * Tests the render queue's widgets against a plain QStandardItemModel, without a real queue behind
 * them. Jobs builds the rows, and ListTest shows a list over five of them whose context menus,
 * delete slot and drop handler are driven directly, with results read from menu texts and signal
 * spies. No list test connects those signals to the model, so the rows stay as SetUp made them.
 * The delegate test checks the progress bar's option values and takes a combo box through
 * creation, loading and storing. The expose bar tests paint into an image and compare segment
 * records as well as single pixels.
 */
#include "gui/engine/ZrExposeBar.h"
#include "gui/engine/ZrJobListView.h"
#include "gui/engine/ZrRenderQueueDelegate.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrExposeBar;
using Zr::ZrJobListView;
using Zr::ZrRenderQueueDelegate;

namespace
{
// Rows as the render-queue model shows them: name, project, frames done, host, total; role 32
// of column 0 holds the status.
struct Jobs
{
    Jobs() : model(0, 6) {}
    void add(int status, int done, int total, const QString& name = QStringLiteral("job"))
    {
        QList<QStandardItem*> row;
        // Each of the six columns gets an item, also those left without data, so row[0] to row[4]
        // below can be filled by position.
        for (int c = 0; c < 6; ++c)
            row << new QStandardItem;
        row[0]->setData(name, Qt::DisplayRole);
        row[0]->setData(status, Qt::UserRole);
        row[2]->setData(done, Qt::DisplayRole);
        row[3]->setData(QStringLiteral("local"), Qt::DisplayRole);
        row[4]->setData(total, Qt::DisplayRole);
        model.appendRow(row);
    }
    QStandardItemModel model;
};

// Flattens a menu to its texts, with "-" for a separator. A null menu and an empty one both give
// an empty list, so tests that must tell them apart look at the pointer itself.
QStringList entries(QMenu* menu)
{
    QStringList list;
    if (!menu)
        return list;
    for (QAction* a : menu->actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

// Lets the test hand a drop to the list directly.
class DroppableList : public ZrJobListView
{
public:
    using ZrJobListView::ZrJobListView;
    void drop(QDropEvent* event) { dropEvent(event); }
};

// Row numbers in the tests refer to the order in SetUp: 0 ready, 1 skipped, 2 running, 3 done, 4
// error. The model is declared before the view, so the view is destroyed first and never outlives
// its model.
class ListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        jobs.add(0, 0, 10, QStringLiteral("ready"));
        jobs.add(5, 0, 10, QStringLiteral("skip"));
        jobs.add(1, 3, 10, QStringLiteral("running"));
        jobs.add(2, 10, 10, QStringLiteral("done"));
        jobs.add(4, 2, 10, QStringLiteral("error"));
        // The view is always created as a DroppableList although the member has the base type; the
        // downcast in the drop test depends on this.
        view.reset(new DroppableList(QStringLiteral("list"), nullptr));
        view->setModel(&jobs.model);
        view->setSelectionMode(QAbstractItemView::ContiguousSelection);
        view->resize(400, 300);
        view->show();
        // visualRect() and the menu positions need a laid out view, so the tests start only after
        // the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QPoint at(int row) { return view->visualRect(jobs.model.index(row, 0)).center(); }
    // Selects whole rows, columns 0 to 5. The Select flag only adds to a selection, so the old one
    // is cleared first.
    void select(int first, int last)
    {
        view->selectionModel()->clearSelection();
        view->selectionModel()->select(QItemSelection(jobs.model.index(first, 0), jobs.model.index(last, 5)),
                                       QItemSelectionModel::Select);
    }
    // The menu is built but not shown, so nothing blocks. The caller owns what createContextMenu()
    // returns, hence the unique_ptr.
    QStringList menuAt(int row)
    {
        std::unique_ptr<QMenu> menu(view->createContextMenu(at(row)));
        return entries(menu.get());
    }

    Jobs jobs;
    std::unique_ptr<ZrJobListView> view;
};
} // namespace

TEST_F(ListTest, MenusPerStatusAndSelection)
{
    EXPECT_FALSE(view->isLocked());
    select(0, 0);
    EXPECT_EQ((QStringList{"Remove this job", "Skip this job", "Edit job", "-", "Show job log"}), menuAt(0));
    EXPECT_EQ(jobs.model.index(0, 0), view->triggeredItem());
    // Row 0 is still the selected one: with a single row selected, the row under the point decides
    // the menu.
    EXPECT_EQ((QStringList{"Remove this job", "Do not skip this job", "-", "Show job log"}), menuAt(1));
    EXPECT_EQ((QStringList{"This job is currently running", "-", "-", "Show job log"}), menuAt(2));
    // Idle queue: rendered jobs can be removed and reset.
    EXPECT_EQ((QStringList{"This job has already been rendered", "-", "Remove this job", "Reset this job", "-",
                           "Show job log"}),
              menuAt(3));
    // A job with status 4 gets the same entries as a finished one with status 2.
    EXPECT_EQ(menuAt(3), menuAt(4));

    // With rows 1 to 3 selected the menu is about the group, and its entries no longer depend on
    // the status of row 2 under the point.
    select(1, 3);
    EXPECT_EQ((QStringList{"Remove not yet begun jobs", "Skip not yet begun jobs", "Unskip skipped jobs",
                           "Reset already rendered jobs"}),
              menuAt(2));

    view->lock();
    EXPECT_EQ(QAbstractItemView::SingleSelection, view->selectionMode());
    EXPECT_EQ(QAbstractItemView::NoEditTriggers, view->editTriggers());
    select(1, 1);
    EXPECT_EQ((QStringList{"Rendering Queue is locked", "-", "Show job log"}), menuAt(1));
    // Going through the selection model bypasses the view's SingleSelection mode. Without a clear,
    // row 1 stays selected and rows 2 and 3 join it, so the locked list has a selection of several
    // rows.
    view->selectionModel()->select(QItemSelection(jobs.model.index(2, 0), jobs.model.index(3, 5)),
                                   QItemSelectionModel::Select);
    std::unique_ptr<QMenu> locked(view->createContextMenu(at(2)));
    // A locked list with several rows selected still returns a menu object, only without entries,
    // unlike the null pointer for an empty area below.
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->isEmpty());
    view->unlock();
    EXPECT_EQ(QAbstractItemView::ContiguousSelection, view->selectionMode());
    EXPECT_EQ(QAbstractItemView::DoubleClicked, view->editTriggers());

    // An empty area shows nothing; the triggered item stays.
    view->selectionModel()->clearSelection();
    // The point lies below the five rows in the 300 pixel high view. The last menu was requested
    // on row 2, and that is the triggered item which must remain.
    EXPECT_EQ(nullptr, view->createContextMenu(QPoint(200, 290)));
    EXPECT_EQ(jobs.model.index(2, 0), view->triggeredItem());
}

// Triggers each action of three menus in turn. The spies are never cleared, so the counts add up:
// removal is 1 after the ready job, 2 after the finished one and 3 after the group menu.
TEST_F(ListTest, MenuEntriesEmitTheirSignals)
{
    QSignalSpy removed(view.get(), &ZrJobListView::deleteItem);
    QSignalSpy skipped(view.get(), &ZrJobListView::switchSkipState);
    QSignalSpy edit(view.get(), &ZrJobListView::selectJobInEditor);
    QSignalSpy log(view.get(), &ZrJobListView::showJobLog);
    QSignalSpy reset(view.get(), &ZrJobListView::resetItem);
    QSignalSpy skipJobs(view.get(), &ZrJobListView::skipJobs);
    QSignalSpy unskipJobs(view.get(), &ZrJobListView::unskipJobs);
    select(0, 0);
    std::unique_ptr<QMenu> menu(view->createContextMenu(at(0)));
    for (QAction* a : menu->actions())
        a->trigger();
    EXPECT_EQ(1, removed.count());
    EXPECT_EQ(1, skipped.count());
    EXPECT_EQ(1, edit.count());
    EXPECT_EQ(1, log.count());
    select(3, 3);
    menu.reset(view->createContextMenu(at(3)));
    for (QAction* a : menu->actions())
        a->trigger();
    EXPECT_EQ(1, reset.count());
    select(0, 2);
    menu.reset(view->createContextMenu(at(0)));
    for (QAction* a : menu->actions())
        a->trigger();
    EXPECT_EQ(3, removed.count());
    EXPECT_EQ(1, skipJobs.count());
    EXPECT_EQ(1, unskipJobs.count());
    // The finished job's menu gave the first reset. The group of rows 0 to 2 gives the second,
    // although none of them has status 2 or 4: the entry emits regardless of the rows' status.
    EXPECT_EQ(2, reset.count());
}

TEST_F(ListTest, DeleteKeyOnlyWhenUnlockedWithASelection)
{
    // The holder widget becomes the owner through setParent(), so the fixture must let go of the
    // list or it would be deleted twice. From here the fixture's view is null, and its select()
    // and at() cannot be used.
    ZrJobListView* list = view.release();
    // The monitor's constructor sets up the key; here a monitor-less list gets one the same way.
    std::unique_ptr<QWidget> holder(new QWidget);
    list->setParent(holder.get());
    QShortcut* del = new QShortcut(QKeySequence(QKeySequence::Delete), list);
    del->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(del, &QShortcut::activated, list, &ZrJobListView::shortCutDel);
    holder->resize(400, 300);
    holder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(holder.get()));
    list->setFocus();
    QSignalSpy removed(list, &ZrJobListView::deleteItem);
    list->selectionModel()->clearSelection();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(0, removed.count());
    list->selectionModel()->select(jobs.model.index(0, 0), QItemSelectionModel::Select);
    list->lock();
    // Calling the slot directly tests the lock check inside it, independent of focus and key
    // delivery.
    list->shortCutDel();
    EXPECT_EQ(0, removed.count());
    list->unlock();
    list->shortCutDel();
    EXPECT_EQ(1, removed.count());
}

TEST_F(ListTest, DropsOfJobRowsEmitMoves)
{
    QSignalSpy moves(view.get(), &ZrJobListView::moveItem);
    // Builds the drag data by hand and returns whether the handler accepted the drop. Every row is
    // streamed as its number followed by a fixed run of integers and strings; the types and their
    // order are part of the format.
    auto drop = [&](const QList<int>& rows, int target)
    {
        QByteArray data;
        QDataStream stream(&data, QIODevice::WriteOnly);
        for (int r : rows)
            stream << r << 0 << QStringLiteral("a") << 0 << QStringLiteral("b") << 0 << QStringLiteral("c");
        QMimeData* mime = new QMimeData;
        mime->setData(QStringLiteral("JobListModel/index"), data);
        QDropEvent event(at(target), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Starts out ignored, so an accepted event can only be the handler's doing.
        event.ignore();
        static_cast<DroppableList*>(view.get())->drop(&event);
        const bool accepted = event.isAccepted();
        // The event does not own its mime data, so it is deleted here, after the handler is done
        // with it.
        delete mime;
        return accepted;
    };
    EXPECT_TRUE(drop({3, 4}, 1));
    ASSERT_EQ(2, moves.count());
    // Upwards the target advances with each row. Moving 3 to 1 leaves row 4 where it was, so it
    // goes to 2 and lands behind the first.
    EXPECT_EQ((QList<QVariant>{3, 1}), moves[0]);
    EXPECT_EQ((QList<QVariant>{4, 2}), moves[1]);
    moves.clear();
    EXPECT_TRUE(drop({0, 1}, 3));
    ASSERT_EQ(2, moves.count());
    // Downwards the same pair is emitted twice. Once row 0 has moved to 3, the former row 1 has
    // slid up to 0, so moving 0 to 3 again keeps the two in order.
    EXPECT_EQ((QList<QVariant>{0, 3}), moves[0]);
    EXPECT_EQ((QList<QVariant>{0, 3}), moves[1]);
    moves.clear();
    view->lock();
    EXPECT_FALSE(drop({0}, 3));
    EXPECT_EQ(0, moves.count());
}

TEST(Delegate, ProgressBarsAndQueueChoices)
{
    Jobs jobs;
    jobs.add(1, 3, 10);
    jobs.add(4, 2, 10);
    jobs.add(3, 5, 8);
    ZrRenderQueueDelegate delegate(QStringList{"local", "farm"});
    QStyleOptionViewItem option;
    option.rect = QRect(5, 6, 120, 18);
    const QStyleOptionProgressBar running = ZrRenderQueueDelegate::progressOption(option, jobs.model.index(0, 2));
    EXPECT_EQ(option.rect, running.rect);
    EXPECT_EQ(0, running.minimum);
    EXPECT_EQ(10, running.maximum);
    EXPECT_EQ(3, running.progress);
    EXPECT_EQ(QStringLiteral("3/10"), running.text);
    EXPECT_TRUE(running.textVisible);
    EXPECT_EQ(Qt::AlignCenter, running.textAlignment);
    // All colour groups must agree, or the bar would change colour when its window loses focus or
    // is disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        EXPECT_EQ(QColor("#c2c011"), running.palette.color(g, QPalette::Highlight));
        EXPECT_EQ(QColor("#020202"), running.palette.color(g, QPalette::Button));
        EXPECT_EQ(QColor("#020202"), running.palette.color(g, QPalette::Base));
    }
    EXPECT_EQ(QColor("#C80014"),
              ZrRenderQueueDelegate::progressOption(option, jobs.model.index(1, 2)).palette.color(QPalette::Highlight));
    const QStyleOptionProgressBar stopped = ZrRenderQueueDelegate::progressOption(option, jobs.model.index(2, 2));
    EXPECT_EQ(QColor("#FFAE00"), stopped.palette.color(QPalette::Highlight));
    EXPECT_EQ(QStringLiteral("5/8"), stopped.text);

    // The bar is drawn into the cell; other columns as usual.
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        delegate.paint(&painter, option, jobs.model.index(1, 2));
    }
    EXPECT_NE(QColor(Qt::white).rgb(), image.pixel(10, 15));

    QWidget parent;
    EXPECT_EQ(nullptr, delegate.createEditor(&parent, option, jobs.model.index(0, 0)));
    // The editor is declared after its parent, so it is deleted first and removes itself from the
    // parent's children.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, jobs.model.index(0, 3)));
    QComboBox* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(QStringLiteral("2"), box->property("kivouistyle").toString());
    EXPECT_EQ(2, box->count());
    EXPECT_EQ(QAbstractItemView::ScrollPerPixel, box->view()->verticalScrollMode());
    delegate.setEditorData(box, jobs.model.index(0, 3));
    EXPECT_EQ(QStringLiteral("local"), box->currentText());
    jobs.model.setData(jobs.model.index(1, 3), QStringLiteral("Local"));
    delegate.setEditorData(box, jobs.model.index(1, 3));
    // The lookup is case sensitive: "Local" matches neither choice and leaves the box without a
    // current entry.
    EXPECT_EQ(-1, box->currentIndex());
    box->setCurrentIndex(1);
    delegate.setModelData(box, &jobs.model, jobs.model.index(0, 3));
    EXPECT_EQ(QStringLiteral("farm"), jobs.model.index(0, 3).data().toString());
}

namespace
{
QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Paints without showing the widget. The white background makes sure that black pixels found later
// were painted by the bar.
QImage render(ZrExposeBar& bar)
{
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    bar.fillSegments(&painter);
    return image;
}
} // namespace

// The two counted jobs have 60 + 40 = 100 frames, which 20 segments share at 5 each. The 12
// finished frames fill segments 0 and 1 and leave 2 in the third.
TEST(ExposeBar, SegmentsShareTheFramesToRender)
{
    Jobs jobs;
    jobs.add(1, 12, 60);
    jobs.add(0, 0, 40);
    jobs.add(5, 0, 500); // skipped jobs do not count
    ZrExposeBar bar(nullptr, &jobs.model);
    bar.resize(62, 20);
    const QImage image = render(bar);
    ASSERT_EQ(20u, bar.segments().size());
    for (size_t k = 0; k < bar.segments().size(); ++k)
    {
        const ZrExposeBar::stSegment& s = *bar.segments()[k];
        EXPECT_FLOAT_EQ(5.0f, s.capacity);
        // Segments are 2 pixels wide with a 1 pixel gap, inside a 1 pixel border: segment 0 covers
        // x 1 to 2, segment 1 x 4 to 5, segment 19 x 58 to 59. The corner points are inclusive.
        EXPECT_EQ(QRect(QPoint(1 + 3 * int(k), 1), QPoint(2 + 3 * int(k), 18)), s.rect);
    }
    EXPECT_FLOAT_EQ(5.0f, bar.segments()[0]->filled);
    EXPECT_FLOAT_EQ(5.0f, bar.segments()[1]->filled);
    EXPECT_FLOAT_EQ(2.0f, bar.segments()[2]->filled);
    EXPECT_EQ(1, bar.segments()[2]->status);
    // Segment 3 got no frames; status 7 is what it holds instead of a job's status.
    EXPECT_EQ(7, bar.segments()[3]->status);
    // Full segments in the running colour, the third at 40 %, gaps and the rest black.
    EXPECT_EQ(QColor("#C2C011"), pixel(image, 1, 1));
    EXPECT_EQ(QColor("#C2C011"), pixel(image, 5, 18));
    // Brightness follows the fill level, 2 of 5, and each channel is cut to an integer: 0xC2 is
    // 194, and 194 * 0.4 = 77.6 gives 77.
    EXPECT_EQ(QColor(int(0xC2 * 0.4f), int(0xC0 * 0.4f), int(0x11 * 0.4f)), pixel(image, 7, 10));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 3, 10));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 10, 10));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 0, 0));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 1, 19));
}

TEST(ExposeBar, ErrorsLightAtLeastOneSegmentRed)
{
    Jobs jobs;
    jobs.add(4, 0, 50);
    jobs.add(0, 0, 50);
    ZrExposeBar bar(nullptr, &jobs.model);
    bar.resize(62, 20);
    QImage image = render(bar);
    EXPECT_EQ(4, bar.segments()[0]->status);
    // The job has no finished frames, yet it occupies one frame of the segment. Its red is drawn
    // at full strength, not dimmed to 1 of 5.
    EXPECT_FLOAT_EQ(1.0f, bar.segments()[0]->filled);
    EXPECT_EQ(QColor("#C80014"), pixel(image, 1, 5));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 4, 5));

    // A later job sharing the segment draws it again in its own colour.
    Jobs shared;
    shared.add(4, 0, 50);
    shared.add(3, 7, 50);
    ZrExposeBar second(nullptr, &shared.model);
    second.resize(62, 20);
    image = render(second);
    // The error takes 1 of the 5 frames in segment 0. The second job's 7 frames fill the other 4
    // and put 3 into segment 1. The record keeps status 4 although the pixels show the later
    // colour.
    EXPECT_EQ(4, second.segments()[0]->status);
    EXPECT_EQ(QColor("#FFAE00"), pixel(image, 1, 5));
    EXPECT_EQ(3, second.segments()[1]->status);
    EXPECT_FLOAT_EQ(3.0f, second.segments()[1]->filled);
    const float b = 3.0f / 5.0f;
    EXPECT_EQ(QColor(int(0xFF * b), int(0xAE * b), 0), pixel(image, 4, 5));
    EXPECT_EQ(QColor(Qt::black), pixel(image, 7, 5));

    Jobs none;
    ZrExposeBar empty(nullptr, &none.model);
    empty.resize(62, 20);
    const QImage black = render(empty);
    // Steps of 7 meet the border, segments and gaps alike. With no frames to share, everything
    // must be black.
    for (int x = 0; x < 62; x += 7)
        EXPECT_EQ(QColor(Qt::black), pixel(black, x, 10)) << x;

    // Two pixels leave no room for a segment, so painting has to cope with an empty list.
    ZrExposeBar narrow(nullptr, &jobs.model);
    narrow.resize(2, 20);
    render(narrow);
    EXPECT_TRUE(narrow.segments().empty());
}
