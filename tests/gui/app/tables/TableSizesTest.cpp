// A tone-map table is taken when a tone map takes its size, 2 to 65536 entries (it brings them to
// the 4096 of its curve), and refused otherwise with nothing changed, whichever way it comes: Load
// Tone Map File, Load Look File, or its path typed into ToneMapCurve's "lookLut" or dropped onto
// it. A list of values gives the 4096 values of the curve, or as many as it holds when fewer, and
// ends at its last value: a remark after it changes nothing, while a list broken midway is refused. A file of millions of values is refused having read only its start,
// and a huge file of few words by its size, unread. The real main window on a profile of its own.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/LookTableSize.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"
#include "tests/gui/app/support/ProfileAtWork.h"
#include "tests/support/TextDrop.h"

#include <QFileInfo>

#include <filesystem>
#include <string>
#include <vector>

using namespace profiletest;

namespace tablesizes
{
const PanelField LookLut{"ToneMapCurveV3", "ToneMapCurve", "lookLut"};
const PanelField ToneMapping{"ToneMapCurveV3", "ToneMapCurve", "toneMapping"};

enum class Way
{
    LoadToneMapFile,
    LoadLookFile,
    Typed,
    Dropped
};

const char* wayName(Way way)
{
    switch (way)
    {
        case Way::LoadToneMapFile:
            return "Load Tone Map File";
        case Way::LoadLookFile:
            return "Load Look File";
        case Way::Typed:
            return "typed";
        case Way::Dropped:
            return "dropped";
    }
    return "";
}

enum class Form
{
    // One value a line, as Load Tone Map File reads them.
    ValueList,
    // "index value" lines.
    Indexed,
    // A camera look file.
    Look
};

struct Case
{
    Way way;
    Form form;
    unsigned long entries;
    // Null: taken; otherwise what the box's details say.
    const char* refusal;
};

// Values from 0 to entries - 1 downward: the table's own codes, as a tone map reads them.
ZRlut<unsigned short> fallingTable(unsigned long entries)
{
    ZRlut<unsigned short> table(1, entries);
    for (unsigned long i = 0; i < entries; ++i)
        table.setValue(0, i, static_cast<unsigned short>((entries - 1 - i) % 65536));
    return table;
}

ZRlut<unsigned short> firstEntries(const ZRlut<unsigned short>& table, unsigned long entries)
{
    ZRlut<unsigned short> first(1, entries);
    for (unsigned long i = 0; i < entries; ++i)
        first.setValue(0, i, table.getValue(0, i));
    return first;
}

std::string indexedText(const ZRlut<unsigned short>& table)
{
    std::string text;
    for (unsigned long i = 0; i < table.getDepth(); ++i)
        text += std::to_string(i) + " " + std::to_string(table.getValue(0, i)) + "\n";
    return text;
}

std::string lookText(ZRlut<unsigned short> table)
{
    NorvaLookFile look;
    EXPECT_FALSE(look.setLookZrLut(table).isError());
    return look.createXmlStringFromData();
}

class TableSizesTest : public ProfileTest
{
protected:
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    // Takes the file the way the case says; the boxes shown.
    QList<windowtest::Box> take(Way way, const QString& file)
    {
        windowtest::ModalScript script;
        QLineEdit* field = parameterField(LookLut);
        EXPECT_TRUE(field);
        if (way == Way::LoadToneMapFile)
            window().loadToneMapFile(file);
        else if (way == Way::LoadLookFile)
            window().loadLookFile(file);
        else if (way == Way::Typed && field)
            windowtest::typeIntoField(window(), field, file);
        else if (field)
            testsupport::dropText(field, file);
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
        return script.boxes;
    }

    // Takes the file as take() does; what the process read meanwhile, in bytes.
    QList<windowtest::Box> takeReading(Way way, const QString& file, unsigned long long& read)
    {
        const unsigned long long before = testsupport::bytesReadByThisProcess();
        QList<windowtest::Box> boxes = take(way, file);
        read = testsupport::bytesReadByThisProcess() - before;
        return boxes;
    }

    // A frame in the viewer.
    void showFrame()
    {
        const QString frame = path("frame.dpx");
        viewedpictures::writeGradient(frame, 24, 8);
        EXPECT_TRUE(loadImage(frame).isEmpty());
        ASSERT_EQ(24u * 8u, shownPicture(24 * 8).size());
    }

    // The inverting table taken by Load Tone Map File: the table a case changes or leaves.
    void takeInvertingTable()
    {
        const QString inverting = path("inverting.lut");
        testsupport::writeFile(inverting.toStdString(), looktables::toneMapFileText(looktables::invertingTable()));
        ASSERT_TRUE(take(Way::LoadToneMapFile, inverting).isEmpty());
    }

    testsupport::ScratchDir dir{"table-sizes"};
};

TEST_F(TableSizesTest, ATableIsTakenWhenAToneMapTakesItsSizeWhicheverWayItComes)
{
    ASSERT_NO_FATAL_FAILURE(showFrame());
    ASSERT_NO_FATAL_FAILURE(takeInvertingTable());

    const char* const one = "luts with 1 values are not supported";
    const char* const over = "luts with 65537 values are not supported";
    std::vector<Case> cases;
    for (Way way : {Way::LoadToneMapFile, Way::Typed, Way::Dropped})
    {
        cases.push_back({way, Form::ValueList, 1, one});
        cases.push_back({way, Form::ValueList, 2, nullptr});
        cases.push_back({way, Form::ValueList, 100, nullptr});
        // Of a longer list, the first 4096 values: what follows them is ignored.
        cases.push_back({way, Form::ValueList, 65536, nullptr});
        cases.push_back({way, Form::ValueList, 65537, nullptr});
    }
    for (unsigned long entries : {1ul, 100ul, 65537ul})
        cases.push_back({Way::LoadToneMapFile, Form::Indexed, entries,
                         entries == 1      ? one
                         : entries > 65536 ? over
                                           : nullptr});
    for (unsigned long entries : {1ul, 2ul, 100ul, 65536ul, 65537ul})
        cases.push_back({Way::LoadLookFile, Form::Look, entries,
                         entries == 1      ? one
                         : entries > 65536 ? over
                                           : nullptr});

    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(wayName(c.way)) + ", " + std::to_string(c.entries) + " entries" +
                     (c.form == Form::Indexed ? ", indexed"
                      : c.form == Form::Look  ? ", look file"
                                              : ""));
        const ZRlut<unsigned short> written = fallingTable(c.entries);
        const QString file = path("table" + std::to_string(++number) + (c.form == Form::Look ? ".xml" : ".lut"));
        testsupport::writeFile(file.toStdString(), c.form == Form::ValueList ? looktables::toneMapFileText(written)
                                                   : c.form == Form::Indexed ? indexedText(written)
                                                                             : lookText(written));
        const ZRlut<unsigned short> table =
            c.form == Form::ValueList && c.entries > 4096 ? firstEntries(written, 4096) : written;
        const QString heldBefore = heldValue(LookLut).toString();
        const ZRlut<unsigned short> windowBefore(window().lookLut());

        const QList<windowtest::Box> boxes = take(c.way, file);
        const QString held = heldValue(LookLut).toString();
        QLineEdit* field = parameterField(LookLut);
        ASSERT_TRUE(field);
        EXPECT_EQ(held, field->text());
        if (c.refusal)
        {
            ASSERT_EQ(1, boxes.size());
            EXPECT_TRUE(boxes[0].detail.contains(QString::fromLatin1(c.refusal))) << boxes[0].detail.toStdString();
            EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("Nothing was changed.")) ||
                        c.way == Way::LoadToneMapFile)
                << boxes[0].detail.toStdString();
            EXPECT_EQ(heldBefore, held);
            EXPECT_TRUE(looktables::sameTable(windowBefore, window().lookLut()));
            continue;
        }
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).detail.toStdString();
        EXPECT_EQ(QStringLiteral("ToneMapTables"), QFileInfo(held).dir().dirName()) << held.toStdString();
        ZRlut<unsigned short> kept(0, 0);
        EXPECT_FALSE(Zr::ZrLookNodes::readLookTable(held, kept).isError());
        EXPECT_TRUE(looktables::sameTable(table, kept));
        EXPECT_TRUE(looktables::sameTable(table, window().lookLut()));
        EXPECT_EQ(QStringLiteral("Look"), heldValue(ToneMapping).toString());
        // The tone map takes it: the viewer shows the picture, not why it cannot.
        EXPECT_EQ(24u * 8u, shownPicture(24 * 8).size());
    }
}

// A file of millions of values (its end a hole that costs no disk), as large as a file may be
// before its size alone refuses it, is refused at once, having read only a few megabytes of it,
// whichever way it comes.
TEST_F(TableSizesTest, AFileOfMillionsOfValuesIsRefusedHavingReadOnlyItsStart)
{
    const std::uintmax_t size = LookTableSize::mostBytes;
    std::string values;
    for (unsigned long long i = 0; i <= LookTableSize::mostWords; ++i)
        values += std::to_string(i % 4096) + "\n";
    const QString list = path("millions.lut");
    testsupport::writeFile(list.toStdString(), values);
    std::filesystem::resize_file(list.toStdString(), size);
    const QString look = path("millions.xml");
    testsupport::writeFile(look.toStdString(), "<tolvex>\n\t<ToneMapLut rows=\"16777216\" cols=\"1\">\n" + values);
    std::filesystem::resize_file(look.toStdString(), size);
    const QString heldBefore = heldValue(LookLut).toString();

    for (Way way : {Way::LoadToneMapFile, Way::LoadLookFile, Way::Typed, Way::Dropped})
    {
        SCOPED_TRACE(wayName(way));
        unsigned long long read = 0;
        const QList<windowtest::Box> boxes = takeReading(way, way == Way::LoadLookFile ? look : list, read);
        EXPECT_LT(read, size / 4) << "read " << read << " bytes of " << size;
        ASSERT_EQ(1, boxes.size());
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("luts with more than 65536 values are not supported")))
            << boxes[0].detail.toStdString();
        EXPECT_EQ(heldBefore, heldValue(LookLut).toString());
        EXPECT_TRUE(window().lookLut().empty());
    }
}
// Half the codes of a table falling from n - 1: another curve, another picture.
ZRlut<unsigned short> halfFallingTable(unsigned long entries)
{
    ZRlut<unsigned short> table(1, entries);
    for (unsigned long i = 0; i < entries; ++i)
        table.setValue(0, i, static_cast<unsigned short>((entries - 1 - i) / 2));
    return table;
}

struct Remark
{
    Way way;
    unsigned long entries;
    const char* after;
};

// What follows the last value of a list is no value, whatever it says: the table and the picture
// are those of the list without it. Each case first shows the other table, so that the picture
// seen is the one the case gives.
TEST_F(TableSizesTest, ARemarkAfterTheLastValueGivesTheTableAndPictureOfTheListWithoutIt)
{
    const QString frame = path("frame.dpx");
    viewedpictures::writeGradient(frame, 24, 8);
    EXPECT_TRUE(loadImage(frame).isEmpty());
    const Picture camera = shownPicture(24 * 8);
    ASSERT_EQ(24u * 8u, camera.size());

    struct Plain
    {
        ZRlut<unsigned short> table;
        QString file;
        Picture picture;
    };
    Plain plain[2] = {{looktables::invertingTable(), path("plain4096.lut"), {}},
                      {halfFallingTable(100), path("plain100.lut"), {}}};
    const Picture* before = &camera;
    for (Plain& p : plain)
    {
        testsupport::writeFile(p.file.toStdString(), looktables::toneMapFileText(p.table));
        ASSERT_TRUE(take(Way::LoadToneMapFile, p.file).isEmpty());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return viewedpictures::differingPixels(viewedpictures::viewedPicture(window()), *before) > 0; },
            20000));
        p.picture = viewedpictures::viewedPicture(window());
        before = &p.picture;
    }

    const Remark cases[] = {
        {Way::LoadToneMapFile, 4096, "# end of table\n"},
        {Way::LoadToneMapFile, 4096, "end"},
        {Way::Typed, 4096, "# end of table\n"},
        {Way::Dropped, 4096, "end of table 12abc 7\n"},
        {Way::Typed, 100, "# end of table\n"},
        {Way::LoadToneMapFile, 100, "# 100 values, falling to half\n"},
        {Way::Dropped, 100, "end of table\n"},
    };
    int number = 0;
    for (const Remark& c : cases)
    {
        SCOPED_TRACE(std::string(wayName(c.way)) + ", " + std::to_string(c.entries) + " values, then \"" + c.after +
                     "\"");
        const Plain& same = plain[c.entries == 4096 ? 0 : 1];
        const Plain& other = plain[c.entries == 4096 ? 1 : 0];
        ASSERT_TRUE(take(Way::LoadToneMapFile, other.file).isEmpty());
        ASSERT_TRUE(showsPicture(other.picture));

        const QString file = path("remark" + std::to_string(++number) + ".lut");
        testsupport::writeFile(file.toStdString(), looktables::toneMapFileText(same.table) + c.after);
        const QList<windowtest::Box> boxes = take(c.way, file);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).detail.toStdString();
        EXPECT_TRUE(looktables::sameTable(same.table, window().lookLut()));
        ZRlut<unsigned short> kept(0, 0);
        EXPECT_FALSE(Zr::ZrLookNodes::readLookTable(heldValue(LookLut).toString(), kept).isError());
        EXPECT_TRUE(looktables::sameTable(same.table, kept));
        EXPECT_TRUE(showsPicture(same.picture)) << "not the picture of the list without the remark";
    }
}

struct Broken
{
    Way way;
    // The list of values...
    unsigned long entries;
    // ... whose word at this index is no value, or is a remark line with values after it.
    unsigned long at;
    const char* word;
};

// A list that breaks off before its last value, or before the 4096 values of the curve, is refused
// with the index of the value that is none, never taken as the shorter table before it; nothing
// changes.
TEST_F(TableSizesTest, AListBrokenMidwayIsRefusedWithNothingChanged)
{
    ASSERT_NO_FATAL_FAILURE(showFrame());
    ASSERT_NO_FATAL_FAILURE(takeInvertingTable());

    const Broken cases[] = {
        {Way::LoadToneMapFile, 4096, 2000, "x"},
        {Way::Typed, 4096, 2000, "x"},
        {Way::Dropped, 4096, 2000, "x"},
        {Way::LoadToneMapFile, 100, 50, "# the second half"},
        {Way::Typed, 100, 50, "4.5"},
        {Way::LoadToneMapFile, 5000, 3000, "70000"},
        {Way::Typed, 5000, 3000, "end"},
    };
    int number = 0;
    for (const Broken& c : cases)
    {
        SCOPED_TRACE(std::string(wayName(c.way)) + ", " + std::to_string(c.entries) + " values, \"" + c.word +
                     "\" at " + std::to_string(c.at));
        const ZRlut<unsigned short> table = fallingTable(c.entries);
        std::string text;
        for (unsigned long i = 0; i < c.entries; ++i)
            text += (i == c.at ? std::string(c.word) : std::to_string(table.getValue(0, i))) + "\n";
        const QString file = path("broken" + std::to_string(++number) + ".lut");
        testsupport::writeFile(file.toStdString(), text);
        const QString heldBefore = heldValue(LookLut).toString();
        const ZRlut<unsigned short> windowBefore(window().lookLut());

        const QList<windowtest::Box> boxes = take(c.way, file);
        ASSERT_EQ(1, boxes.size());
        // "4.5" is read as 4, and the value after it is the one that is none.
        const unsigned long index = std::string(c.word) == "4.5" ? c.at + 1 : c.at;
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("failed to read lut file '%1'\n  - invalid value for color 0 , index %2")
                                                 .arg(file)
                                                 .arg(index)))
            << boxes[0].detail.toStdString();
        EXPECT_EQ(heldBefore, heldValue(LookLut).toString());
        EXPECT_TRUE(looktables::sameTable(windowBefore, window().lookLut()));
    }
}

// A file of gigabytes that holds a few values and then zero bytes (a hole that costs no disk) is
// refused by its size before anything reads it, whichever way it comes, and nothing changes.
TEST_F(TableSizesTest, AHugeFileOfFewWordsIsRefusedByItsSizeUnread)
{
    const std::uintmax_t size = 2ull << 30;
    const QString list = path("zeros.lut");
    testsupport::writeFile(list.toStdString(), "1 2 3\n");
    std::filesystem::resize_file(list.toStdString(), size);
    const QString look = path("zeros.xml");
    testsupport::writeFile(look.toStdString(), "<tolvex>\n\t<ToneMapLut rows=\"3\" cols=\"1\">\n1 2 3\n");
    std::filesystem::resize_file(look.toStdString(), size);
    ASSERT_NO_FATAL_FAILURE(takeInvertingTable());
    const QString heldBefore = heldValue(LookLut).toString();

    for (Way way : {Way::LoadToneMapFile, Way::LoadLookFile, Way::Typed, Way::Dropped})
    {
        SCOPED_TRACE(wayName(way));
        unsigned long long read = 0;
        const QList<windowtest::Box> boxes = takeReading(way, way == Way::LoadLookFile ? look : list, read);
        // What the window reads beside it (its X connection) is a few kilobytes.
        EXPECT_LT(read, 1ull << 20) << "read " << read << " bytes of " << size;
        ASSERT_EQ(1, boxes.size());
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("luts with more than 65536 values are not supported (the "
                                                            "file holds more than 21233664 bytes)")))
            << boxes[0].detail.toStdString();
        EXPECT_EQ(heldBefore, heldValue(LookLut).toString());
        EXPECT_TRUE(looktables::sameTable(looktables::invertingTable(), window().lookLut()));
    }
}
} // namespace tablesizes
