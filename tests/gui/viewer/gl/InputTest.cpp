/*
 * Drives the view with synthetic mouse and key events and checks what its effects make of them:
 * colour picking, panning, and moving or resizing the crop area. A press decides who gets the
 * mouse; sfxThatClaimsMouse() names that effect until the release, and stays null while a colour
 * is picked. The events are delivered synchronously, so each result can be checked right after the
 * call. Expected positions are given in image pixels and shifted by the view's centring offset,
 * which works because the picking and crop tests run at zoom 1.
 */
#include "ViewerGlFixture.h"
#include "tests/support/ModalAnswers.h"

#include <QAbstractSlider>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

using namespace viewertest;

namespace
{
// Delivers the move directly to the widget, so positions outside it work too, as in a drag that
// leaves the window. A move has no button that caused it, hence NoButton; the held buttons go into
// the separate state argument.
void sendMove(QWidget& widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget.mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Texel (x, y) holds 100x, 100y and 7, so a picked colour tells where it was read. The cast wraps
// from x = 656 on (65600 becomes 64), so colours name a position only in smaller images; the wide
// image of the pan test is used for its size alone.
velora::Texture patternTexture(int width, int height)
{
    std::vector<uint16_t> samples;
    samples.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            samples.push_back(static_cast<uint16_t>(x * 100));
            samples.push_back(static_cast<uint16_t>(y * 100));
            samples.push_back(7);
        }
    return makeTexture(width, height, 3, samples);
}

// Counts the effect's mouse-move calls without an event (the Alt refreshes).
class CountingSfx : public KivoViewSfx
{
public:
    explicit CountingSfx(KivoView& view) : KivoViewSfx(view) {}
    ErrorValue render() override { return ErrorValue(); }
    void eventMouseMove(QMouseEvent* event) override
    {
        // A null event is a refresh without a mouse position. It is counted and still passed on,
        // so the base class behaves as it would without the counter.
        if (!event)
            ++nullMoves;
        KivoViewSfx::eventMouseMove(event);
    }
    int nullMoves = 0;
};

// Triggers the action with the text on the next popup menu that opens while the result lives.
[[nodiscard]] std::unique_ptr<testsupport::ModalAnswers> triggerMenuAction(const QString& text)
{
    return testsupport::whenPopupShows(
        [text](QWidget* popup)
        {
            if (auto* menu = qobject_cast<QMenu*>(popup))
            {
                // The texts have to match exactly, so "Center" does not also trigger "Center
                // Horizontal".
                for (QAction* action : menu->actions())
                    if (action->text() == text)
                        action->trigger();
            }
            // The popup is closed even when no action matched, so a missing entry shows up as a
            // failed expectation and not as a menu that stays open.
            popup->close();
        });
}
} // namespace

TEST(ViewInput, ShiftRightPicksWithEdgeClamping)
{
    ShownViewer shown(320, 240);
    KivoView& view = shown.view();
    velora::Texture texture = patternTexture(64, 32);
    ASSERT_FALSE(shown.viewer->setImage(texture).isError());
    shown.viewer->zoomMatch();
    QSignalSpy spy(&view, &KivoView::colorPicking);

    // The image is smaller than the view and centred in it, so the offsets give its top left
    // corner. The press 10 to the right and 5 below must pick texel (10, 5), whose colour is 1000,
    // 500, 7.
    const int ox = static_cast<int>(view.getContentXOffset()), oy = static_cast<int>(view.getContentYOffset());
    QTest::mousePress(&view, Qt::RightButton, Qt::ShiftModifier, QPoint(ox + 10, oy + 5));
    EXPECT_TRUE(view.picking());
    // The first move ends left of and above the image and is clamped to 0, 0; the second ends
    // beyond the other corner and is clamped to the last texel, 63, 31.
    sendMove(view, QPoint(0, 0), Qt::RightButton);
    sendMove(view, QPoint(view.width() + 50, view.height() + 50), Qt::RightButton);
    QTest::mouseRelease(&view, Qt::RightButton, Qt::ShiftModifier, QPoint(0, 0));
    EXPECT_FALSE(view.picking());

    // The press and the two moves each send one signal; the release adds none.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].toInt(), 10);
    EXPECT_EQ(spy[0][1].toInt(), 5);
    const Tuple4<int> color = spy[0][2].value<Tuple4<int>>();
    EXPECT_EQ(color.x, 1000);
    EXPECT_EQ(color.y, 500);
    EXPECT_EQ(color.z, 7);
    EXPECT_EQ(spy[1][0].toInt(), 0);
    EXPECT_EQ(spy[1][1].toInt(), 0);
    EXPECT_EQ(spy[2][0].toInt(), 63);
    EXPECT_EQ(spy[2][1].toInt(), 31);
    // The pick never reached the effects: nothing claims the mouse.
    EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
}

TEST(ViewInput, LeftDragPansWithSubPixelAccumulation)
{
    ShownViewer shown(320, 240);
    KivoView& view = shown.view();
    velora::Texture texture = patternTexture(1920, 1080);
    ASSERT_FALSE(shown.viewer->setImage(texture).isError());
    QAbstractSlider* h = shown.viewer->hScrollbar();

    struct Case
    {
        float zoom;
        std::vector<int> positions; // after each one-pixel step to the left
    };
    // One screen pixel is 1 / zoom image pixels. At zoom 4 a step is worth 0.25, so the slider
    // goes from 100 to 101 only on the fourth step and to 102 on the eighth; at zoom 0.25 each
    // step is worth 4.
    const Case cases[] = {{4.0f, {100, 100, 100, 101, 101, 101, 101, 102, 102, 102}},
                          {0.25f, {104, 108, 112, 116, 120, 124, 128, 132, 136, 140}}};
    for (const Case& c : cases)
    {
        shown.viewer->setZoom(c.zoom, c.zoom, false);
        // The image has to be wider than the view for the slider to be in use; even at zoom 0.25
        // it still covers 1920 x 0.25 = 480 pixels.
        ASSERT_FALSE(h->isHidden());
        h->setSliderPosition(100);
        const QPoint start(200, 100);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
        EXPECT_EQ(view.sfxThatClaimsMouse(), &view.pan());
        for (int i = 1; i <= 10; ++i)
        {
            sendMove(view, start - QPoint(i, 0));
            EXPECT_EQ(h->sliderPosition(), c.positions[i - 1]) << "zoom " << c.zoom << " step " << i;
        }
        // The anchor advances only by the pixels already turned into slider steps: two steps of 4
        // pixels take it from 200 to 192, and the last 2 of the 10 pixels stay pending.
        if (c.zoom == 4.0f)
            EXPECT_EQ(view.pan().anchor().x(), 192);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, start - QPoint(10, 0));
        EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
    }

    // The right button is not the pan's.
    QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
    QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
}

TEST(ViewInput, AltTrackingRefreshesTheEffects)
{
    ShownViewer shown(320, 240);
    KivoView& view = shown.view();
    CountingSfx counting(view);
    counting.enable();
    // enable() has no effect before create(), so the same call is repeated below once create() has
    // succeeded.
    EXPECT_FALSE(counting.enabled()); // never created
    ASSERT_FALSE(counting.create().isError());
    counting.enable();
    ASSERT_TRUE(counting.enabled());
    view.add(&counting);

    QTest::keyPress(&view, Qt::Key_Alt);
    EXPECT_TRUE(counting.altHeld());
    // Pressing Alt and releasing it each cause one refresh, so that an effect can react although
    // the mouse stands still; another key causes none.
    EXPECT_EQ(counting.nullMoves, 1);
    QTest::keyRelease(&view, Qt::Key_Alt);
    EXPECT_FALSE(counting.altHeld());
    EXPECT_EQ(counting.nullMoves, 2);
    QTest::keyPress(&view, Qt::Key_F4);
    EXPECT_FALSE(counting.altHeld());
    EXPECT_EQ(counting.nullMoves, 2);
    // The effect is a local declared after shown, so it would be destroyed before the viewer it
    // was added to. Resetting the viewer here ends it while the effect still lives.
    shown.viewer.reset();
}

namespace
{
// A 400 x 300 image at zoom 1, centred in a 600 x 400 viewer.
struct CropScene
{
    CropScene() : shown(600, 400), texture(patternTexture(400, 300))
    {
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failure here is only recorded and the test goes on.
        EXPECT_FALSE(shown.viewer->setImage(texture).isError());
        shown.viewer->zoomMatch();
        view().crop().enable();
        QRect area;
        // setCoords() takes inclusive corners, so the area is 200 wide and 100 high.
        area.setCoords(100, 100, 299, 199);
        view().crop().setArea(area, false);
    }
    KivoView& view() { return shown.view(); }
    // Turns an image position into a widget position by adding the integer part of the centring
    // offset. There is no scaling, so it holds only at zoom 1.
    QPoint screen(int x, int y)
    {
        return QPoint(x + static_cast<int>(view().getContentXOffset()),
                      y + static_cast<int>(view().getContentYOffset()));
    }
    ShownViewer shown;
    velora::Texture texture;
};

// The QRect constructor with four ints expects a width and a height; this helper takes the
// inclusive right and bottom edges instead.
QRect coords(int l, int t, int r, int b)
{
    QRect rect;
    rect.setCoords(l, t, r, b);
    return rect;
}
} // namespace

TEST(CropInput, DragsOnEveryBorderAndCorner)
{
    struct Case
    {
        QPoint grab; // image position
        int mode;
        QRect plain;
        QRect alt;
    };
    using C = KivoCropArea;
    // Each drag moves the mouse by (10, 20). Without Alt only the grabbed borders follow: the left
    // one goes from 100 to 110. With Alt the opposite border moves by the same amount the other
    // way, so the right one goes from 299 to 289 and the centre stays. A drag from inside shifts
    // the whole area in both cases. Corners are the two border flags combined.
    const Case cases[] = {
        {{200, 150}, C::BorderInside, coords(110, 120, 309, 219), coords(110, 120, 309, 219)},
        {{100, 150}, C::BorderLeft, coords(110, 100, 299, 199), coords(110, 100, 289, 199)},
        {{300, 150}, C::BorderRight, coords(100, 100, 309, 199), coords(90, 100, 309, 199)},
        {{200, 100}, C::BorderTop, coords(100, 120, 299, 199), coords(100, 120, 299, 179)},
        {{200, 200}, C::BorderBottom, coords(100, 100, 299, 219), coords(100, 80, 299, 219)},
        {{100, 100}, C::BorderTop | C::BorderLeft, coords(110, 120, 299, 199), coords(110, 120, 289, 179)},
        {{300, 100}, C::BorderTop | C::BorderRight, coords(100, 120, 309, 199), coords(90, 120, 309, 179)},
        {{100, 200}, C::BorderBottom | C::BorderLeft, coords(110, 100, 299, 219), coords(110, 80, 289, 219)},
        {{300, 200}, C::BorderBottom | C::BorderRight, coords(100, 100, 309, 219), coords(90, 80, 309, 219)},
    };
    CropScene scene;
    KivoView& view = scene.view();
    KivoViewSfxCrop& crop = view.crop();
    for (bool alt : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " alt " << alt);
            // Each case starts from the same area, set before the spies exist so that they count
            // only the drag.
            crop.setArea(coords(100, 100, 299, 199), false);
            QSignalSpy changing(&crop, &KivoViewSfxCrop::areaIsChanging);
            QSignalSpy changed(&crop, &KivoViewSfxCrop::areaChanged);
            const QPoint p = scene.screen(c.grab.x(), c.grab.y());
            // Moving without a button lets the effect find the border under the mouse, which sets
            // the drag mode and the cursor before the press.
            sendMove(view, p, Qt::NoButton);
            EXPECT_EQ(crop.dragMode(), c.mode);
            EXPECT_EQ(view.cursor().shape(), KivoViewSfxCrop::getCursorForBorder(c.mode));
            // Alt is sent as a key event and also as the modifier of the mouse buttons, as with a
            // real keyboard.
            if (alt)
                QTest::keyPress(&view, Qt::Key_Alt);
            QTest::mousePress(&view, Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier, p);
            EXPECT_TRUE(crop.dragging());
            EXPECT_EQ(view.sfxThatClaimsMouse(), &crop);
            sendMove(view, p + QPoint(5, 10));
            sendMove(view, p + QPoint(10, 20));
            QTest::mouseRelease(&view, Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier, p + QPoint(10, 20));
            if (alt)
                QTest::keyRelease(&view, Qt::Key_Alt);
            EXPECT_FALSE(crop.dragging());
            EXPECT_EQ(crop.area(), alt ? c.alt : c.plain);
            // The two moves report an area that is changing; the release ends the drag and reports
            // the final area once.
            EXPECT_EQ(changing.count(), 2);
            ASSERT_EQ(changed.count(), 1);
            EXPECT_EQ(changed[0][0].toRect(), crop.area());
            EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
        }
}

TEST(CropInput, PressFarFromTheAreaPansInstead)
{
    CropScene scene;
    KivoView& view = scene.view();
    // 11 pixels left of the left edge: beyond the tolerance of 10 at zoom 1.
    const QPoint p = scene.screen(89, 150);
    sendMove(view, p, Qt::NoButton);
    EXPECT_EQ(view.crop().dragMode(), KivoCropArea::BorderNone);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_FALSE(view.crop().dragging());
    EXPECT_EQ(view.sfxThatClaimsMouse(), &view.pan());
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, p);
    // Exactly 10 pixels from the edge still counts as a grab (100 - 90 = 10), so the tolerance
    // includes its limit.
    const QPoint near = scene.screen(90, 150);
    sendMove(view, near, Qt::NoButton);
    EXPECT_EQ(view.crop().dragMode(), KivoCropArea::BorderLeft);
}

TEST(CropInput, ShiftRightPicksInsteadOfOpeningTheMenu)
{
    CropScene scene;
    KivoView& view = scene.view();
    QSignalSpy picks(&view, &KivoView::colorPicking);
    // Should a menu open anyway, it is closed again so that the test cannot hang.
    int menus = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout,
                     [&menus]()
                     {
                         if (QWidget* popup = QApplication::activePopupWidget())
                         {
                             ++menus;
                             popup->close();
                         }
                     });
    // The timer can fire only while an event loop runs, as it does inside an open menu.
    guard.start(50);
    QTest::mousePress(&view, Qt::RightButton, Qt::ShiftModifier, scene.screen(10, 20));
    QTest::mouseRelease(&view, Qt::RightButton, Qt::ShiftModifier, scene.screen(10, 20));
    EXPECT_EQ(menus, 0);
    ASSERT_EQ(picks.count(), 1);
    // The pick subtracts the exact centring offset, the crop its integer part.
    const QPoint p = scene.screen(10, 20);
    // With an offset of 100.5, screen(10, 20) would give x = 110 and the pick 110 - 100.5 = 9.5,
    // cut to 9. The expected value is therefore computed the same way and not written as 10.
    EXPECT_EQ(picks[0][0].toInt(), static_cast<int>(p.x() - view.getContentXOffset()));
    EXPECT_EQ(picks[0][1].toInt(), static_cast<int>(p.y() - view.getContentYOffset()));
    EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
}

TEST(CropInput, ContextMenuCentresAndMaximises)
{
    CropScene scene;
    KivoView& view = scene.view();
    KivoViewSfxCrop& crop = view.crop();
    struct Case
    {
        QString action;
        QRect expected;
    };
    // The start area is 200 x 100 in a 400 x 300 image. Centring gives x = (400 - 200) / 2 = 100
    // and y = (300 - 100) / 2 = 100; the one-way actions change only their own coordinate and keep
    // 20 or 10 for the other.
    const Case cases[] = {{"Center", coords(100, 100, 299, 199)},
                          {"Center Horizontal", coords(100, 10, 299, 109)},
                          {"Center Vertical", coords(20, 100, 219, 199)},
                          {"Maximize", coords(0, 0, 399, 299)}};
    for (const Case& c : cases)
    {
        crop.setArea(coords(20, 10, 219, 109), false);
        QSignalSpy changed(&crop, &KivoViewSfxCrop::areaChanged);
        // Has to be in place before the press, because the menu opens and is answered while the
        // press is handled.
        const auto choice = triggerMenuAction(c.action);
        QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(crop.area(), c.expected) << c.action.toStdString();
        EXPECT_EQ(changed.count(), 1);
        // The menu's grab lasts until the release reaches the effect.
        EXPECT_EQ(view.sfxThatClaimsMouse(), &crop);
        QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(view.sfxThatClaimsMouse(), nullptr);
    }

    // With an aspect the maximised area keeps it.
    crop.setAspect(1.0);
    crop.setArea(coords(20, 10, 219, 109), false);
    const auto maximize = triggerMenuAction("Maximize");
    // The middle button opens the same menu. With aspect 1 the largest area in 400 x 300 is a
    // square of 300, placed at the top left corner.
    QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(crop.area(), coords(0, 0, 299, 299));
}

VIEWER_GL_ENVIRONMENT();
