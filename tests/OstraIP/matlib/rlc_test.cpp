// Run-length-coded masks: encoding, files, decoding and refusal of bad codes; 16-bit RLE streams.

#include "tests/support/TintwerkTestPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraRLC.h"

using Ravell::matrix;
using Ravell::RunLenghtCode;

namespace
{
const std::string kData = std::string(TINTWERK_SOURCE_DIR) + "/tests/OstraIP/matlib/data/";

// The first row sets the width, so rows must not be empty and no later row may be longer than the
// first. Values keep their low 8 bits, so 256 would become 0.
matrix<unsigned char> image(const std::vector<std::vector<int>>& rows)
{
    matrix<unsigned char> m =
        mt::make<unsigned char>(static_cast<long>(rows.size()), static_cast<long>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            m[static_cast<long>(r)][static_cast<long>(c)] = static_cast<unsigned char>(rows[r][c]);
    return m;
}

// Turns the coded entries into int pairs, so that EXPECT_EQ can compare whole codes and print them
// when they differ.
std::vector<std::pair<int, int>> records(const RunLenghtCode& code)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& e : code.mRLC)
        out.emplace_back(e.len, e.val);
    return out;
}

// Decodes code into a fresh matrix of want's size filled with fill; every pixel must equal want's.
::testing::AssertionResult decodesTo(const RunLenghtCode& code, const matrix<unsigned char>& want, unsigned char fill)
{
    // A pixel that Decode leaves alone keeps fill, so fill has to be a value that want does not
    // contain. The callers pass 99 against a mask of 0, 1 and 7, and 1 against a mask of 0 and
    // 255.
    matrix<unsigned char> back = mt::make<unsigned char>(want.DY(), want.DX(), fill);
    const EVT ev = code.Decode(back);
    if (ev.isError())
        return ::testing::AssertionFailure() << ev.getMsg();
    for (long r = 0; r < want.DY(); ++r)
        for (long c = 0; c < want.DX(); ++c)
            if (want[r][c] != back[r][c])
                return ::testing::AssertionFailure()
                       << "pixel (" << r << ", " << c << "): " << int(back[r][c]) << " instead of " << int(want[r][c]);
    return ::testing::AssertionSuccess();
}
} // namespace

// Pins the record layout: three header records, the runs row by row, then a trailer.
TEST(RunLengthCode, EncodeShapes)
{
    RunLenghtCode code;
    ASSERT_FALSE(code.Encode(image({{0, 0, 1, 1, 1}, {7, 7, 7, 7, 7}})).isError());
    // The third record holds rows and columns. Row 0 gives {2, 0} for its two zeros; the three
    // ones reach the end of the row, and such a last run has length 0 instead of its count. Row 1
    // is one such run, {0, 7}.
    const std::vector<std::pair<int, int>> want = {{0xFFFF, 0xFFFF}, {0x524C, 0x4301}, {2, 5},          {2, 0},
                                                   {0, 1},           {0, 7},           {0xFFFF, 0x5555}};
    EXPECT_EQ(want, records(code));
    EXPECT_GE(code.mRLC.capacity(), 32767u);

    // Encoding again into the same object replaces the old records: three for the header, one run
    // and the trailer make 5, not 7 + 5.
    ASSERT_FALSE(code.Encode(image({{42}})).isError());
    EXPECT_EQ(5u, code.mRLC.size());
    mt::TempDir dir;
    ASSERT_FALSE(code.Write(dir.file("one.rlc")).isError());
    // Five records of 4 bytes are 20 bytes, so the file holds the bare records with nothing before
    // or after them.
    EXPECT_EQ(20u, mt::slurp(dir.file("one.rlc")).size());
}

TEST(RunLengthCode, FileRoundTripMatchesFixture)
{
    const matrix<unsigned char> m = image({{0, 0, 1, 1, 1}, {7, 7, 7, 7, 7}});
    RunLenghtCode code;
    ASSERT_FALSE(code.Encode(m).isError());
    mt::TempDir dir;
    const std::string path = dir.file("mask.rlc");
    ASSERT_FALSE(code.Write(path).isError());
    // Byte equality with the stored file pins the format on disk; a change to Encode and Read that
    // still agreed with each other would be caught here.
    EXPECT_EQ(mt::slurp(kData + "mask_2x5.rlc"), mt::slurp(path));

    RunLenghtCode read;
    ASSERT_FALSE(read.Read(kData + "mask_2x5.rlc").isError());
    SInt rows = 0, cols = 0;
    ASSERT_FALSE(read.Info(rows, cols).isError());
    EXPECT_EQ(2, rows);
    EXPECT_EQ(5, cols);
    EXPECT_TRUE(decodesTo(read, m, 99));
}

// Encodes an area of a larger matrix. Its rows lie one parent line apart, so Encode has to step by
// the pitch and not by the width of the view.
TEST(RunLengthCode, RandomMasksRoundTripThroughViews)
{
    matrix<unsigned char> full = mt::make<unsigned char>(20, 30);
    unsigned s = 7;
    for (long r = 0; r < 20; ++r)
        for (long c = 0; c < 30; ++c)
        {
            // The seed is fixed and unsigned arithmetic wraps, so each run sees the same mask. The
            // value is taken from bit 16 upwards, and about one pixel in three becomes 255.
            s = s * 1103515245u + 12345u;
            full[r][c] = static_cast<unsigned char>((s >> 16) % 3 == 0 ? 255 : 0);
        }
    const matrix<unsigned char> view = full.aoi(2, 10, 3, 17);
    RunLenghtCode code;
    ASSERT_FALSE(code.Encode(view).isError());
    EXPECT_TRUE(decodesTo(code, view, 1));
}

// Read takes these files without complaint; it is Decode that looks at the runs and refuses them.
TEST(RunLengthCode, BadCodesAreRefusedBeforeWriting)
{
    struct Case
    {
        const char* file;
        // Size of the destination. The expected texts are about runs and lines, so it must not
        // trip the size comparison with the header, which has a message of its own.
        long rows, cols;
        const char* text;
    } cases[] = {
        {"run_past_row.rlc", 2, 4, "exceeds line 1 of 4 pixels"},
        {"rows_past_height.rlc", 1, 3, "RLC contains to many lines"},
    };
    for (const Case& c : cases)
    {
        RunLenghtCode code;
        ASSERT_FALSE(code.Read(kData + c.file).isError()) << c.file;
        matrix<unsigned char> m = mt::make<unsigned char>(c.rows, c.cols, 33);
        EVT ev = code.Decode(m);
        EXPECT_EQ(DataErr, ev.getCode()) << c.file;
        EXPECT_TRUE(mt::has(ev, c.text)) << ev.getMsg();
        // All pixels still hold the 33 they were made with, so Decode must find the fault before
        // it stores the first run.
        for (long r = 0; r < c.rows; ++r)
            for (long x = 0; x < c.cols; ++x)
                ASSERT_EQ(33, m[r][x]) << c.file;
    }
}

// The messages print columns before rows: the code was made from 10 rows of 20 columns and reads
// as 20x10.
TEST(RunLengthCode, HeaderSizeAndRecordCountErrors)
{
    RunLenghtCode code;
    ASSERT_FALSE(code.Encode(mt::make<unsigned char>(10, 20)).isError());
    matrix<unsigned char> other = mt::make<unsigned char>(20, 10);
    EXPECT_TRUE(
        mt::has(code.Decode(other), "image size in RLC header (20x10) does not match destination image size (10x20)"));

    // 5 rows of no columns: header and trailer only
    matrix<unsigned char> base = mt::make<unsigned char>(5, 3);
    matrix<unsigned char> noCols(base);
    // The width is held in two fields, and both are set to 0 so that they agree.
    noCols.m_aoi.dx = 0;
    noCols.m_aoi_dx = 0;
    ASSERT_FALSE(code.Encode(noCols).isError());
    EXPECT_EQ(4u, code.mRLC.size());
    // Decode needs at least one record per row: three for the header, five rows and the trailer
    // make 9, while the code has 4.
    EXPECT_TRUE(mt::has(code.Decode(noCols), "mRLC.size()=4 is too small, need at least 9"));

    RunLenghtCode empty;
    SInt r = 0, c = 0;
    EXPECT_TRUE(mt::has(empty.Info(r, c), "mRLC.size()=0 is too small"));
    EXPECT_TRUE(mt::has(empty.Write("/tmp/x.rlc"), "mRLC.size()=0 is too small"));
}

// 65534 is the largest accepted side. The next value, 65535, is 0xFFFF, the length field that the
// first and last records carry.
TEST(RunLengthCode, SizeLimit)
{
    std::vector<unsigned char> buf(65535);
    matrix<unsigned char> ok(1, 65534, Ravell::LinBuf<unsigned char>(buf.data(), 65534, 0));
    RunLenghtCode code;
    EXPECT_FALSE(code.Encode(ok).isError());
    matrix<unsigned char> wide(1, 65535, Ravell::LinBuf<unsigned char>(buf.data(), 65535, 0));
    EXPECT_TRUE(mt::has(code.Encode(wide), "image too large, max size is (65534x65534)"));
    // Here the limit applies to the destination, whatever the code holds.
    EXPECT_TRUE(mt::has(code.Decode(wide), "image too large, max size is (65534x65534)"));
}

TEST(RunLengthCode, FileErrors)
{
    mt::TempDir dir;
    RunLenghtCode code;
    EXPECT_TRUE(mt::has(code.Read(""), "empty filename"));
    EXPECT_TRUE(mt::has(code.Read(dir.file("missing.rlc")), "unable to open file " + dir.file("missing.rlc")));
    EXPECT_TRUE(mt::has(code.Read(kData + "truncated.rlc"), "RLC file " + kData + "truncated.rlc is corrupt (1)"));
    // Records read before the fault stay in the object, so after a failed Read it is not empty.
    EXPECT_EQ(4u, code.mRLC.size());
    // Gives code valid records again, so that the two Write calls below fail for their file names
    // and not for their content.
    ASSERT_FALSE(code.Encode(image({{1, 2}})).isError());
    EXPECT_TRUE(mt::has(code.Write(""), "empty filename"));
    EXPECT_TRUE(mt::has(code.Write("/nonexistent-dir/a.rlc"), "unable to open file /nonexistent-dir/a.rlc"));

    // a broken header is found by Decode, through Info
    std::string bytes = mt::slurp(kData + "mask_2x5.rlc");
    // Changes one byte of the first header record. Read still succeeds, since it does not check
    // the header.
    bytes[0] = static_cast<char>(0xFE);
    mt::spit(dir.file("bad.rlc"), bytes);
    ASSERT_FALSE(code.Read(dir.file("bad.rlc")).isError());
    matrix<unsigned char> m = mt::make<unsigned char>(2, 5);
    EVT ev = code.Decode(m);
    // Decode passes on the error text from Info and appends the place of the call, so both parts
    // are looked for.
    EXPECT_TRUE(mt::has(ev, "invalid RLC header\n  (called by "));
    EXPECT_TRUE(mt::has(ev, "RunLenghtCode::Decode"));
}

// A control word with bit 7 set announces that many single words, one without it a run of the next
// word: 0x0083 copies 1, 2, 3 and 0x0002 writes 9 twice. The result is 1 for success and 0 for
// failure.
TEST(Rle16, DecodeRunsAndErrors)
{
    const unsigned short words[] = {0x0083, 1, 2, 3, 0x0002, 9};
    unsigned short px[5] = {};
    EXPECT_EQ(1, Kivo::Beam::rle16_decode(px, 5, words, 6));
    const unsigned short want[5] = {1, 2, 3, 9, 9};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(want[i], px[i]);

    // The number in brackets tells the faults apart. In the first case three words fill 3 of 4
    // pixels and the run of 2 is one too long; in the fourth, 0x0083 asks for 3 words and finds 1,
    // so 2 are missing.
    struct Case
    {
        std::vector<unsigned short> code;
        int pixels;
        const char* log;
    } cases[] = {
        {{0x0083, 1, 2, 3, 0x0002, 9}, 4, "RLE error (6): 1 surplus pixels in RLE data"},
        {{0x0002, 9}, 3, "RLE error (1): no more RLE data"},
        {{0x0002, 9, 0x0000}, 3, "RLE error (2): 1 missing pixels"},
        {{0x0083, 1}, 3, "RLE error (3): 2 entries missing in RLE data"},
        {{0x0083, 1, 2, 3}, 2, "RLE error (4): 1 surplus pixels in RLE data"},
        {{0x0002}, 2, "RLE error (5): 1 entries missing in RLE data"},
    };
    for (const Case& c : cases)
    {
        // The return value is just 0 on failure, so the cause has to be taken from the log, and
        // the sink must exist before the call.
        mt::LogSink log;
        std::vector<unsigned short> out(8);
        EXPECT_EQ(0, Kivo::Beam::rle16_decode(out.data(), c.pixels, c.code.data(), static_cast<int>(c.code.size())));
        EXPECT_TRUE(log.contains(c.log)) << c.log << " / " << log.text();
    }
    // bits 8 to 15 are ignored; the end word stops the stream
    const unsigned short high[] = {0x0103, 5, 0x0000, 0x1234};
    unsigned short three[3] = {};
    EXPECT_EQ(1, Kivo::Beam::rle16_decode(three, 3, high, 4));
    EXPECT_EQ(5, three[2]);
}
