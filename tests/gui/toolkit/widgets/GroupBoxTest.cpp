/*
 * Tests group boxes that collapse by a click in their corner: one that moves the handles of a
 * surrounding splitter, one with tabs in its title, and one that changes its own height. A helper
 * builds a shown splitter with the box in the position its placement number calls for. The
 * splitter tests save the splitter's state, click, compare handle positions, and click again to
 * see the state restored. Pixel positions depend on the real layout, so the helper waits for the
 * window before anything is measured.
 */
#include "gui/toolkit/KivoCollapsableGroupBox.h"
#include "gui/toolkit/KivoGroupBox.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoSplitter.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Owns the splitter, and through it the box and the labels. A new one per case keeps saved states
// from mixing.
struct SplitterSetup
{
    explicit SplitterSetup(int placement, int widgets = 2)
    {
        splitter = new KivoSplitter(Qt::Vertical);
        for (int i = 0; i < widgets; ++i)
        {
            // Placements 0 and 2 put the box first, 4 puts it second, and the others put it last.
            // With placement 4 and three widgets it sits between two neighbours.
            const bool isBox =
                (placement == 0 || placement == 2) ? i == 0 : (placement == 4 ? i == 1 : i == widgets - 1);
            if (isBox)
            {
                box = new KivoGroupBox(splitter, placement, QStringLiteral("Box"));
                inner = new QLabel(QStringLiteral("content"), box);
                // Hands the label to the box, which hides it on collapse and shows it on
                // expansion.
                box->manage(inner);
                splitter->addWidget(box);
            }
            else
            {
                QLabel* other = new QLabel(QStringLiteral("other"));
                other->setMinimumHeight(0);
                splitter->addWidget(other);
            }
        }
        splitter->resize(300, 600);
        splitter->show();
        // EXPECT is used because a fatal assertion returns from the function, which gtest does not
        // support in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(splitter));
    }
    // Deleting the splitter deletes its child widgets too, so box and inner must not be deleted
    // separately.
    ~SplitterSetup() { delete splitter; }

    // The default point is the middle of the 30 by 30 button area in the box's corner.
    void click(Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(15, 15))
    {
        QTest::mouseClick(box, button, Qt::NoModifier, at);
    }

    KivoSplitter* splitter = nullptr;
    KivoGroupBox* box = nullptr;
    QLabel* inner = nullptr;
};
} // namespace

TEST(KivoGroupBoxTest, ConstructionDefaults)
{
    KivoGroupBox plain;
    EXPECT_EQ(plain.objectName(), QStringLiteral("KivoGroupBox"));
    EXPECT_EQ(plain.property("kivouistyle").toString(), QStringLiteral("standard_mac"));
    EXPECT_EQ(plain.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    EXPECT_EQ(plain.sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
    EXPECT_TRUE(plain.collapseEnabled());
    EXPECT_FALSE(plain.isCollapsed());
    EXPECT_EQ(plain.buttonArea(), QRect(0, 0, 30, 30));
    KivoGroupBox named(nullptr, 1, QStringLiteral("T"), QStringLiteral("Named"));
    EXPECT_EQ(named.objectName(), QStringLiteral("Named"));
    EXPECT_EQ(named.title(), QStringLiteral("T"));
    // Without a splitter a click does nothing.
    plain.resize(200, 200);
    // The point lies inside the button area, so what prevents the collapse is the missing
    // splitter, not the position.
    QTest::mouseClick(&plain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(plain.isCollapsed());
}

TEST(KivoGroupBoxTest, PlacementsMoveTheHandles)
{
    struct Case
    {
        int placement;
        int widgets;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 2}})
    {
        SplitterSetup s(c.placement, c.widgets);
        int minimum = 0, maximum = 0;
        // The range of handle 1 is read before the click, while the box is still expanded. The
        // expected positions are derived from it.
        s.splitter->getRange(1, &minimum, &maximum);
        const QByteArray before = s.splitter->saveState();
        s.click();
        EXPECT_TRUE(s.box->isCollapsed()) << c.placement;
        EXPECT_FALSE(s.inner->isVisibleTo(s.box)) << c.placement;
        // The box keeps the layout from before the collapse, and the second click restores it.
        EXPECT_EQ(s.box->splitterState(), before);
        // The first widget starts at 0, so its height equals the position of handle 1.
        const int handle = s.splitter->sizes().at(0);
        // Indexed by placement. With 0 and 1 the handle stops 38 pixels from the end of its range,
        // which leaves a strip of the box. With 2 and 3 it goes all the way.
        const int expected[] = {minimum + 38, maximum - 38, minimum, maximum};
        EXPECT_EQ(handle, expected[c.placement]) << c.placement;
        s.click();
        EXPECT_FALSE(s.box->isCollapsed());
        EXPECT_TRUE(s.inner->isVisibleTo(s.box));
        EXPECT_EQ(s.splitter->saveState(), before) << c.placement;
    }
}

TEST(KivoGroupBoxTest, MiddlePlacementMovesBothHandles)
{
    // Three widgets give the middle box a handle on either side, and both have to move.
    SplitterSetup s(4, 3);
    int minimum = 0, maximum = 0;
    s.splitter->getRange(1, &minimum, &maximum);
    s.click();
    const QList<int> sizes = s.splitter->sizes();
    const int handleWidth = s.splitter->handleWidth();
    // Handle 1 sits at maximum / 2 - 19, handle 2 at maximum / 2 + 19.
    EXPECT_EQ(sizes.at(0), maximum / 2 - 19);
    // Handle 2 begins after the first widget, handle 1 and the box. With a maximum of 500 the
    // handles would sit at 231 and 269, 38 apart.
    EXPECT_EQ(sizes.at(0) + handleWidth + sizes.at(1), maximum / 2 + 19);
}

TEST(KivoGroupBoxTest, RightClickOrClickOutsideTheAreaChangesNothing)
{
    SplitterSetup s(0);
    const QByteArray before = s.splitter->saveState();
    s.click(Qt::RightButton);
    // Too far right: the area covers 0 to 29 in both directions. The next point, at y = 30, is the
    // first row below it.
    s.click(Qt::LeftButton, QPoint(40, 15));
    s.click(Qt::LeftButton, QPoint(15, 30));
    EXPECT_FALSE(s.box->isCollapsed());
    EXPECT_EQ(s.splitter->saveState(), before);
}

TEST(KivoGroupBoxTest, DraggingACollapsedBoxShowsItsContentsAndTheNextClickRestores)
{
    SplitterSetup s(2);
    const QByteArray before = s.splitter->saveState();
    s.click();
    ASSERT_TRUE(s.box->isCollapsed());
    // Dragging shows the contents but leaves the box marked as collapsed. The next click therefore
    // expands it and restores the layout saved before the first click.
    s.splitter->moveHandle(200, 1);
    EXPECT_TRUE(s.inner->isVisibleTo(s.box));
    EXPECT_TRUE(s.box->isCollapsed());
    s.click();
    EXPECT_FALSE(s.box->isCollapsed());
    EXPECT_EQ(s.splitter->saveState(), before);
}

TEST(KivoGroupBoxTest, DisabledCollapseStillCollapsesOnClick)
{
    SplitterSetup s(0);
    s.box->enableCollapse(false);
    EXPECT_FALSE(s.box->collapseEnabled());
    // The click collapses the box even with the flag off, so callers cannot rely on the flag to
    // block the mouse.
    s.click();
    EXPECT_TRUE(s.box->isCollapsed());
    s.box->setCollapsed(false);
    EXPECT_FALSE(s.box->isCollapsed());
}

TEST(KivoGroupBoxTest, ArrowDrawnInTheCorner)
{
    KivoGroupBox box;
    box.resize(200, 100);
    QImage expanded = box.grab().toImage();
    const QImage down = QPixmap(QStringLiteral(":/arrow_down")).toImage();
    // The arrow's first column top pixel is painted at (7, 10).
    EXPECT_EQ(expanded.pixel(7, 10), down.pixel(0, 0) | 0xff000000u);
    box.setCollapsed(true);
    const QImage collapsed = box.grab().toImage();
    const QImage right = QPixmap(QStringLiteral(":/arrow_right")).toImage();
    // The two offsets swap for the right arrow: (10, 7) in place of (7, 10).
    EXPECT_EQ(collapsed.pixel(10, 7), right.pixel(0, 0) | 0xff000000u);
}

TEST(KivoGroupBoxTabbedTest, TabsTitlesWidthAndPlacement)
{
    KivoGroupBoxTabbed box(nullptr, 0, QStringLiteral("Tabs"));
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.tabSelected(), -1);
    EXPECT_DOUBLE_EQ(box.tabWidth(), 0.7);
    box.resize(200, 100);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    // While there are no tabs, resizing the box must not move the tab widget.
    const QRect untouched = box.tabWidget()->geometry();
    box.resize(300, 120);
    EXPECT_EQ(box.tabWidget()->geometry(), untouched);

    QList<int> changes;
    QObject::connect(&box, &KivoGroupBoxTabbed::currentChanged, [&](int i) { changes << i; });
    box.addTab(QStringLiteral("One"));
    box.addTab(QStringLiteral("Two"));
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.tabText(1), QStringLiteral("Two"));
    // An index past either end gives an empty text.
    EXPECT_EQ(box.tabText(2), QString());
    EXPECT_EQ(box.tabText(-1), QString());
    box.setCurrentIndex(1);
    EXPECT_EQ(box.tabSelected(), 1);
    EXPECT_EQ(changes.last(), 1);

    // Values outside the range and NaN are ignored, so the width stays at 0.7.
    box.setTabWidth(1.5);
    box.setTabWidth(-0.1);
    box.setTabWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(box.tabWidth(), 0.7);
    box.resize(400, 100);
    // The tabs take the right-hand share of the width. At 400 pixels and 0.7 they start at 120 and
    // end at 399. QRect includes both corners, so the height is 25.
    EXPECT_EQ(box.tabWidget()->geometry(), QRect(QPoint(int(400 * (1 - 0.7)), 0), QPoint(399, 24)));
    box.setTabWidth(0.5);
    EXPECT_EQ(box.property("tabWidth").toDouble(), 0.5);
    box.resize(500, 100);
    EXPECT_EQ(box.tabWidget()->geometry(), QRect(QPoint(250, 0), QPoint(499, 24)));
}

TEST(KivoCollapsableGroupBoxTest, StyleTextsAndHeightsWhenCollapsingAndExpanding)
{
    struct Case
    {
        QString initial, collapsed, expanded;
    };
    // The "_mac" ending is dropped on the first collapse and does not return on expansion. The
    // highlighted style gets its original name back.
    const Case cases[] = {
        {QStringLiteral("standard_mac"), QStringLiteral("standard_collapsed"), QStringLiteral("standard")},
        {QStringLiteral("title_highlighted"), QStringLiteral("title_highlighted_collapsed"),
         QStringLiteral("title_highlighted")},
    };
    for (const Case& c : cases)
    {
        KivoCollapsableGroupBox box(QStringLiteral("Title"));
        EXPECT_EQ(box.objectName(), QStringLiteral("KivoCollapsableGroupBox"));
        box.setProperty("kivouistyle", c.initial);
        QLabel* inner = new QLabel(QStringLiteral("x"), &box);
        box.manage(inner);
        // Limits to be changed by the collapse. Both become 30, which fixes the height. Expanding
        // brings the maximum back to 400 and sets the minimum to 0.
        box.setMinimumHeight(50);
        box.setMaximumHeight(400);
        box.resize(200, 300);
        box.show();
        // This box needs no splitter, because it collapses through its own height limits.
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(box.isCollapsed());
        EXPECT_EQ(box.property("kivouistyle").toString(), c.collapsed);
        EXPECT_EQ(box.minimumHeight(), 30);
        EXPECT_EQ(box.maximumHeight(), 30);
        EXPECT_FALSE(inner->isVisible());
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(box.isCollapsed());
        EXPECT_EQ(box.property("kivouistyle").toString(), c.expanded);
        EXPECT_EQ(box.minimumHeight(), 0);
        EXPECT_EQ(box.maximumHeight(), 400);
        EXPECT_TRUE(inner->isVisible());
        // A right click changes nothing.
        QTest::mouseClick(&box, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(box.isCollapsed());
        box.hide();
    }
}
