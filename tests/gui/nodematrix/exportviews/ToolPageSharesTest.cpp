// A shown tool page keeps its parts at their shares of its height: through resizes, a switch to
// another page and back, parts that come and go, and a single widget that always shares the page
// with the filler; a drag's sizes are kept until parts come or go.
#include "gui/nodematrix/ZrNodeMatrixSplitter.h"
#include "gui/nodematrix/ZrNodeMatrixToolPage.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/nodematrix/ZrNodeMatrixToolViewPages.h"

#include <QApplication>
#include <QListWidget>
#include <QSplitter>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using Zr::ZrNodeMatrixToolViewPages::shareOut;

namespace
{
// Checks that a tool page divides its height among its parts by their shares, both on a shown view
// and in the plain arithmetic of shareOut(). The fixture builds a view with two pages and puts
// three parts on the first with shares 6, 1 and 6. Each test changes the view or the parts, calls
// settle() so that the pending layout work is done, and compares the splitter's sizes with the
// expected division. The expected values come from shared(), which leaves out the shown handles,
// so they hold for any style's handle width.
class ToolPageShares : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.reset(new Zr::ZrNodeMatrixToolView(QStringLiteral("SecondaryView"), QBoxLayout::TopToBottom));
        view->addPage(QStringLiteral("First"), QBoxLayout::TopToBottom);
        view->addPage(QStringLiteral("Second"), QBoxLayout::TopToBottom);
        view->resize(300, 700);
        // As a child of the view it is destroyed along with it, together with any widget parked in
        // it.
        elsewhere = new QWidget(view.get());
        view->show();
        // The window must be on screen before sizes are read, because a hidden splitter has no
        // settled layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        page = view->page(0);
        for (const char* name : {"one", "two", "three"})
            page->addWidget(named(name), QString::fromLatin1(name));
        page->setShares({6, 1, 6});
        settle();
    }
    void TearDown() override { view.reset(); }

    // The widget starts without a parent, and the page takes it over. Its object name equals the
    // name it is added under, which is what names() reads back.
    static QWidget* named(const char* name)
    {
        QWidget* widget = new QWidget;
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    // Takes the widget off the page and shows it elsewhere, as the editor shows a reclaimed panel
    // in its node.
    QWidget* takeOut(Zr::ZrNodeMatrixToolPage& from, const char* name)
    {
        QWidget* widget = from.removeWidget(QString::fromLatin1(name), elsewhere);
        widget->show();
        return widget;
    }

    static void settle()
    {
        // Handling one layout request can post another for a nested widget, so several rounds are
        // run until the sizes rest.
        for (int round = 0; round < 3; ++round)
        {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }
    // The height the parts share: the splitter's less its shown handles.
    static int shared(QSplitter* splitter)
    {
        int total = splitter->contentsRect().height();
        for (int i = 0; i < splitter->count(); ++i)
        {
            // A splitter has one handle per widget, but the first is hidden. Three shown parts
            // therefore cost two handle widths.
            if (!splitter->handle(i)->isHidden())
                total -= splitter->handleWidth();
        }
        return total;
    }
    // The outer parts round down and the middle one takes the rest. For 521 the outer parts get 6
    // * 521 / 13 = 240 each and the middle gets 521 - 480 = 41.
    static QList<int> sixOneSix(int total)
    {
        const int outer = 6 * total / 13;
        return {outer, total - 2 * outer, outer};
    }
    static QStringList names(QSplitter* splitter)
    {
        QStringList out;
        for (int i = 0; i < splitter->count(); ++i)
            out << splitter->widget(i)->objectName();
        return out;
    }

    // A shown place beside the pages.
    QWidget* elsewhere = nullptr;
    std::unique_ptr<Zr::ZrNodeMatrixToolView> view;
    Zr::ZrNodeMatrixToolPage* page = nullptr;
};

struct Change
{
    const char* name;
    std::function<void()> make;
};

TEST_F(ToolPageShares, PartsKeepTheirSharesThroughResizesPageSwitchesAndPartsThatComeAndGo)
{
    EXPECT_EQ(sixOneSix(shared(page->splitter())), page->splitter()->sizes());
    // The changes build on one another: each one starts from the height and the parts that the one
    // before left behind.
    const Change changes[] = {
        {"a taller view", [&] { view->resize(300, 1000); }},
        {"a lower view", [&] { view->resize(300, 650); }},
        {"the other page and back",
         [&]
         {
             view->slotEnterToolPage(view->pageList()->item(1));
             settle();
             view->resize(300, 900);
             settle();
             view->slotEnterToolPage(view->pageList()->item(0));
         }},
        {"the middle part taken out and put back",
         [&] { page->addWidget(takeOut(*page, "two"), QStringLiteral("two"), false, 1); }},
        {"every part taken out and put back",
         [&]
         {
             // All parts leave before the first returns, so the page is empty in between. They are
             // then added without a position, in their old order, and that order must come back.
             QList<QWidget*> parts;
             for (const char* name : {"one", "two", "three"})
                 parts << takeOut(*page, name);
             for (QWidget* part : parts)
                 page->addWidget(part, part->objectName());
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        change.make();
        settle();
        // The order is checked first, since two swapped outer parts would have the same sizes and
        // pass the check below.
        ASSERT_EQ((QStringList{"one", "two", "three"}), names(page->splitter()));
        EXPECT_EQ(sixOneSix(shared(page->splitter())), page->splitter()->sizes());
    }
}

TEST_F(ToolPageShares, ADragIsKeptThroughResizesUntilPartsComeOrGo)
{
    auto* handle = static_cast<Zr::ZrNodeMatrixSplitterHandle*>(page->splitter()->handle(1));
    // A quarter of the height is well away from the first part's 6/13, so the drag really changes
    // the division.
    handle->moveTo(shared(page->splitter()) / 4);
    settle();
    const QList<int> dragged = page->splitter()->sizes();
    ASSERT_NE(sixOneSix(shared(page->splitter())), dragged);

    view->resize(300, 1000);
    settle();
    // After a drag the dragged sizes themselves act as the shares for the new height.
    EXPECT_EQ(shareOut(shared(page->splitter()), 3, dragged), page->splitter()->sizes());
    view->resize(300, 700);
    settle();
    // Back at the first height the sizes match the drag to the pixel, so rounding from the resize
    // in between has not crept in.
    EXPECT_EQ(dragged, page->splitter()->sizes());

    // Taking a part out and adding it again ends the drag's hold, and the set shares apply once
    // more.
    page->addWidget(takeOut(*page, "three"), QStringLiteral("three"));
    settle();
    EXPECT_EQ(sixOneSix(shared(page->splitter())), page->splitter()->sizes());
}

TEST_F(ToolPageShares, ASingleWidgetSharesItsPageWithTheFillerWhateverCameBefore)
{
    Zr::ZrNodeMatrixToolPage* second = view->page(1);
    // The page has to be the shown one, or its splitter would get no real height to share.
    view->slotEnterToolPage(view->pageList()->item(1));
    second->setShares({1});
    const QString filler = QString::fromLatin1(Zr::ZrNodeMatrixToolPage::FillerName);
    const Change changes[] = {
        {"added to an empty page", [&] { second->addWidget(named("only"), QStringLiteral("only")); }},
        {"taken out and put back",
         [&] { second->addWidget(takeOut(*second, "only"), QStringLiteral("only"), false, 0); }},
        {"left alone by a second",
         [&]
         {
             second->addWidget(named("second"), QStringLiteral("second"));
             // removeWidget() without a new parent hands the widget back, and the test deletes it.
             delete second->removeWidget(QStringLiteral("second"));
         }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        change.make();
        settle();
        EXPECT_EQ((QStringList{"only", filler}), names(second->splitter()));
        // The one share belongs to the widget. The filler has none and gets 0, but it still stands
        // in the splitter, so its handle counts in shared().
        EXPECT_EQ((QList<int>{shared(second->splitter()), 0}), second->splitter()->sizes());
    }
    delete second->removeWidget(QStringLiteral("only"));
    // The filler does not stay alone: it leaves with the last widget.
    EXPECT_EQ(0, second->splitter()->count());
}

TEST(ToolPageShareOut, SharesRoundDownAndTheSmallestShareTakesTheRest)
{
    struct Case
    {
        int total;
        int count;
        QList<int> shares;
        QList<int> parts;
    };
    // For 100 with 6, 1, 6 the outer parts get 600 / 13 = 46 and the middle gets 8. A missing
    // share counts as 0, while no shares or only zeros mean equal parts, where 10 in 3 gives 4, 3,
    // 3. Shares beyond the count are ignored, so 90 with 2, 1 gives 60 and 30, and a negative
    // total gives 0.
    const Case cases[] = {
        {100, 3, {6, 1, 6}, {46, 8, 46}},
        {521, 3, {6, 1, 6}, {240, 41, 240}},
        {501, 2, {1}, {501, 0}},
        {10, 3, {}, {4, 3, 3}},
        {10, 2, {0, 0}, {5, 5}},
        {0, 2, {1, 1}, {0, 0}},
        {-5, 1, {1}, {0}},
        {90, 2, {2, 1, 5}, {60, 30}},
        {7, 0, {1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parts, shareOut(c.total, c.count, c.shares)) << c.total << " in " << c.count;
}

} // namespace
