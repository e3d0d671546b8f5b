/*
 * Checks the table files that the V3 node bases write through their static tableLuts functions.
 * Each test writes into its own scratch directory, compares the file names found there with the
 * expected ones, and reads files back to compare them entry for entry with the reference formulas.
 * The three exposure-index families share checkFamily; the gamma family is tested directly because
 * it writes one file per colour space. The last test covers writes that fail.
 */
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"
#include "tests/plugins/sensorcurves/support/ReferenceCurves.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

typedef ZRlut<unsigned short> Lut16;

namespace
{
// Returns bare names in sorted order without descending into subdirectories. A directory counts as
// an entry too, which the failed-write test relies on.
std::set<std::string> filesIn(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<uint16_t> readBack(const std::string& path)
{
    Lut16 lut(0, 0);
    ErrorValue err = lut.readFileAndAdjust(path, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    // EXPECT is used because ASSERT cannot return from a function with a result. A failed read is
    // therefore recorded and the comparison in the caller still runs.
    EXPECT_FALSE(err.isError()) << path << ": " << err.getMsg();
    EXPECT_EQ(lut.getNoOfChan(), 1u) << path;
    return reference::entries(lut);
}

std::string asaName(const char* family, int asa)
{
    char name[64];
    // Zero padding to four digits (50 becomes 0050) makes the alphabetical order of the names the
    // numeric order of the speeds.
    std::snprintf(name, sizeof(name), "%s_%04d_asa.lut", family, asa);
    return name;
}

// Writes a family's 631 exposure-index files and reads every one back against the reference.
void checkFamily(const char* family, const std::function<ErrorValue(const std::string&)>& tableLuts,
                 const std::function<std::vector<uint16_t>(int)>& table)
{
    testsupport::ScratchDir dir("sensorcurves-tables");
    // The slash belongs to the prefix, since tableLuts puts its argument straight in front of the
    // file name.
    ErrorValue err = tableLuts(dir.path() + "/");
    ASSERT_FALSE(err.isError()) << err.getMsg();
    std::set<std::string> expectedNames;
    for (int asa = 50; asa <= 3200; asa += 5)
        expectedNames.insert(asaName(family, asa));
    // (3200 - 50) / 5 + 1 = 631; a smaller set would mean that two speeds share a name.
    ASSERT_EQ(expectedNames.size(), 631u);
    ASSERT_EQ(filesIn(dir.path()), expectedNames);
    EXPECT_EQ(*expectedNames.begin(), asaName(family, 50));
    for (int asa = 50; asa <= 3200; asa += 5)
    {
        const std::vector<uint16_t> back = readBack(dir.file(asaName(family, asa)));
        // Stops at the first speed that differs, so a broken formula does not print hundreds of
        // whole tables.
        ASSERT_EQ(back, table(asa)) << asa;
    }
}
} // namespace

TEST(TableLuts, Vexilv3WritesEveryExposureIndex)
{
    checkFamily("Vexilv3", &Vexilv3NodeBase::tableLuts,
                [](int asa) { return reference::vexilv3Table(reference::norva, asa, 65535); });
}

TEST(TableLuts, ToneMapCurveV3WritesEveryExposureIndex)
{
    // Knee 1.0, shoulder 2.0 and no look: the null pointer makes the reference use the camera tone
    // curve.
    checkFamily("ToneMapCurveV3", &ToneMapCurveV3NodeBase::tableLuts,
                [](int asa)
                { return reference::toneMapV3Tables(1.0, 2.0, asa, reference::norva, 65535, nullptr).lut; });
}

TEST(TableLuts, Camera2VideoCurveV3WritesEveryExposureIndex)
{
    checkFamily("Camera2VideoCurveV3", &Camera2VideoCurveV3NodeBase::tableLuts,
                [](int asa) { return reference::camera2VideoTable(reference::norva, asa, 1.0, 2.0); });
}

TEST(TableLuts, GammaCurveV3WritesTwoColourSpaces)
{
    testsupport::ScratchDir dir("sensorcurves-tables");
    ASSERT_FALSE(GammaCurveV3NodeBase::tableLuts(dir.path() + "/").isError());
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"GammaCurveV3_ITU709.lut", "GammaCurveV3_P3.lut"}));
    // The two files differ only in the power and offset given to the same curve.
    EXPECT_EQ(readBack(dir.file("GammaCurveV3_ITU709.lut")), reference::gammaTable(2.725, 0.097, 65535));
    EXPECT_EQ(readBack(dir.file("GammaCurveV3_P3.lut")), reference::gammaTable(3.0, 0.112, 65535));
}

TEST(TableLuts, PrefixIsPutInFrontUnchanged)
{
    testsupport::ScratchDir dir("sensorcurves-tables");
    ASSERT_FALSE(GammaCurveV3NodeBase::tableLuts(dir.path() + "/run1_").isError());
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"run1_GammaCurveV3_ITU709.lut", "run1_GammaCurveV3_P3.lut"}));
    // A "%" in the prefix is text, not a format.
    ASSERT_FALSE(GammaCurveV3NodeBase::tableLuts(dir.path() + "/%s%d_").isError());
    // Only this name is looked up, because the files of the first prefix are still in the
    // directory.
    EXPECT_EQ(filesIn(dir.path()).count("%s%d_GammaCurveV3_P3.lut"), 1u);
}

TEST(TableLuts, AFailedWriteStopsTheFamilyAndKeepsEarlierFiles)
{
    testsupport::ScratchDir dir("sensorcurves-tables");
    // A directory standing at the sixth name makes that write fail.
    std::filesystem::create_directory(dir.file(asaName("Vexilv3", 75)));
    // Speeds are written in ascending order: 50, 55, 60, 65 and 70 succeed before 75 hits the
    // directory.
    ErrorValue err = Vexilv3NodeBase::tableLuts(dir.path() + "/");
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "failed to write lut file '" + dir.file(asaName("Vexilv3", 75)) + "'");
    // Five written files plus the blocking directory make six, so nothing after the failure was
    // created.
    EXPECT_EQ(filesIn(dir.path()).size(), 6u);
    EXPECT_EQ(readBack(dir.file(asaName("Vexilv3", 70))), reference::vexilv3Table(reference::norva, 70, 65535));

    // The parent directory does not exist, so the first file of the family already fails and its
    // name appears in the message.
    err = Camera2VideoCurveV3NodeBase::tableLuts(dir.file("missing/"));
    EXPECT_EQ(err.getMsg(), "failed to write lut file '" + dir.file("missing/Camera2VideoCurveV3_0050_asa.lut") + "'");
    err = GammaCurveV3NodeBase::tableLuts(dir.file("missing/"));
    EXPECT_EQ(err.getMsg(), "failed to write lut file '" + dir.file("missing/GammaCurveV3_ITU709.lut") + "'");
}
