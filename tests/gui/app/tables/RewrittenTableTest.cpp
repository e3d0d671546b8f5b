// The window's copy of a tone-map table in the data folder that was damaged is written again when
// the table is loaded, and the picture shows the table loaded at once, in the same session. The
// real main window on a profile of its own, quit and started again on it.
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"
#include "tests/gui/app/support/ProfileAtWork.h"

#include <QFile>
#include <QFileInfo>

APP_TEST_ENVIRONMENT();

using namespace profiletest;

namespace
{
// The table file the tone-map node reads, as the engine holds it.
QString tableFileRead()
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("ToneMapCurveV3"), QStringLiteral("ToneMapCurve"), QStringLiteral("lookLut"))
        .toString();
}

// The same values as the inverting table in the other order: its copy has as many bytes.
ZRlut<unsigned short> risingTable()
{
    ZRlut<unsigned short> table(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        table.setValue(0, i, static_cast<unsigned short>(i));
    return table;
}

void loadToneMap(const QString& file)
{
    windowtest::ModalScript script;
    const ErrorValue loaded = window().loadToneMapFile(file);
    EXPECT_FALSE(loaded.isError()) << loaded.getMsg();
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
}

class RewrittenTable : public ProfileTest
{
protected:
    testsupport::ScratchDir dir{"rewritten-table"};
};

// A session keeps the inverting table's copy; before the next one the copy is damaged (another
// table of the same size written over it), so that session reads that one. Loading the inverting
// table again writes the copy again and shows its picture.
TEST_F(RewrittenTable, ShowsTheLoadedTableInTheSameSession)
{
    const QString frame = QString::fromStdString(dir.file("frame.dpx"));
    viewedpictures::writeGradient(frame, 24, 8);
    const QString toneMap = QString::fromStdString(dir.file("inverting.lut"));
    testsupport::writeFile(toneMap.toStdString(), looktables::toneMapFileText(looktables::invertingTable()));

    EXPECT_TRUE(loadImage(frame).isEmpty());
    const Picture camera = shownPicture(24 * 8);
    ASSERT_EQ(24u * 8u, camera.size());
    loadToneMap(toneMap);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewedpictures::differingPixels(viewedpictures::viewedPicture(window()), camera) > 0; }, 20000));
    const Picture inverted = viewedpictures::viewedPicture(window());
    const QString copy = tableFileRead();
    ASSERT_TRUE(QFileInfo(copy).isFile()) << copy.toStdString();
    ASSERT_FALSE(HasFailure());

    quit(Quit::Close);
    ASSERT_FALSE(HasFatalFailure());
    NorvaLookFile damage;
    ZRlut<unsigned short> rising = risingTable();
    ASSERT_FALSE(damage.setLookZrLut(rising).isError());
    const std::string damaged = damage.createXmlStringFromData();
    ASSERT_EQ(static_cast<size_t>(QFileInfo(copy).size()), damaged.size());
    testsupport::writeFile(copy.toStdString(), damaged);
    start();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(loadImage(frame).isEmpty());
    ASSERT_EQ(copy, tableFileRead());
    ASSERT_TRUE(QTest::qWaitFor(
        [&]
        {
            const Picture shown = viewedpictures::viewedPicture(window());
            return shown.size() == camera.size() && viewedpictures::differingPixels(shown, inverted) > 0;
        },
        20000))
        << "the damaged copy is not what the picture shows";

    loadToneMap(toneMap);
    EXPECT_EQ(copy, tableFileRead());
    EXPECT_TRUE(showsPicture(inverted)) << "the picture stays the damaged copy's";
    ZRlut<unsigned short> kept(0, 0);
    ASSERT_FALSE(kept.readFileAndAdjust(copy.toStdString(), ZRlut<unsigned short>::LUT_AUTO,
                                        ZRlut<unsigned short>::LUT_FROM_DISK)
                     .isError());
    EXPECT_TRUE(looktables::sameTable(looktables::invertingTable(), kept));
}
} // namespace
