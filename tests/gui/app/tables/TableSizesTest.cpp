// A tone-map table is taken when a tone map takes its size, 2 to 65536 entries (it brings them to
// the 4096 of its curve), and refused otherwise with nothing changed, whichever way it comes: Load
// Tone Map File, Load Look File, or its path typed into ToneMapCurve's "lookLut" or dropped onto
// it. A file of millions of values is refused having read only its start. The real main window
// on a profile of its own.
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

    testsupport::ScratchDir dir{"table-sizes"};
};

TEST_F(TableSizesTest, ATableIsTakenWhenAToneMapTakesItsSizeWhicheverWayItComes)
{
    const QString frame = path("frame.dpx");
    viewedpictures::writeGradient(frame, 24, 8);
    EXPECT_TRUE(loadImage(frame).isEmpty());
    ASSERT_EQ(24u * 8u, shownPicture(24 * 8).size());
    const QString inverting = path("inverting.lut");
    testsupport::writeFile(inverting.toStdString(), looktables::toneMapFileText(looktables::invertingTable()));
    ASSERT_TRUE(take(Way::LoadToneMapFile, inverting).isEmpty());

    const char* const one = "luts with 1 values are not supported";
    const char* const over = "luts with 65537 values are not supported";
    std::vector<Case> cases;
    for (Way way : {Way::LoadToneMapFile, Way::Typed, Way::Dropped})
    {
        cases.push_back({way, Form::ValueList, 1, one});
        cases.push_back({way, Form::ValueList, 2, nullptr});
        cases.push_back({way, Form::ValueList, 100, nullptr});
        cases.push_back({way, Form::ValueList, 65536, nullptr});
        cases.push_back({way, Form::ValueList, 65537, over});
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
        const ZRlut<unsigned short> table = fallingTable(c.entries);
        const QString file = path("table" + std::to_string(++number) + (c.form == Form::Look ? ".xml" : ".lut"));
        testsupport::writeFile(file.toStdString(), c.form == Form::ValueList ? looktables::toneMapFileText(table)
                                                   : c.form == Form::Indexed ? indexedText(table)
                                                                             : lookText(table));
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

// A file of tens of millions of values (its end a hole that costs no disk) is refused at once,
// having read only a few megabytes of it, whichever way it comes.
TEST_F(TableSizesTest, AFileOfMillionsOfValuesIsRefusedHavingReadOnlyItsStart)
{
    const std::uintmax_t size = 64ull << 20;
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
        const unsigned long long before = testsupport::bytesReadByThisProcess();
        const QList<windowtest::Box> boxes = take(way, way == Way::LoadLookFile ? look : list);
        const unsigned long long read = testsupport::bytesReadByThisProcess() - before;
        EXPECT_LT(read, size / 4) << "read " << read << " bytes of " << size;
        ASSERT_EQ(1, boxes.size());
        EXPECT_TRUE(boxes[0].detail.contains(QStringLiteral("luts with more than 65536 values are not supported")))
            << boxes[0].detail.toStdString();
        EXPECT_EQ(heldBefore, heldValue(LookLut).toString());
        EXPECT_TRUE(window().lookLut().empty());
    }
}
} // namespace tablesizes
