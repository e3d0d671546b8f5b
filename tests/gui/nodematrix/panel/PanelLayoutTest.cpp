// Panel layout and mouse interaction on a real tile in the editor's scene.

#include "tests/gui/nodematrix/support/PanelHarness.h"

#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

// Sends synthetic mouse, enter and leave events to a node panel embedded in the editor's scene and
// checks the geometry, signals, messages and boxes that follow. The fixture gives each test a
// fresh harness with a "sat" tile and shows its view before the body runs. Both mouse helpers
// deliver synchronously, so assertions can follow a gesture directly. Resizing goes through the
// fixture's drag helper, which turns panel units into screen pixels with the view's scale.
PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixParameterWidget;

namespace
{
// Mouse events as the window system delivers them to the embedded panel.
void mouse(QWidget* w, QEvent::Type type, const QPoint& local, const QPoint& global, Qt::MouseButton button,
           Qt::MouseButtons buttons)
{
    // sendEvent delivers at once and leaves ownership with the caller, so the event may live on
    // the stack.
    QMouseEvent ev(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// A double click as the window system delivers it: the first click a press and a release, the
// second a double-click event, stamped 50 ms apart. Without its first press (it went to a field)
// only the double-click event arrives.
void doubleClick(QWidget* w, const QPoint& at, Qt::KeyboardModifiers modifiers, bool firstPressHere = true)
{
    // The clock persists across calls and jumps 10 s each time, far beyond the 50 ms within one
    // gesture, so separate gestures do not look like one. The first call stamps press and release
    // 11000, the double click 11050 and the last release 11051; the next call starts at 21000.
    static ulong time = 1000;
    time += 10000;
    if (firstPressHere)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        {
            // Qt's buttons argument is the state after the event: left is down after the press,
            // nothing after the release.
            QMouseEvent click(type, at, w->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
            click.setTimestamp(time);
            QApplication::sendEvent(w, &click);
        }
    }
    QMouseEvent second(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
    second.setTimestamp(time + 50);
    QApplication::sendEvent(w, &second);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, modifiers);
    release.setTimestamp(time + 51);
    QApplication::sendEvent(w, &release);
}

// The harness is the one owner here; panel and node are plain pointers obtained through it and
// must not be used once TearDown has reset it.
struct TileFixture : ::testing::Test
{
    std::unique_ptr<paneltest::PanelHarness> h;
    ZrNodeMatrixParameterWidget* panel = nullptr;
    Zr::ZrNode* node = nullptr;

    void SetUp() override
    {
        h.reset(new paneltest::PanelHarness);
        panel = h->panel("sat", "Saturation");
        node = h->scene()->node("sat");
        node->moveToIndex(QPoint(2, 2));
        if (QGraphicsView* view = h->view())
        {
            view->resize(1200, 900);
            view->show();
            // Wait for the window, then drain the event queue, so that pending show and layout
            // work is done before a test measures anything.
            QTest::qWaitForWindowExposed(view);
        }
        QApplication::processEvents();
    }
    void TearDown() override { h.reset(); }

    // Horizontal zoom of the view, or 1.0 without a view. resizeTo uses it for both axes, which
    // assumes a uniform zoom.
    double scale() const { return h->view() ? h->view()->transform().m11() : 1.0; }

    // Drags the resize handle so that the panel ends at the given size.
    void resizeTo(QSize target)
    {
        // Three pixels inside the lower right corner falls within the resize handle area, which is
        // 7 wide and 10 high.
        const QPoint handle(panel->width() - 3, panel->height() - 3);
        const QPoint g0(500, 500);
        const QSize start = panel->size();
        // The drag is given in global pixels, so the size difference is scaled: at a zoom of 0.5,
        // 24 panel units more need 12 pixels.
        const QPoint delta(qRound((target.width() - start.width()) * scale()),
                           qRound((target.height() - start.height()) * scale()));
        // The local point stays on the handle throughout; the movement is carried by the global
        // position alone. The tile is half transparent from press to release.
        mouse(panel, QEvent::MouseButtonPress, handle, g0, Qt::LeftButton, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(panel->graphicsProxyWidget()->opacity(), 0.5);
        mouse(panel, QEvent::MouseMove, handle, g0, Qt::NoButton, Qt::LeftButton);
        mouse(panel, QEvent::MouseMove, handle, g0 + delta, Qt::NoButton, Qt::LeftButton);
        mouse(panel, QEvent::MouseButtonRelease, handle, g0 + delta, Qt::LeftButton, Qt::NoButton);
        EXPECT_DOUBLE_EQ(panel->graphicsProxyWidget()->opacity(), 1.0);
    }
};
} // namespace

// The cases run one after another on the same panel, so each drag starts from the size the
// previous one left. The 50x50 case shows that a tile does not shrink below one cell.
TEST_F(TileFixture, ResizeSnapsToWholeCells)
{
    ASSERT_NE(panel->graphicsProxyWidget(), nullptr);
    struct Case
    {
        QSize size;
        QSize cells;
    };
    const Case cases[] = {{{224, 416}, {1, 3}}, {{400, 240}, {2, 2}}, {{50, 50}, {1, 1}}};
    for (const Case& c : cases)
    {
        QSignalSpy saved(node, SIGNAL(nodeRequestingToSaveSize(Zr::ZrNode*, QSize)));
        resizeTo(c.size);
        EXPECT_EQ(QSize(node->colSpan(), node->rowSpan()), c.cells) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(QSize(panel->cols(), panel->rows()), c.cells);
        // A drag may report several sizes on its way, so the signals are not simply counted:
        // exactly one must carry the final cell count.
        int finalSaves = 0;
        for (const QList<QVariant>& args : saved)
            finalSaves += args.at(1).toSize() == c.cells ? 1 : 0;
        EXPECT_EQ(finalSaves, 1) << c.size.width() << "x" << c.size.height();
    }
}

TEST_F(TileFixture, HandlesSitInTheCorners)
{
    panel->resize(300, 200);
    // QRect::right() is left + width - 1, here 299, and bottom() is 199. The processor switch
    // therefore starts at x 279, the disable switch at 259 and the resize handle at (292, 189).
    const QRect r = panel->rect();
    EXPECT_EQ(panel->gpuHandleArea(), QRectF(r.right() - 20, 0, 20, 20));
    EXPECT_EQ(panel->disableHandleArea(), QRectF(r.right() - 40, 0, 20, 20));
    EXPECT_EQ(panel->resizeHandleArea(), QRectF(r.right() - 7, r.bottom() - 10, 7, 10));
    EXPECT_EQ(panel->processorSwitch()->geometry(), panel->gpuHandleArea().toAlignedRect());
    EXPECT_EQ(panel->resizeHandle()->geometry(), panel->resizeHandleArea().toAlignedRect());
    EXPECT_EQ(panel->exportIndicator()->geometry(), QRect(0, 0, 30, 30));
    EXPECT_TRUE(panel->exportIndicator()->isHidden());
    panel->displayNodeExportIndicator(true);
    EXPECT_FALSE(panel->exportIndicator()->isHidden());
    EXPECT_EQ(panel->resizeHandle()->toolTip(), QStringLiteral("Resize"));
    EXPECT_EQ(panel->processorSwitch()->toolTip(), QStringLiteral("Toggle CPU/GPU processing"));
    EXPECT_EQ(panel->disableSwitch()->toolTip(), QStringLiteral("Toggle ENABLE/DISABLE node"));
    panel->showHandles(false);
    EXPECT_TRUE(panel->processorSwitch()->isHidden());
    EXPECT_TRUE(panel->resizeHandle()->isHidden());
    EXPECT_EQ(panel->findChild<QScrollArea*>()->objectName(), QStringLiteral("ZrNodeMatrixParameterWidgetScrollArea"));
}

TEST_F(TileFixture, ProcessorSwitchClick)
{
    panel->resize(300, 200);
    const QPoint sw(panel->width() - 10, 10);
    // Drop whatever was sent while the tile was set up, so that the one message counted below
    // comes from the click.
    h->sent.clear();
    mouse(panel, QEvent::MouseButtonPress, sw, sw, Qt::LeftButton, Qt::LeftButton);
    mouse(panel, QEvent::MouseButtonRelease, sw, sw, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(h->sent.size(), 1);
    EXPECT_EQ(h->sent[0].value, QVariant(QStringLiteral("gpu")));
    panel->enableProcessorSwitch(false);
    mouse(panel, QEvent::MouseButtonPress, sw, sw, Qt::LeftButton, Qt::LeftButton);
    mouse(panel, QEvent::MouseButtonRelease, sw, sw, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(h->sent.size(), 1) << "a disabled switch does nothing";
}

TEST_F(TileFixture, PushInImageAndEnterLeave)
{
    QLabel content("master control");
    panel->pushIn(&content);
    EXPECT_TRUE(panel->pushedIn(&content));
    EXPECT_FALSE(panel->pushedIn(nullptr));
    panel->pullOut(&content);
    EXPECT_FALSE(panel->pushedIn(&content));
    // The label lives on the stack, so the test clears its parent rather than leave it as a child
    // that another object could delete.
    content.setParent(nullptr);

    panel->resize(300, 300);
    QApplication::processEvents();
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    panel->setImage(QImage());
    EXPECT_TRUE(panel->viewerLabel()->isHidden());
    panel->setImage(image);
    EXPECT_FALSE(panel->viewerLabel()->isHidden());
    // The 400 pixel wide image is fitted to the scroll area, whose width is measured because it
    // need not equal the panel's 300.
    const int width = panel->findChild<QScrollArea*>()->width();
    ASSERT_NE(panel->viewerLabel()->pixmap(), nullptr);
    EXPECT_EQ(panel->viewerLabel()->pixmap()->width(), width);

    QSignalSpy raise(panel, SIGNAL(raiseZOrder()));
    QSignalSpy reset(panel, SIGNAL(resetZOrder()));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(panel, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    EXPECT_EQ(raise.count(), 1);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(TileFixture, DoubleClickOnTitleDoesNothingElsewhereTogglesViewing)
{
    panel->resize(300, 200);
    panel->setTitle(QStringLiteral("A title"));
    // The catcher accumulates boxes over the whole test, so an unchanged count later on means that
    // the gesture was ignored.
    paneltest::BoxCatcher boxes;
    const QPoint title(3, 3);
    doubleClick(panel, title, Qt::NoModifier);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Elsewhere the node is asked to be viewed; a tile without ports says so.
    const QPoint middle(150, 100);
    doubleClick(panel, middle, Qt::NoModifier);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Cannot select for viewing. Saturation has no ports."));
    doubleClick(panel, middle, Qt::ShiftModifier);
    EXPECT_EQ(boxes.boxes().size(), 1) << "a modifier makes the double click do nothing";
    // Position, button and modifiers match the click that worked; the missing first press alone
    // must make the panel ignore it.
    doubleClick(panel, middle, Qt::NoModifier, false);
    EXPECT_EQ(boxes.boxes().size(), 1) << "a double click whose first click went to a field is none on the panel";
}
