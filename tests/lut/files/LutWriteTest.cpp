/*
 * Checks the exact output of the table writer: text and binary layout, the choice between them,
 * return codes and logged errors. The text form puts one index per line followed by that index's
 * value from each channel, while the binary form stores one whole channel after another. Files,
 * strings and streams are all used as targets, and a failed write returns -1 and logs a message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"

namespace
{

typedef ZRlut<unsigned short> Lut16;

class LutWriteTest : public ::testing::Test
{
protected:
    // The log is one shared instance, so it is emptied before each test; otherwise messages from
    // earlier tests would upset the exact counts.
    void SetUp() override { LutLogCapture::instance().clear(); }
    LutLogCapture& log() { return LutLogCapture::instance(); }
    LutTempDir dir;
};

TEST_F(LutWriteTest, OneChannelText)
{
    Lut16 lut(1, 3);
    lut.setValue(0, 1, 1000);
    lut.setValue(0, 2, 65535);
    const std::string file = dir.file("one.lut");
    ASSERT_EQ(lut.writeFile(file, Lut16::LUT_TEXT), 0);
    EXPECT_EQ(readTextFile(file), "0 0 \n1 1000 \n2 65535 \n");

    Lut16 back(1, 3);
    // Index 0 holds 0 in the file, which is also what a new table contains. Presetting 9 proves
    // that the read really stores the zero.
    back.setValue(0, 0, 9);
    ASSERT_FALSE(back.readFile(file, Lut16::LUT_TEXT, Lut16::LUT_FROM_DISK).isError());
    for (unsigned long i = 0; i < 3; ++i)
        EXPECT_EQ(back.getValue(0, i), lut.getValue(0, i));
}

TEST_F(LutWriteTest, ThreeChannelLine)
{
    ZR3ChanLut<unsigned short> lut(8);
    lut.setValues(7, 100, 200, 300);
    std::string text;
    ASSERT_EQ(lut.writeToString(text, false), 0);
    // Searching from the end finds the index of the last line, because none of the values after it
    // ends in 7.
    EXPECT_EQ(text.substr(text.rfind("7 ")), "7 100 200 300 \n");

    const std::string file = dir.file("three.lut");
    ASSERT_EQ(lut.writeFile(file, Lut16::LUT_TEXT), 0);
    EXPECT_EQ(readTextFile(file), text);
}

TEST_F(LutWriteTest, ValueConversions)
{
    ZRlut<float> f(1, 2);
    f.setValue(0, 0, 0.5f);
    f.setValue(0, 1, 1.0f / 3.0f);
    ZRlut<double> d(1, 1);
    d.setValue(0, 0, 1.0 / 3.0);
    ZRlut<unsigned char> c(1, 1);
    c.setValue(0, 0, 255);
    ZRlut<unsigned long> l(1, 1);
    l.setValue(0, 0, 18446744073709551615ul);
    ZRlut<unsigned int> u(1, 1);
    u.setValue(0, 0, 4294967295u);

    // One string serves all the calls without being cleared, so each writeToString() must replace
    // the old text. The unsigned char value must appear as the number 255, not as a character, and
    // the integer maxima must not pass through a narrower or signed type.
    std::string text;
    f.writeToString(text, false);
    EXPECT_EQ(text, "0 0.500000 \n1 0.333333 \n");
    d.writeToString(text, false);
    EXPECT_EQ(text, "0 0.333333 \n");
    c.writeToString(text, false);
    EXPECT_EQ(text, "0 255 \n");
    l.writeToString(text, false);
    EXPECT_EQ(text, "0 18446744073709551615 \n");
    u.writeToString(text, false);
    EXPECT_EQ(text, "0 4294967295 \n");
}

TEST_F(LutWriteTest, ChoiceOfFormByName)
{
    Lut16 lut(1, 3);
    lut.setValue(0, 2, 0x0102);
    struct Case
    {
        const char* name;
        Lut16::ZRLutFiletype_t type;
        bool binary;
    } cases[] = {
        {"a.RAWLUT", Lut16::LUT_AUTO, true},
        {"b.rawlut", Lut16::LUT_XML, true},
        {"c.RawLut", Lut16::ZRLutFiletype_t(9), true},
        {"d.binlut", Lut16::LUT_AUTO, false},
        {"e.lut", Lut16::LUT_AUTO, false},
        {"f.lut", Lut16::LUT_BINARY, true},
        {"g.rawlut", Lut16::LUT_TEXT, false},
    };
    for (const Case& c : cases)
    {
        const std::string file = dir.file(c.name);
        ASSERT_EQ(lut.writeFile(file, c.type), 0) << c.name;
        const std::string content = readTextFile(file);
        if (c.binary)
            EXPECT_EQ(content, std::string("\0\0\0\0\x02\x01", 6)) << c.name;
        else
            EXPECT_EQ(content, "0 0 \n1 0 \n2 258 \n") << c.name;
    }
}

TEST_F(LutWriteTest, UnwritablePath)
{
    Lut16 lut(1, 3);
    // The parent directories are not created here, so opening the file has to fail.
    const std::string file = dir.file("missing/sub/x.lut");
    EXPECT_EQ(lut.writeFile(file, Lut16::LUT_AUTO), -1);
    EXPECT_EQ(log().count("ERR: could not open \"" + file + "\"."), 1);
}

TEST_F(LutWriteTest, ExistingFileIsCut)
{
    const std::string file = dir.file("old.lut");
    writeTextFile(file, std::string(1000, 'x'));
    Lut16 lut(1, 1);
    ASSERT_EQ(lut.writeFile(file, Lut16::LUT_TEXT), 0);
    // Only the 5 new bytes may remain; without truncation 995 of the old characters would follow
    // them.
    EXPECT_EQ(readTextFile(file), "0 0 \n");
}

TEST_F(LutWriteTest, EmptyAndBinaryData)
{
    Lut16 none(1, 0);
    std::ostringstream text;
    EXPECT_EQ(none.writeData(text, false), 0);
    EXPECT_EQ(text.str(), "");

    Lut16 lut(3, 2);
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 2; ++i)
            lut.setValue(c, i, (unsigned short)(0x100 * (c + 1) + i));
    std::ostringstream bin;
    EXPECT_EQ(lut.writeData(bin, true), 0);
    // Channel 0 holds 0x0100 and 0x0101, giving the bytes 00 01 01 01, and then channels 1 and 2
    // follow. Interleaving by index, as in the text form, would put 00 02 after the first value.
    EXPECT_EQ(bin.str(), std::string("\x00\x01\x01\x01\x00\x02\x01\x02\x00\x03\x01\x03", 12));

    Lut16 noChannels(0, 5);
    std::ostringstream nothing;
    EXPECT_EQ(noChannels.writeData(nothing, true), 0);
    EXPECT_EQ(nothing.str(), "");
}

TEST_F(LutWriteTest, StreamFailures)
{
    Lut16 lut(3, 4);
    // A stream without a buffer starts with its bad bit set, so writing fails without needing a
    // full disk. The two forms log different messages.
    std::ostream broken(nullptr);
    EXPECT_EQ(lut.writeData(broken, true), -1);
    EXPECT_EQ(log().count("ERR: Serious I/O error while writing."), 1);
    std::ostream brokenText(nullptr);
    EXPECT_EQ(lut.writeData(brokenText, false), -1);
    EXPECT_EQ(log().count("ERR: Serious I/O error while writing to file!"), 1);
}

TEST_F(LutWriteTest, StringMatchesFile)
{
    ZR3ChanLut<unsigned long> lut(300);
    for (unsigned long i = 0; i < 300; ++i)
        lut.setValues(i, i * 3, i * 5 + 1, i * 7 + 2);
    // The old content must vanish, or the comparison with the file below would fail.
    std::string text = "old content";
    ASSERT_EQ(lut.writeToString(text, false), 0);
    const std::string file = dir.file("same.lut");
    ASSERT_EQ(lut.writeFile(file, ZRlut<unsigned long>::LUT_TEXT), 0);
    EXPECT_EQ(text, readTextFile(file));
}

TEST_F(LutWriteTest, TwoChannelsCanBeWrittenButNotRead)
{
    Lut16 lut(2, 2);
    lut.setValue(1, 1, 7);
    std::string text;
    ASSERT_EQ(lut.writeToString(text, false), 0);
    EXPECT_EQ(text, "0 0 0 \n1 0 7 \n");
    // Writing works for any channel count, but the reader has no default line format for two
    // channels and reports that as an error, even for text the writer has just produced.
    ErrorValue err = lut.readLutFromString(text, false, true);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "Internal error: no default format for this datatype.");
}

} // namespace
