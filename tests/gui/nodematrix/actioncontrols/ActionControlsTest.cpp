// Dial, LUT display, command button and file-name action, and how the factory makes them.

#include "gui/nodematrix/ZrNodeMatrixCommandButton.h"
#include "gui/nodematrix/ZrNodeMatrixDial.h"
#include "gui/nodematrix/ZrNodeMatrixDirectoryNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEditW.h"
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixLutDisplay.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidgetFactory.h"
#include "gui/nodematrix/ZrNodeMatrixQtMetaTypes.h"
#include "gui/nodematrix/ZrNodeMatrixSendFileNameAction.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceEdit.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"
#include "tests/support/ModalAnswers.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>

#include <functional>

// Builds each control, feeds it through preset() and display(), and checks what it then holds,
// draws and emits. The two signals watched here carry the same three arguments, a name, a value
// and a flag, and a QSignalSpy records them in that order, so at(0), at(1) and at(2) of an entry
// mean the same in all these tests. Drawing is checked by rendering into an image and sampling
// pixels, and files come from temporary directories. The last test obtains the same controls from
// the factory by class name instead of by constructor.
PANEL_TEST_ENVIRONMENT();

namespace
{
// Recording starts when the spy is made, so it has to be created after any set-up whose signals
// must not be counted.
std::unique_ptr<QSignalSpy> spyOn(QObject* o, const char* signal)
{
    return std::unique_ptr<QSignalSpy>(new QSignalSpy(o, signal));
}

const char* const Messages = SIGNAL(nodeMessage(QString, QVariant, bool));
const char* const Actions = SIGNAL(nodeAction(QString, QVariant, bool));

// Replaces the whole content; f closes and flushes when it goes out of scope, so the bytes are in
// the file once the helper returns. ASSERT_TRUE requires a void function and leaves only this
// helper: after a failed open the calling test still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Polls every 20 ms. qWait() runs the event loop, without which queued notifications such as those
// of a file watcher would not arrive. The condition is evaluated once more at the end, so it must
// be repeatable, and a change during the last wait still counts.
bool waitFor(std::function<bool()> cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(20);
    return cond();
}

// Fills every channel with the identity ramp, entry i holding i. The cast keeps 16 bits, so the
// ramp is an identity only up to 65536 entries; the largest table here has 4096.
ZRlut<unsigned short> table(unsigned long channels, unsigned long entries)
{
    ZRlut<unsigned short> lut(channels, entries);
    lut.alloc(true);
    for (unsigned long c = 0; c < channels; ++c)
        for (unsigned long i = 0; i < entries; ++i)
            lut.setValue(c, i, static_cast<unsigned short>(i));
    return lut;
}

// Renders without showing the widget. A new QImage has undefined pixels, so it is filled first;
// white also keeps unpainted areas distinct from the dark plot background.
QImage paint(Zr::ZrNodeMatrixLutDisplay& display)
{
    QImage image(display.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    display.render(&image);
    return image;
}
} // namespace

// Contrasts the ways of changing the dial: preset() clamps and sends, display() clamps silently,
// and sendMessage() sends the current value with the flag it is given.
TEST(Dial, PresetClampsAndSendsDisplayDoesNot)
{
    Zr::ZrNodeMatrixDial dial(QStringLiteral("angle"));
    EXPECT_TRUE(dial.notchesVisible());
    // 99 is the default maximum of QAbstractSlider, so the dial keeps Qt's own range until
    // setRange() is called.
    EXPECT_EQ(dial.maximum(), 99);
    dial.setRange(0, 10);
    auto spy = spyOn(&dial, Messages);
    // 15 lies above the range 0 to 10, so both the dial and the single message must carry 10, not
    // the value passed in.
    dial.preset(QVariant(15));
    EXPECT_EQ(dial.value(), 10);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("angle"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(10));
    EXPECT_TRUE(spy->at(0).at(2).toBool());

    dial.setValue(0);
    // Clearing after setValue(0) discards whatever that call emitted, so the zero expected next
    // concerns display() alone. Starting from 0 also makes the clamped 10 a real change.
    spy->clear();
    dial.display(QVariant(15));
    EXPECT_EQ(dial.value(), 10);
    EXPECT_EQ(spy->count(), 0);

    dial.sendMessage(false);
    dial.preset(QVariant(3));
    ASSERT_EQ(spy->count(), 2);
    // Entry 0 comes from sendMessage(false) and entry 1 from preset(3), which sets the flag to
    // true by itself.
    EXPECT_FALSE(spy->at(0).at(2).toBool());
    EXPECT_TRUE(spy->at(1).at(2).toBool());
    EXPECT_EQ(dial.currentSetting(), QVariant(3));
    dial.setEditable(false);
    EXPECT_FALSE(dial.isEnabled());
}

TEST(LutDisplay, IdentityTableDrawsTheDiagonal)
{
    Zr::ZrNodeMatrixQtMetaTypes::registerMetaTypes();
    Zr::ZrNodeMatrixLutDisplay display(QStringLiteral("lut"));
    display.resize(200, 140);
    const QImage empty = paint(display);
    // The plot leaves a band of one font height free above and below, so its rows run from margin
    // to margin + h. Deriving this from the font keeps the test independent of the font installed.
    const int margin = QFontMetrics(display.font()).height();
    const int h = 140 - 2 * margin;
    EXPECT_EQ(empty.pixelColor(100, margin + h / 2), QColor(QStringLiteral("#28282A")));
    EXPECT_NE(empty.pixelColor(100, margin - 1), QColor(QStringLiteral("#28282A")));

    // The top value, 4095, must reach the top of the plot. Scaled against the full 16-bit range it
    // would rise only to 4095 / 65535, about 6 percent of the height, and miss the sampled points.
    const ZRlut<unsigned short> identity = table(1, 4096);
    display.preset(QVariant::fromValue(identity));
    const ZRlut<unsigned short> back = display.currentSetting().value<ZRlut<unsigned short>>();
    ASSERT_EQ(back.getDepth(), 4096u);
    EXPECT_EQ(back.getValue(0, 4095), 4095);

    const QImage image = paint(display);
    // Points along the diagonal from bottom-left to top-right are red; the opposite corner stays dark.
    for (int x : {20, 60, 100, 140, 180})
    {
        // Image rows count downwards, so the curve's height is subtracted from the bottom edge. At
        // x = 100 it has risen by h / 2, at x = 180 by nine tenths of h. The cast truncates, which
        // is one reason for searching two rows either way.
        const int y = margin + h - int(x * double(h) / 200.0);
        bool red = false;
        for (int dy = -2; dy <= 2 && !red; ++dy)
        {
            const QColor c = image.pixelColor(x, y + dy);
            red = c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
        EXPECT_TRUE(red) << x;
    }
    EXPECT_EQ(image.pixelColor(180, margin + h - 10), QColor(QStringLiteral("#28282A")));
}

// Covers the tables at the edges of what is drawn: a value of another type, a single entry, and
// more channels than there are curves.
TEST(LutDisplay, ChannelsOnlyUpToThreeAndWrongTypesIgnored)
{
    Zr::ZrNodeMatrixQtMetaTypes::registerMetaTypes();
    Zr::ZrNodeMatrixLutDisplay display(QStringLiteral("lut"));
    display.resize(100, 100);
    auto messages = spyOn(&display, Messages);
    display.preset(QVariant::fromValue(table(1, 16)));
    // An integer is no table, so the 16 entries set just before must survive.
    display.preset(QVariant(5));
    EXPECT_EQ(display.currentSetting().value<ZRlut<unsigned short>>().getDepth(), 16u);

    // One entry: no curve at all.
    display.preset(QVariant::fromValue(table(3, 1)));
    const QImage single = paint(display);
    const int margin = QFontMetrics(display.font()).height();
    // A grid with a step of 7 pixels covers the plot area, and each sampled point must still have
    // the background colour.
    for (int x = 0; x < 100; x += 7)
        for (int y = margin; y < 100 - margin; y += 7)
            EXPECT_EQ(single.pixelColor(x, y), QColor(QStringLiteral("#28282A")));

    // Four channels, all identity: the blue curve is drawn last, the fourth not at all.
    display.preset(QVariant::fromValue(table(4, 256)));
    // The identical curves lie on top of each other, so the colour seen at the middle is that of
    // the last one drawn. Blue there shows that the third channel came last and nothing covered
    // it.
    const QImage four = paint(display);
    const int h = 100 - 2 * margin;
    bool blue = false;
    for (int dy = -2; dy <= 2 && !blue; ++dy)
    {
        const QColor c = four.pixelColor(50, margin + h - h / 2 + dy);
        blue = c.blue() > 150 && c.red() < 100;
    }
    EXPECT_TRUE(blue);
    // The spy has been active since before the first preset(), so the zero covers the presets as
    // well as this explicit request.
    display.sendMessage(true);
    EXPECT_EQ(messages->count(), 0);
}

// A click emits nodeAction, not nodeMessage, with the flag false. Until a command is set the
// button's setting is an invalid QVariant.
TEST(CommandButton, SendsItsCommandAsText)
{
    Zr::ZrNodeMatrixCommandButton button(QStringLiteral("reset"));
    EXPECT_EQ(button.property("kivouistyle").toString(), QStringLiteral("borderbutton"));
    EXPECT_FALSE(button.currentSetting().isValid());
    // The command goes in as the integer 5 and is expected in the signal as the text "5".
    button.setCommandMessage(QVariant(5));
    button.setButtonText(QStringLiteral("Reset"));
    EXPECT_EQ(button.text(), QStringLiteral("Reset"));
    auto spy = spyOn(&button, Actions);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("reset"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(QStringLiteral("5")));
    EXPECT_FALSE(spy->at(0).at(2).toBool());
    button.setEditable(false);
    EXPECT_FALSE(button.isEnabled());
}

// Follows one action through rejection without a validator, acceptance with one, and file
// watching. The order matters: the accepted preset() puts the path under watch, and the later
// writes rely on that.
TEST(SendFileNameAction, SendsTheNameAndAgainOnChanges)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("take.srec"));
    writeFile(path, "a");
    paneltest::BoxCatcher catcher;
    Zr::ZrNodeMatrixSendFileNameAction action(QStringLiteral("loadSrec"));
    EXPECT_EQ(action.filter(), QStringLiteral("Srec (*.srec);; XML (*.xml)"));
    EXPECT_TRUE(action.watchingSwitch()->isHidden());
    auto spy = spyOn(&action, Actions);

    action.preset(QVariant(path));
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes()[0].title, QStringLiteral("ZrNodeMatrixSendFileNameAction"));
    EXPECT_EQ(catcher.boxes()[0].text, QStringLiteral("Scripting 'preset(\"loadSrec\",\"%1\")' is rejected. There "
                                                      "is no validator.")
                                           .arg(path));
    // A QRegExpValidator without a pattern accepts any text, so only the presence of a validator
    // changes between the two presets. The action is its parent and deletes it.
    action.setValidator(new QRegExpValidator(&action));
    action.preset(QVariant(path));
    EXPECT_EQ(action.currentSetting(), QVariant(path));
    EXPECT_EQ(action.fileWatcher()->files(), QStringList{path});
    // Neither the rejected nor the accepted preset() sends anything; the first action comes from a
    // change of the file.
    EXPECT_EQ(spy->count(), 0);

    action.enableFileWatching(true);
    writeFile(path, "bb");
    // At least one is expected rather than exactly one, since truncating and then writing can be
    // noticed as separate changes.
    ASSERT_TRUE(waitFor([&]() { return spy->count() >= 1; }));
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("loadSrec"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(path));
    EXPECT_FALSE(spy->at(0).at(2).toBool());

    action.enableFileWatching(false);
    const int before = spy->count();
    writeFile(path, "ccc");
    // Absence of a signal can't be waited for, so the event loop runs for a fixed 300 ms in which
    // a notification would have time to arrive.
    QTest::qWait(300);
    EXPECT_EQ(spy->count(), before);

    action.enableFileWatchingControl(true);
    // isHidden() reflects an explicit hide and works although the action is never shown;
    // isVisible() would be false in either case.
    EXPECT_FALSE(action.watchingSwitch()->isHidden());
    action.watchingSwitch()->setChecked(true);
    EXPECT_TRUE(action.isFileWatching());
    action.setFilter(QStringLiteral("  XML (*.xml) "));
    EXPECT_EQ(action.filter(), QStringLiteral("XML (*.xml)"));
}

TEST(SendFileNameAction, ChooserSendsOnlyTheFirstFile)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath(QStringLiteral("a.srec")), "a");
    writeFile(tmp.filePath(QStringLiteral("b.srec")), "b");
    Zr::ZrNodeMatrixSendFileNameAction action(QStringLiteral("loadSrec"));
    action.fileField()->setText(tmp.filePath(QStringLiteral("a.srec")));
    auto spy = spyOn(&action, Actions);
    QString caption;
    // The handler must be in place before the click, because the click does not return until the
    // modal dialog it opens has been closed.
    const auto answers = testsupport::answerModals(
        [&caption](QWidget* modal)
        {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            EXPECT_NE(dialog, nullptr) << modal->metaObject()->className();
            caption = modal->windowTitle();
            if (dialog)
                static_cast<QDialog*>(dialog)->accept();
            else
                modal->close();
            return false;
        });
    QTest::mouseClick(action.fileField()->selectionButton(), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Select file for loadSrec"));
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(1), QVariant(tmp.filePath(QStringLiteral("a.srec"))));
    EXPECT_EQ(action.fileWatcher()->files(), QStringList{tmp.filePath(QStringLiteral("a.srec"))});
}

// Checks the class made for each class name, and that parameter type, name and title font reach
// the finished control.
TEST(Factory, MakesTheFileAndActionControls)
{
    QTemporaryDir dir;
    Zr::ZrCredentials credentials(dir.filePath(QStringLiteral("jobs.sqlite")), QStringLiteral("zrjob"), QString(),
                                  QString(), 0, 1);
    QFont title(QStringLiteral("Liberation Sans"), 13);
    // The font is stored before the factory is built; its size of 13 is expected later on the file
    // edit.
    credentials.storeEntry(Zr::ZrCredentials::TitleFont, QVariant(title));
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    Zr::ZrNodeMatrixParameterWidgetFactory factory(credentials, nullptr,
                                                   Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, &source);
    // The factory's result is cast to QWidget so that the unique_ptr deletes it as a widget. Calls
    // that use make(...).get() directly keep the widget only to the end of that statement, so they
    // compare the pointer and don't store it.
    auto make = [&](const QString& type, const QString& cls)
    {
        return std::unique_ptr<QWidget>(dynamic_cast<QWidget*>(factory.createWidget(
            QStringLiteral("Loader"), QStringLiteral("load1"), QStringLiteral("file"), type, cls)));
    };
    auto file = make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixFileNameEdit"));
    auto* fileEdit = dynamic_cast<Zr::ZrNodeMatrixFileNameEdit*>(file.get());
    ASSERT_NE(fileEdit, nullptr);
    EXPECT_NE(fileEdit->pathField()->validator(), nullptr);
    EXPECT_EQ(file->objectName(), QStringLiteral("file"));
    EXPECT_EQ(file->font().pointSize(), 13);
    auto intFile = make(QStringLiteral("int"), QStringLiteral("ZrNodeMatrixFileNameEdit"));
    // The same class gets a validator for the type "string" but none for "int", so the parameter
    // type decides.
    EXPECT_EQ(dynamic_cast<Zr::ZrNodeMatrixFileNameEdit*>(intFile.get())->pathField()->validator(), nullptr);

    EXPECT_NE(dynamic_cast<Zr::ZrNodeMatrixFileNameEditW*>(
                  make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixFileNameEditW")).get()),
              nullptr);
    auto dirW = make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixDirectoryNameEdit"));
    auto* dirEdit = dynamic_cast<Zr::ZrNodeMatrixDirectoryNameEdit*>(dirW.get());
    ASSERT_NE(dirEdit, nullptr);
    EXPECT_NE(dirEdit->pathField()->validator(), nullptr);
    // Only the first word of the class text names the class to make; the words after it don't
    // prevent the match.
    EXPECT_NE(dynamic_cast<Zr::ZrNodeMatrixSequenceEdit*>(
                  make(QStringLiteral("string"), QStringLiteral("ZrNodeMatrixSequenceEdit full sequence")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Zr::ZrNodeMatrixDial*>(make(QString(), QStringLiteral("ZrNodeMatrixDial")).get()), nullptr);
    EXPECT_NE(
        dynamic_cast<Zr::ZrNodeMatrixLutDisplay*>(make(QString(), QStringLiteral("ZrNodeMatrixLutDisplay")).get()),
        nullptr);

    std::unique_ptr<Zr::ZrNodeMatrixNodeActionInterface> send(
        factory.createNodeAction(QStringLiteral("Loader"), QStringLiteral("load1"), QStringLiteral("loadSrec"),
                                 QStringLiteral("string"), QStringLiteral("ZrNodeMatrixSendFileNameAction")));
    auto* sendAction = dynamic_cast<Zr::ZrNodeMatrixSendFileNameAction*>(send.get());
    ASSERT_NE(sendAction, nullptr);
    // The factory supplies the validator, without which the action would reject every preset().
    EXPECT_NE(sendAction->fileField()->validator(), nullptr);
    EXPECT_EQ(sendAction->objectName(), QStringLiteral("loadSrec"));
    std::unique_ptr<Zr::ZrNodeMatrixNodeActionInterface> command(
        factory.createNodeAction(QStringLiteral("Loader"), QStringLiteral("load1"), QStringLiteral("reset"), QString(),
                                 QStringLiteral("ZrNodeMatrixCommandButton")));
    auto* button = dynamic_cast<Zr::ZrNodeMatrixCommandButton*>(command.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentSetting(), QVariant(QString()));
    EXPECT_TRUE(button->text().isEmpty());
}
