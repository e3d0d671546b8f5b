// A tone-map table file typed into ToneMapCurve's "lookLut" field is taken as Load Tone Map File
// takes one: read, kept as its copy in the data folder and shown; one that cannot be read is
// refused with the reason, and the field shows the stored value again. Field, engine, row and
// picture agree, also after the window was closed and started again. The real main window on a
// profile of its own and its SQLite file.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrLookNodes.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"
#include "tests/gui/app/support/ProfileAtWork.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>

#include <ostream>

using namespace profiletest;

namespace
{
const PanelField LookLut{"ToneMapCurveV3", "ToneMapCurve", "lookLut"};
const PanelField ToneMapping{"ToneMapCurveV3", "ToneMapCurve", "toneMapping"};

// Half of every value of the inverting table: another curve, another picture.
ZRlut<unsigned short> halvingTable()
{
    ZRlut<unsigned short> table(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        table.setValue(0, i, static_cast<unsigned short>((4095 - i) / 2));
    return table;
}

ZRlut<unsigned short> readTable(const QString& file)
{
    ZRlut<unsigned short> table(0, 0);
    const ErrorValue read = Zr::ZrLookNodes::readLookTable(file, table);
    EXPECT_FALSE(read.isError()) << read.getMsg();
    return table;
}

enum class Path
{
    // A file that holds the halving table.
    Readable,
    // A file that does not exist.
    Missing,
    // The field's text deleted: no table.
    Empty
};

// How the refusal box is answered.
enum class Answer
{
    // At once, before the box has taken the keyboard.
    AtOnce,
    // By a click on its button once it is the active window, as a person answers it: the field
    // has lost the keyboard to the box by then.
    Click,
    // Not at all: SIGTERM ends the program while the box, the active window, is up.
    Sigterm
};

struct Typed
{
    Path path;
    const char* name;
    Answer answer = Answer::AtOnce;
};

void PrintTo(const Typed& typed, std::ostream* out)
{
    *out << typed.name;
}

class TypedTableTest : public ProfileTest, public ::testing::WithParamInterface<Typed>
{
protected:
    QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
    void checkBeforeTheQuit(Path kind, const QString& typed, const QList<windowtest::Box>& boxes,
                            const QString& loadedCopy, const Picture& camera, const Picture& inverted, QString& copy,
                            Picture& expected);

    testsupport::ScratchDir dir{"typed-table"};
};

TEST_P(TypedTableTest, IsTakenAsALoadedTableOrRefusedAndAgreesAfterARestart)
{
    const QString frame = path("frame.dpx");
    viewedpictures::writeGradient(frame, 24, 8);
    const QString inverting = path("inverting.lut");
    testsupport::writeFile(inverting.toStdString(), looktables::toneMapFileText(looktables::invertingTable()));
    EXPECT_TRUE(loadImage(frame).isEmpty());
    const Picture camera = shownPicture(24 * 8);
    ASSERT_EQ(24u * 8u, camera.size());

    // The field shows the copy that Load Tone Map File gives the node.
    {
        windowtest::ModalScript script;
        const ErrorValue loaded = window().loadToneMapFile(inverting);
        ASSERT_FALSE(loaded.isError()) << loaded.getMsg();
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    const QString loadedCopy = heldValue(LookLut).toString();
    ASSERT_EQ(QStringLiteral("ToneMapTables"), QFileInfo(loadedCopy).dir().dirName()) << loadedCopy.toStdString();
    QLineEdit* field = parameterField(LookLut);
    ASSERT_TRUE(field);
    EXPECT_EQ(loadedCopy, field->text());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewedpictures::differingPixels(viewedpictures::viewedPicture(window()), camera) > 0; }, 20000));
    const Picture inverted = viewedpictures::viewedPicture(window());

    const Path kind = GetParam().path;
    const QString typed =
        kind == Path::Readable ? path("halving.lut") : kind == Path::Missing ? path("nosuch_table.xml") : QString();
    if (kind == Path::Readable)
        testsupport::writeFile(typed.toStdString(), looktables::toneMapFileText(halvingTable()));
    const Answer answer = GetParam().answer;
    const int key = window().imagePump()->currentProcessingId();
    QList<windowtest::Box> boxes;
    {
        windowtest::ModalScript script;
        if (answer != Answer::AtOnce)
            script.then(
                [&](QWidget* modal)
                {
                    auto* box = windowtest::expectModal<KivoMessageBox>(modal, "the refusal box");
                    if (!box)
                        return;
                    boxes << windowtest::describe(box);
                    EXPECT_TRUE(windowtest::activateForTyping(*box));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !field->hasFocus(); }, 10000))
                        << "the field keeps the keyboard";
                    if (answer == Answer::Click)
                    {
                        QTest::mouseClick(box->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                        return;
                    }
                    Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible() && !window().isVisible(); }, 10000))
                        << "SIGTERM leaves the window up";
                });
        // The table is read, kept and sent, or the box answered, before Return returns.
        windowtest::typeIntoField(window(), field, typed);
        boxes << script.boxes;
        EXPECT_EQ(0u, script.pending()) << "no box came up";
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }
    QString copy = loadedCopy;
    Picture expected = inverted;
    if (answer == Answer::Sigterm)
    {
        // The quit has stored what the node held while the box was up.
        ASSERT_EQ(1, boxes.size());
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("Nothing was changed."))) << boxes[0].detail.toStdString();
        windowtest::windowHolder().reset();
    }
    else
    {
        checkBeforeTheQuit(kind, typed, boxes, loadedCopy, camera, inverted, copy, expected);
        ASSERT_FALSE(HasFatalFailure());
        quit(Quit::Close);
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::string row = storedRow(key);
    const QRegularExpressionMatch stored = storedParameter(row, LookLut);
    ASSERT_TRUE(stored.hasMatch()) << row;
    EXPECT_EQ(copy.toStdString(), stored.captured(1).toStdString());
    if (!typed.isEmpty())
        EXPECT_EQ(std::string::npos, row.find(typed.toStdString())) << row;
    start();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(copy, heldValue(LookLut).toString());
    field = parameterField(LookLut);
    ASSERT_TRUE(field);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == copy; }, 10000))
        << "the field shows '" << field->text().toStdString() << "'";
    EXPECT_TRUE(loadImage(frame).isEmpty());
    EXPECT_TRUE(showsPicture(expected)) << "the picture is not the one the row gives";
}

// Field, engine, window table and picture after the typed path was taken or refused; the copy
// named and the picture shown from then on.
void TypedTableTest::checkBeforeTheQuit(Path kind, const QString& typed, const QList<windowtest::Box>& boxes,
                                        const QString& loadedCopy, const Picture& camera, const Picture& inverted,
                                        QString& copy, Picture& expected)
{
    // The keyboard comes back to the window, and the field may lose it again (a click elsewhere):
    // what it then finishes is what it shows.
    EXPECT_TRUE(windowtest::activateForTyping(window()));
    window().nodeMatrixEditor()->setFocus();
    QApplication::processEvents();
    QLineEdit* field = parameterField(LookLut);
    ASSERT_TRUE(field);

    if (kind == Path::Readable)
    {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).detail.toStdString();
        copy = heldValue(LookLut).toString();
        EXPECT_EQ(QStringLiteral("ToneMapTables"), QFileInfo(copy).dir().dirName()) << copy.toStdString();
        EXPECT_NE(loadedCopy, copy);
        EXPECT_TRUE(looktables::sameTable(halvingTable(), readTable(copy)));
        EXPECT_TRUE(looktables::sameTable(halvingTable(), window().lookLut()));
        EXPECT_EQ(QStringLiteral("Look"), heldValue(ToneMapping).toString());
        ASSERT_TRUE(QTest::qWaitFor(
            [&]
            {
                const Picture shown = viewedpictures::viewedPicture(window());
                return shown.size() == camera.size() && viewedpictures::differingPixels(shown, inverted) > 0 &&
                       viewedpictures::differingPixels(shown, camera) > 0;
            },
            20000))
            << "the picture does not show the typed table";
        expected = viewedpictures::viewedPicture(window());
    }
    else if (kind == Path::Empty)
    {
        // No table: the camera's curve, as after a look without one; no row says "Look" then.
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).detail.toStdString();
        copy = QString();
        EXPECT_EQ(QString(), heldValue(LookLut).toString());
        EXPECT_EQ(QStringLiteral("Camera"), heldValue(ToneMapping).toString());
        EXPECT_TRUE(window().lookLut().empty());
        EXPECT_TRUE(showsPicture(camera));
        expected = camera;
    }
    else
    {
        ASSERT_EQ(1, boxes.size());
        EXPECT_EQ(QStringLiteral("Kivo Tint Werk"), boxes[0].title);
        EXPECT_TRUE(boxes[0].detail.contains(typed)) << boxes[0].detail.toStdString();
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("Nothing was changed."))) << boxes[0].detail.toStdString();
        EXPECT_EQ(loadedCopy, heldValue(LookLut).toString());
        EXPECT_TRUE(looktables::sameTable(looktables::invertingTable(), window().lookLut()));
        EXPECT_TRUE(showsPicture(inverted));
    }
    EXPECT_EQ(copy, field->text());
}

INSTANTIATE_TEST_SUITE_P(Paths, TypedTableTest,
                         ::testing::Values(Typed{Path::Readable, "Readable"}, Typed{Path::Missing, "Missing"},
                                           Typed{Path::Missing, "MissingAnsweredByAClick", Answer::Click},
                                           Typed{Path::Missing, "MissingWithSigtermWhileTheBoxIsUp", Answer::Sigterm},
                                           Typed{Path::Empty, "Empty"}),
                         [](const ::testing::TestParamInfo<Typed>& info) { return std::string(info.param.name); });
} // namespace
