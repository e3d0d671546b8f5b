/*
 * Checks ImageMetaData, the record of names, time code, frame rate, keycode and sequence position
 * that goes with an image. Most tests fill a record through its setters or constructors and then
 * look at it through the getters, asText or the comparison operators. Two groups of state behave
 * differently: resetAll clears the descriptive fields but keeps the four strings that say who
 * created the record. Those strings still count when records are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FileIo/ImageMetaData.h"

namespace
{
TEST(ImageMetaData, DefaultRecordAndItsText)
{
    ImageMetaData m;
    // The whole text is compared, so labels, their order and the number formats are all fixed
    // here. The keycode part is taken from a default keycode instead of being spelled out. The
    // type line shows that ID_UNKNOWN prints as 255.
    const std::string expected = "Project name = \n"
                                 "Reel name = \n"
                                 "Scene name = \n"
                                 "Take name = \n"
                                 "Job name = \n"
                                 "Creator name = \n"
                                 "File name = \n"
                                 "Outfile name = \n"
                                 "Error info = \n"
                                 "Time Code = --:--:--.--\n"
                                 "Frame rate = 0.000\n"
                                 "Time Code BCD = 0\n"
                                 "User bits = 0\n"
                                 "Keykode = " +
                                 keycode().asText() +
                                 "\n"
                                 "Keykode Type = 255\n"
                                 "Keykode Format = 0\n"
                                 "Keykode Status = 0\n"
                                 "Pos in sequence = 0/0\n";
    EXPECT_EQ(m.asText(), expected);
    EXPECT_EQ(m.getKeycodeType(), keycode::ID_UNKNOWN);
    EXPECT_EQ(m.getTimeCode().getFrameRate(), TimeCode::FR_NONE);
    EXPECT_FALSE(m.getTimeCode().isValid());
}

TEST(ImageMetaData, ResetRecordHasNoTimeCode)
{
    // every way to a record without a read time code shows the invalid one
    ImageMetaData reset("type", "name", "port", "root");
    // A valid time code is set and seen in the text first, so that resetAll has something to
    // clear.
    reset.setTimeCode(TimeCode(1, 2, 3, 4, TimeCode::FR_25));
    EXPECT_NE(reset.asText().find("Time Code = 01:02:03.04\n"), std::string::npos);
    reset.resetAll();
    const ImageMetaData fresh;
    const ImageMetaData copied(fresh);
    const ImageMetaData named("type", "name", "port", "root");
    // The cast is needed because the elements of the braced list must share one type, and &reset
    // alone is a pointer to non-const.
    for (const ImageMetaData* m : {static_cast<const ImageMetaData*>(&reset), &fresh, &copied, &named})
    {
        EXPECT_FALSE(m->getTimeCode().isValid());
        EXPECT_NE(m->asText().find("Time Code = --:--:--.--\n"), std::string::npos) << m->asText();
    }
    EXPECT_TRUE(fresh == copied);
    // After the reset the record equals one freshly built from the same four strings, so no other
    // compared field may keep an old value.
    EXPECT_TRUE(reset == named);
}

TEST(ImageMetaData, TextOfSetFields)
{
    ImageMetaData m;
    m.setProjectName("P");
    m.setCreator("C");
    m.setFrameRate(23.976f);
    // The value prints as one plain decimal number: 1 * 16777216 + 2 * 65536 + 3 * 256 + 4 =
    // 16909060.
    m.setTimeCodeBCD(0x01020304u);
    // This is above 2147483647, so printing it through a signed 32-bit type would give a negative
    // number.
    m.setUserBits(4000000000u);
    m.setSequenceInfo(3, 10);
    // The type is signed: -2 must appear as -2 and not as a large unsigned value.
    m.setKeycode(keycode(), -2, ImageMetaData::KeycodeStatusValid);
    m.setKeycodeFormat(ImageMetaData::KeycodeFormatFrames);
    const std::string t = m.asText();
    EXPECT_NE(t.find("Project name = P\n"), std::string::npos);
    EXPECT_NE(t.find("Creator name = C\n"), std::string::npos);
    EXPECT_NE(t.find("Frame rate = 23.976\n"), std::string::npos);
    EXPECT_NE(t.find("Time Code BCD = 16909060\n"), std::string::npos);
    EXPECT_NE(t.find("User bits = 4000000000\n"), std::string::npos);
    EXPECT_NE(t.find("Keykode Type = -2\n"), std::string::npos);
    EXPECT_NE(t.find("Keykode Format = 1\n"), std::string::npos);
    EXPECT_NE(t.find("Keykode Status = 1\n"), std::string::npos);
    EXPECT_NE(t.find("Pos in sequence = 3/10\n"), std::string::npos);
}

TEST(ImageMetaData, CreatedByStringsSurviveReset)
{
    ImageMetaData m("ReaderNode", "in1", "out", "seqA");
    m.setProjectName("x");
    m.setSequenceInfo(1, 2);
    m.resetAll();
    std::string a, b, c, d;
    // The strings come back in the order in which the constructor took them.
    m.createdBy(a, b, c, d);
    EXPECT_EQ(a, "ReaderNode");
    EXPECT_EQ(b, "in1");
    EXPECT_EQ(c, "out");
    EXPECT_EQ(d, "seqA");
    EXPECT_EQ(m.getProjectName(), "");
    EXPECT_EQ(m.getPosInSequence(), 0);
    // The fourth creator string is not part of the printed text, although createdBy returns it.
    EXPECT_EQ(m.asText().find("seqA"), std::string::npos);
}

TEST(ImageMetaData, FifteenArgumentConstructor)
{
    // Nearly every argument has a value of its own, so two swapped parameters of the same type
    // would show up in the getters.
    const TimeCode tc(1, 2, 3, 4, TimeCode::FR_25);
    ImageMetaData m("f.dpx", "proj", "reel", "scene", "take", "job", "cam", tc, 25.0f, 0x01020304u, 7, keycode(), 4,
                    ImageMetaData::KeycodeFormatFramesAsPerfs, ImageMetaData::KeycodeStatusInvalid);
    EXPECT_EQ(m.getFileName(), "f.dpx");
    EXPECT_EQ(m.getReelName(), "reel");
    EXPECT_EQ(m.getSceneName(), "scene");
    EXPECT_EQ(m.getTakeName(), "take");
    EXPECT_EQ(m.getJobName(), "job");
    EXPECT_EQ(m.getCreator(), "cam");
    EXPECT_TRUE(m.getTimeCode() == tc);
    EXPECT_EQ(m.getUserBits(), 7u);
    EXPECT_EQ(m.getKeycodeType(), 4);
    EXPECT_EQ(m.getKeycodeFormat(), ImageMetaData::KeycodeFormatFramesAsPerfs);
    EXPECT_EQ(m.getKeycodeStatus(), ImageMetaData::KeycodeStatusInvalid);
    // The constructor takes no output name and no sequence position, so these stay at their
    // defaults. The first argument must not end up in the output name.
    EXPECT_EQ(m.getOutFileName(), "");
    EXPECT_EQ(m.getSequenceLength(), 0);
}

TEST(ImageMetaData, EqualityCopiesAndSelfAssignment)
{
    ImageMetaData a("t", "n", "p", "s");
    a.setReelName("r");
    ImageMetaData b(a);
    EXPECT_TRUE(a == b);
    // This record differs from a in the fourth creator string alone, which is enough to make them
    // unequal.
    ImageMetaData c("t", "n", "p", "other");
    c.setReelName("r");
    EXPECT_TRUE(a != c);
    b.setOutFileName("o");
    EXPECT_TRUE(a != b);
    b = a;
    b.setErrorInfo("e");
    EXPECT_TRUE(a != b);
    // Self-assignment must not clear the strings before copying them.
    a = a;
    EXPECT_EQ(a.getReelName(), "r");
    ImageMetaData nan;
    // A NaN never compares equal to itself, so even an exact copy is unequal. Code that looks for
    // changes with != will see one every time for such a record.
    nan.setFrameRate(std::nanf(""));
    ImageMetaData copy(nan);
    EXPECT_FALSE(nan == copy);
    EXPECT_TRUE(nan != copy);
}
} // namespace
