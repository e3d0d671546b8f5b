/*
 * Checks a push button's size table, tool tips, shortcuts, clicks and painting without showing a
 * window. Buttons are set up by create() with a numeric type, which decides the size limits, the
 * background and how far the icon moves when pressed. Painting is checked through
 * getPixmapRepresentation(), which renders the button's current state at its current size, so the
 * tests set size and state first and then read pixels. A button also owns an action, and text,
 * shortcuts and triggers are followed from one to the other and on to the main window's shortcut
 * list.
 */
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// The type is a plain int so that tests can loop over types and pass values the enum may not name.
// The button has no parent, so the caller owns it and wraps it in a unique_ptr. A failing create()
// is reported, but the button is still returned.
KivoPushButton* makeButton(int type, const QString& icon = QString())
{
    KivoPushButton* button = new KivoPushButton;
    EXPECT_FALSE(button->create(static_cast<KivoPushButton::eType>(type), icon, 0, 0).isError());
    return button;
}

// A 4 x 4 picture of one opaque colour, written to a scratch file.
QString solidIcon(const QColor& colour)
{
    // Static, because the folder is deleted with its object: a local one would take the picture
    // away before the button could load it.
    static QTemporaryDir dir;
    // QColor::name() gives "#ff0000" for red, and mid(1) drops the "#", so the file is called
    // ff0000.png. Asking for the same colour again overwrites the same file.
    const QString path = dir.filePath(colour.name().mid(1) + QStringLiteral(".png"));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// Top-left corner of the first pixel of exactly this colour.
QPoint findColour(const QImage& image, QRgb colour)
{
    // Rows are scanned from the top and each from the left, so for a solid square the first hit is
    // its top-left corner.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return QPoint(x, y);
    // If the colour is missing from two pictures, the difference of the results is (0, 0), which a
    // test expecting a shift of 1 or 2 still reports.
    return QPoint(-1, -1);
}
} // namespace

TEST(KivoPushButtonTest, SizesPerType)
{
    struct Case
    {
        int type;
        int width, height;
        // When false, the width is only a minimum and the maximum stays QWIDGETSIZE_MAX.
        bool fixedWidth;
        int offsetX, offsetY;
    };
    // Types 6 and 9 are the ones that may grow in width; height is locked for every row. An icon
    // offset of -1 in y, as for type 12, lifts the icon one pixel above the centre.
    const Case cases[] = {{0, 13, 17, true, 0, 0},   {1, 15, 17, true, 0, 0},  {2, 15, 17, true, 0, 0},
                          {3, 16, 16, true, 0, 0},   {4, 17, 17, true, 0, 0},  {5, 27, 21, true, 1, 0},
                          {6, 30, 30, false, 0, 0},  {7, 30, 30, true, 0, 0},  {8, 40, 19, true, 0, 0},
                          {9, 30, 24, false, 0, 0},  {10, 34, 24, true, 0, 0}, {11, 34, 24, true, 0, 0},
                          {12, 42, 24, true, 0, -1}, {13, 50, 30, true, 0, 0}, {14, 60, 20, true, 0, -1},
                          {15, 60, 24, true, 0, -1}, {16, 60, 30, true, 0, 0}};
    for (const Case& c : cases)
    {
        std::unique_ptr<KivoPushButton> button(makeButton(c.type));
        EXPECT_EQ(button->minimumHeight(), c.height) << c.type;
        EXPECT_EQ(button->maximumHeight(), c.height) << c.type;
        EXPECT_EQ(button->minimumWidth(), c.width) << c.type;
        EXPECT_EQ(button->maximumWidth(), c.fixedWidth ? c.width : QWIDGETSIZE_MAX) << c.type;
        EXPECT_EQ(button->iconOffsetX(), c.offsetX) << c.type;
        EXPECT_EQ(button->iconOffsetY(), c.offsetY) << c.type;
    }
}

TEST(KivoPushButtonTest, TypeWithoutBackgroundAndTypeOutsideTheTable)
{
    std::unique_ptr<KivoPushButton> none(makeButton(17, QStringLiteral(":/btClose16x16")));
    EXPECT_EQ(none->minimumWidth(), 0);
    EXPECT_EQ(none->maximumWidth(), QWIDGETSIZE_MAX);
    // Type 17 sets no size limits of its own, so the test has to give the button a size before it
    // can be painted.
    none->setFixedSize(16, 16);
    // The icon (10 x 10) is drawn centred: (16 - 10) / 2 = 3.
    const QImage picture = none->getPixmapRepresentation().toImage();
    const QImage icon = QPixmap(QStringLiteral(":/btClose16x16")).toImage();
    // Both images need the same pixel format, or equal colours could differ as raw values. The
    // icon's pixel (0, 0) must land on (3, 3).
    EXPECT_EQ(picture.pixel(3, 3), icon.convertToFormat(picture.format()).pixel(0, 0));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);

    std::unique_ptr<KivoPushButton> keeps(makeButton(7));
    // An unknown type must not wipe what the earlier create() with type 7 set up. The returned
    // error value is deliberately left out of the check.
    keeps->create(static_cast<KivoPushButton::eType>(42), QString(), 0, 0);
    // The 30 x 30 background stays: its pixels are still painted.
    keeps->resize(30, 30);
    EXPECT_NE(qAlpha(keeps->getPixmapRepresentation().toImage().pixel(15, 15)), 0);
}

TEST(KivoPushButtonTest, StretchedTypeGrowsInWidth)
{
    std::unique_ptr<KivoPushButton> button(makeButton(6));
    button->resize(100, 30);
    EXPECT_EQ(button->width(), 100);
    const QImage picture = button->getPixmapRepresentation().toImage();
    const QImage background = QPixmap(QStringLiteral(":/btUp30x30")).toImage().convertToFormat(picture.format());
    // The 30 pixel background is stretched to 100 while its ends stay in place: the last column 29
    // moves to 99, column 0 stays, and the middle column 15 supplies column 50.
    EXPECT_EQ(picture.pixel(99, 15), background.pixel(29, 15));
    EXPECT_EQ(picture.pixel(0, 15), background.pixel(0, 15));
    EXPECT_EQ(picture.pixel(50, 15), background.pixel(15, 15));
}

TEST(KivoPushButtonTest, ToolTipsFromTextAndShortcuts)
{
    std::unique_ptr<KivoPushButton> withKey(makeButton(7));
    withKey->getAction()->setShortcut(QKeySequence(Qt::Key_Z));
    // The shortcut is already on the action here, so setText() can add it to the button's tip. The
    // action's own strings stay without the "(Z)".
    withKey->setText(QStringLiteral("Zoom"));
    EXPECT_EQ(withKey->toolTip(), QStringLiteral("Zoom (Z)"));
    EXPECT_EQ(withKey->getAction()->text(), QStringLiteral("Zoom"));
    EXPECT_EQ(withKey->getAction()->toolTip(), QStringLiteral("Zoom"));
    EXPECT_EQ(withKey->getAction()->statusTip(), QStringLiteral("Zoom"));

    std::unique_ptr<KivoPushButton> button(makeButton(7));
    button->setText(QStringLiteral("Zoom"), QStringLiteral("Zoom in"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zoom in"));
    button->setShortcut(QKeySequence(Qt::Key_Z));
    // The native text differs between platforms and languages, so the expected tip is built from
    // it instead of being spelled out.
    const QString z = QKeySequence(Qt::Key_Z).toString(QKeySequence::NativeText);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zoom in (Shortcut %1)").arg(z));
    button->setShortcut(QKeySequence(Qt::Key_Z));
    // Each setShortcut() appends to the current tip without removing the earlier suffix, so
    // setting the same key twice shows it twice. QString::arg() fills both %1 markers with the one
    // argument.
    EXPECT_EQ(button->toolTip(), QStringLiteral("Zoom in (Shortcut %1) (Shortcut %1)").arg(z));

    // A second sequence goes to the end and does not extend the tip.
    const QString before = button->toolTip();
    button->addShortcut(QKeySequence(Qt::Key_Y));
    // Z appears once although it was set twice, because setting a shortcut replaces the action's
    // list while adding one extends it.
    EXPECT_EQ(button->getAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Z), QKeySequence(Qt::Key_Y)}));
    EXPECT_EQ(button->toolTip(), before);

    // On a button without any shortcut, the first added sequence does extend the tip, unlike the
    // second one above.
    std::unique_ptr<KivoPushButton> fresh(makeButton(7));
    fresh->setText(QStringLiteral("Play"));
    fresh->addShortcut(QKeySequence(Qt::Key_P));
    EXPECT_EQ(fresh->toolTip(),
              QStringLiteral("Play (Shortcut %1)").arg(QKeySequence(Qt::Key_P).toString(QKeySequence::NativeText)));
}

TEST(KivoPushButtonTest, ButtonShortcutIsRegisteredWithTheMainWindow)
{
    KivoMainWindow window(toolkittest::app());
    std::unique_ptr<KivoPushButton> button(makeButton(7));
    button->setText(QStringLiteral("Zoom"));
    button->setShortcut(QKeySequence(Qt::Key_Z), QStringLiteral("Viewer"), false);
    // The list is keyed by the group name given to setShortcut() and holds the button's action,
    // not the button.
    EXPECT_EQ(window.getShortcutList().value(QStringLiteral("Viewer")), QList<QAction*>{button->getAction()});
    // Deleting the button must take its action out of the list, or the window would keep a
    // dangling pointer. The emptied group has to go as well, since the whole map is checked.
    button.reset();
    EXPECT_TRUE(window.getShortcutList().isEmpty());
}

TEST(KivoPushButtonTest, ActionTriggerMakesTheButtonClickAfterCreate)
{
    KivoPushButton plain;
    int plainClicks = 0;
    QObject::connect(&plain, &KivoPushButton::clicked, [&]() { ++plainClicks; });
    // Without create() the action is not yet tied to the button, so triggering it clicks nothing.
    plain.getAction()->trigger();
    EXPECT_EQ(plainClicks, 0);

    std::unique_ptr<KivoPushButton> button(makeButton(7));
    int clicks = 0;
    QObject::connect(button.get(), &KivoPushButton::clicked, [&]() { ++clicks; });
    button->getAction()->trigger();
    // Exactly one click: a button and action that also triggered each other back would count more.
    EXPECT_EQ(clicks, 1);
}

TEST(KivoPushButtonTest, PressShiftsTheIconByTheTypesShift)
{
    const QColor red(255, 0, 0);
    for (int type : {3, 12})
    {
        std::unique_ptr<KivoPushButton> button(makeButton(type, solidIcon(red)));
        // At its minimum size the button has the table's width and height, which the centring
        // check below relies on.
        button->resize(button->minimumSize());
        const QPoint up = findColour(button->getPixmapRepresentation().toImage(), red.rgb());
        button->setDown(true);
        const QPoint down = findColour(button->getPixmapRepresentation().toImage(), red.rgb());
        const int shift = type == 3 ? 1 : 2;
        EXPECT_EQ(down - up, QPoint(shift, shift)) << type;
        const int w = button->width(), h = button->height();
        // The unpressed icon is centred and then moved by the type's offset. For type 12, 42 x 24,
        // this gives (42 - 4) / 2 + 0 = 19 and (24 - 4) / 2 - 1 = 9.
        EXPECT_EQ(up, QPoint((w - 4) / 2 + button->iconOffsetX(), (h - 4) / 2 + button->iconOffsetY())) << type;
    }
}

TEST(KivoPushButtonTest, DisabledIconButtonIsCoveredHalfBlack)
{
    const QColor red(255, 0, 0);
    std::unique_ptr<KivoPushButton> button(makeButton(7, solidIcon(red)));
    button->resize(30, 30);
    button->setEnabled(false);
    const QImage picture = button->getPixmapRepresentation().toImage();
    // The 4 x 4 icon starts at (30 - 4) / 2 = 13 and covers 13 to 16, so (14, 14) lies inside it.
    const QRgb centre = picture.pixel(14, 14);
    // Half-transparent black over 255 leaves about 127; the tolerance of 2 allows for rounding in
    // the blend.
    EXPECT_NEAR(qRed(centre), 127, 2);
    EXPECT_EQ(qGreen(centre), 0);
}

TEST(KivoPushButtonTest, LabelSetsMinimumWidthAndSelectionTints)
{
    std::unique_ptr<KivoPushButton> button(makeButton(6));
    button->setLabel(QStringLiteral("Render"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    // The label raises the minimum width to its text advance plus 20 pixels. The font built here
    // has to match the one the button measures with.
    EXPECT_EQ(button->minimumWidth(), QFontMetrics(font).horizontalAdvance(QStringLiteral("Render")) + 20);
    EXPECT_EQ(button->label(), QStringLiteral("Render"));

    std::unique_ptr<KivoPushButton> plain(makeButton(7));
    plain->resize(30, 30);
    const QRgb normal = plain->getPixmapRepresentation().toImage().pixel(15, 15);
    plain->setSelected(true);
    EXPECT_TRUE(plain->selected());
    const QRgb selected = plain->getPixmapRepresentation().toImage().pixel(15, 15);
    // Selection must lighten the same pixel in red and green; blue is left unchecked.
    EXPECT_GT(qRed(selected), qRed(normal));
    EXPECT_GT(qGreen(selected), qGreen(normal));
}

TEST(KivoPushButtonTest, BlinkAlternatesBetweenButtons)
{
    std::unique_ptr<KivoPushButton> a(makeButton(7));
    std::unique_ptr<KivoPushButton> b(makeButton(7));
    a->resize(30, 30);
    b->resize(30, 30);
    const QRgb plain = a->getPixmapRepresentation().toImage().pixel(15, 15);
    a->blink();
    b->blink();
    const QRgb ap = a->getPixmapRepresentation().toImage().pixel(15, 15);
    const QRgb bp = b->getPixmapRepresentation().toImage().pixel(15, 15);
    // Both buttons have the same type and blinked once, so they can only differ if the blink phase
    // is shared between buttons instead of kept in each.
    EXPECT_NE(ap, bp);
    // Which of the two looks normal depends on the phase before the test, so either is accepted.
    EXPECT_TRUE(ap == plain || bp == plain);
}
