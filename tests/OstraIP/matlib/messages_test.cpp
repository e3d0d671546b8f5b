// The exact texts of the matrix utilities: log lines of weaving, crosstalk, thresholds, colour shift,
// histogram matching, RLC and text files, and the errors not pinned elsewhere.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixIP_Compare.h"
#include "OstraIP/OstraMatrixIP_FastFunc.h"
#include "OstraIP/OstraMatrixLib_draw.h"
#include "OstraIP/OstraRLC.h"

using Ravell::matrix;
typedef unsigned short U16;

namespace
{
bool matches(const std::string& text, const std::string& pattern)
{
    // The search finds the pattern anywhere in the text, so a pattern needs $ to pin the end of a
    // message. A dot does not match a line break, which keeps .* within one log line.
    return std::regex_search(text, std::regex(pattern));
}
} // namespace

TEST(MatlibMessages, WeaveLogLines)
{
    mt::LogSink log;
    matrix<U16> a = mt::make<U16>(2, 3, U16(100)), b = mt::make<U16>(2, 3, U16(200));
    // The output must have twice the rows and twice the columns of a source: 2x3 becomes 4x6.
    matrix<U16> out = mt::make<U16>(4, 6);
    ASSERT_EQ(0, Ravell::FastMicroWeave(out, a, b, a, a));
    EXPECT_TRUE(log.contains("FastMicroWeave(): starting fast microscan weave ... "));
    // The throughput may also read inf, so the check does not depend on how short the measured
    // time is.
    EXPECT_TRUE(matches(log.text(), "fast weave complete, need [0-9.]+ ms throughput: [0-9.inf]+M"));

    log.clear();
    // The mean of the averages is (100 + 200 + 100 + 100) / 4 = 125, and the second image sets
    // MaxDiff.
    ASSERT_EQ(0, Ravell::FastMicroWeaveBCorr(out, a, b, a, a));
    EXPECT_TRUE(log.contains("FastMicroWeaveBCorr(): calulating image average values ... "));
    // mean 125: |1 - 125/100| = 0.25, |1 - 125/200| = 0.375
    EXPECT_TRUE(log.contains("FastMicroWeaveBCorr(): AV=100.0/200.0/100.0/100.0, Mean=125.0, MaxDiff=0.375000"));
    EXPECT_TRUE(log.contains("starting fast microscan weave with brightness correction ... "));
    EXPECT_TRUE(matches(log.text(), "fast weave complete, need [0-9.]+ ms \\(average=[0-9.]+, weave=[0-9.]+\\) "
                                    "throughput: weave=[0-9.inf]+M, av=[0-9.inf]+M"));

    log.clear();
    // One column more than the sources. The weave functions report this by returning -1 and
    // writing a log line; no exception reaches the caller.
    matrix<U16> odd = mt::make<U16>(2, 4);
    EXPECT_EQ(-1, Ravell::FastMicroWeave(out, a, odd, a, a));
    EXPECT_TRUE(matches(log.text(), "FastMicroWeave\\(\\) failed: OstraMatrixIP_FastFunc\\.cpp:[0-9]+ "
                                    "Ravell::FastMicroWeave: <InternErr> +images differ in size"));
    // Now the last source is the odd one. The log still holds the previous failure, but the
    // pattern asks for the other function's name.
    EXPECT_EQ(-1, Ravell::FastMicroWeaveBCorr(out, a, a, a, odd));
    EXPECT_TRUE(matches(log.text(),
                        "FastMicroWeaveBCorr\\(\\) failed: .*Ravell::FastMicroWeaveBCorr: .*images differ in size"));
    // The sources agree, but 7 columns are not twice 3. This message gives rows before columns.
    matrix<U16> wide = mt::make<U16>(4, 7);
    EXPECT_EQ(-1, Ravell::FastMicroWeave(wide, a, a, a, a));
    EXPECT_TRUE(log.contains("output image has wrong size (4/7), source was (2/3)"));
}

TEST(MatlibMessages, ErrorsNameTheFunctionCalled)
{
    mt::LogSink log;
    matrix<U16> src = mt::make<U16>(2, 2, U16(1));
    // One bin more than a 16-bit pixel can address, the smallest size that is refused.
    Ravell::vec<int> tooLarge(65537);
    EXPECT_EQ(-1, Ravell::FastMatHist(src, tooLarge));
    EXPECT_TRUE(matches(log.text(),
                        "FastMatHist\\(\\) failed: OstraMatrixIP_FastFunc\\.cpp:[0-9]+ Ravell::FastMatHist: "
                        "<InternErr> +histogram vector \\(65537\\) too large \\(max 65536\\)"));
    // The 65K variant has the same limit but must log its own name, not that of FastMatHist.
    Ravell::vec<long> tooLarge65K(65537);
    EXPECT_EQ(-1, Ravell::FastMatHist65K(src, tooLarge65K));
    EXPECT_TRUE(matches(log.text(), "FastMatHist65K\\(\\) failed: .* Ravell::FastMatHist65K: "));

    // 3 rows by 2 columns appear as (2/3) in the message: ImageDiff prints columns first, unlike
    // the weave message above. The error comes back as an EVT, not through the log.
    matrix<U16> other = mt::make<U16>(3, 2);
    SInt maxDiff = 0;
    const EVT ev = Ravell::ImageDiff(maxDiff, src, other);
    EXPECT_TRUE(matches(ev.getMsg(), "OstraMatrixIP_Compare\\.cpp:[0-9]+ Ravell::ImageDiff: <ParamErr> +"
                                     "images differ in Size, Pic1=\\(2/2\\), Pic2=\\(2/3\\)"))
        << ev.getMsg();
}

TEST(MatlibMessages, CrosstalkTimingLines)
{
    matrix<U16> red = mt::make<U16>(2, 2, U16(1000)), ir = mt::make<U16>(2, 2, U16(77));
    matrix<U16> out = mt::make<U16>(2, 2);
    // The gain table is kept per parameter pair: another pair first, so the call below builds it afresh.
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 999.0, 0.8125).isError());
    // The sink is created after the first call, so the table line it catches must come from the
    // second.
    mt::LogSink log;
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, 0.8125).isError());
    EXPECT_TRUE(matches(log.text(), "BENCH: RemoveRIRCrosstalkNew\\(\\): precalc LUT lut [0-9]+ ms"));
    EXPECT_TRUE(matches(log.text(), "BENCH: RemoveRIRCrosstalkNew\\(\\) : [0-9]+ ms"));
    // The red pixels equal the parameter 1000.0, and there the IR value passes through unchanged.
    EXPECT_EQ(77, out[1][1]);
}

TEST(MatlibMessages, MeanDifferenceOfTooWideView)
{
    mt::LogSink log;
    // One column above the limit of 65535; the message gives columns before rows.
    matrix<U16> wide = mt::make<U16>(1, 65536, U16(3));
    double diff = 9.0;
    EXPECT_EQ(-1.0, Ravell::MeanDiffMatrix(wide, diff));
    // On failure the output is reset from 9.0 to 0, besides the return value -1.0.
    EXPECT_EQ(0.0, diff);
    EXPECT_TRUE(matches(log.text(), "MeanDiffMatrix\\(\\) failed: .*<InternErr> +"
                                    "MeanDiffMatrix\\(\\): image \\(65536x1\\) too large \\(X max 65535\\)"));
}

TEST(MatlibMessages, PercentileDebugLinesPerLevel)
{
    // Each value from 0 to 99 occurs exactly once, so the number of pixels up to value v is v + 1.
    // The percentiles below can be worked out by hand from that.
    matrix<U16> ramp = mt::make<U16>(10, 10);
    for (long r = 0; r < 10; ++r)
        for (long c = 0; c < 10; ++c)
            ramp[r][c] = static_cast<U16>(10 * r + c);
    U16 lo = 0, hi = 0, th = 0;
    {
        mt::LogSink log;
        // 1 % of 100 pixels is a limit of 1, first exceeded at value 1 with a sum of 2. From the
        // top, the limit 2 is exceeded at 97 with a sum of 3. The threshold lies 50 % of the way
        // between: 1 + 96 / 2 = 49.
        ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 1.0, 2.0, 50.0, 3).isError());
        EXPECT_TRUE(log.contains("CalcThPercentil(L= 1.00, H= 2.00, R=50.00)"));
        EXPECT_TRUE(log.contains("Size=100, LimitL=1, LimitH=2"));
        EXPECT_TRUE(log.contains("IdxL=1, SumL=2"));
        EXPECT_TRUE(log.contains("IdxH=97, SumH=3"));
        EXPECT_TRUE(log.contains("CalcThPercentil(L= 1.00, H= 2.00, R=50.00): Low=1, High=97, Tresh=49"));
    }
    EXPECT_EQ(1, lo);
    EXPECT_EQ(97, hi);
    EXPECT_EQ(49, th);
    {
        // Each level gets a sink of its own, so lines from a higher level cannot disturb the
        // negative checks. Level 1 leaves only the result line, level 0 nothing.
        mt::LogSink log;
        ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 1.0, 2.0, 50.0, 1).isError());
        EXPECT_TRUE(log.contains("): Low=1, High=97, Tresh=49"));
        EXPECT_FALSE(log.contains("Size="));
        EXPECT_FALSE(log.contains("IdxL="));
    }
    {
        mt::LogSink log;
        ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 1.0, 2.0, 50.0, 0).isError());
        EXPECT_FALSE(log.contains("CalcThPercentil"));
    }
}

TEST(MatlibMessages, ColourShiftAndMatchingLines)
{
    // B = A + 5 on a ramp rising to the right and downwards: the difference does not change sign
    // with the edges, the gradients are negative (left minus right, top minus bottom).
    matrix<U16> a = mt::make<U16>(12, 12), b = mt::make<U16>(12, 12);
    for (long r = 0; r < 12; ++r)
        for (long c = 0; c < 12; ++c)
        {
            // The steps of 100 per column and 10 per row give both directions a gradient, and the
            // largest value, 1215, fits well into 16 bits.
            a[r][c] = static_cast<U16>(100 * c + 10 * r);
            b[r][c] = static_cast<U16>(a[r][c] + 5);
        }
    Math::V2T<double> sft, sym;
    {
        mt::LogSink log;
        ASSERT_FALSE(Ravell::CalcColorShift(a, b, sft, sym, 2).isError());
        EXPECT_TRUE(log.contains("CalcColorShift:"));
        EXPECT_TRUE(log.contains("CalcColorShift: Sft/Sym   X =    -5.0 /     5.0,    Y =    -5.0 /     5.0"));
    }
    EXPECT_DOUBLE_EQ(-5.0, sft.x);
    EXPECT_DOUBLE_EQ(5.0, sym.y);
    {
        mt::LogSink log;
        ASSERT_FALSE(Ravell::CalcColorShift(a, b, sft, sym, 0).isError());
        EXPECT_FALSE(log.contains("CalcColorShift"));
    }
    {
        // ImageMatchHis asks for the table at level 2 whatever its own level
        mt::LogSink log;
        ASSERT_FALSE(Ravell::ImageMatchHis(a, b, 0).isError());
        EXPECT_TRUE(log.contains("CalcMatchHisLut:"));
        // This has to be checked before the level 2 call, because the sink keeps collecting and
        // that call writes the line.
        EXPECT_FALSE(log.contains("ImageMatchHis:"));
        ASSERT_FALSE(Ravell::ImageMatchHis(a, b, 2).isError());
        EXPECT_TRUE(log.contains("ImageMatchHis:"));
    }
}

TEST(MatlibMessages, RlcFileLinesAndCorruptRecords)
{
    mt::TempDir dir;
    Ravell::RunLenghtCode code;
    matrix<unsigned char> m = mt::make<unsigned char>(2, 3, 4);
    ASSERT_FALSE(code.Encode(m).isError());
    const std::string path = dir.file("m.rlc");
    {
        mt::LogSink log;
        // Write comes first because Read needs the file. It also provides the bytes that are cut
        // short further down.
        ASSERT_FALSE(code.Write(path).isError());
        EXPECT_TRUE(log.contains("RLCWrite(): writing RLC file " + path));
        ASSERT_FALSE(code.Read(path).isError());
        EXPECT_TRUE(log.contains("RLCRead(): reading RLC file " + path));
    }
    // the file errors name the member called
    EXPECT_TRUE(matches(code.Write("").getMsg(), "OstraRLC\\.cpp:[0-9]+ Ravell::RunLenghtCode::Write: <DataErr> +"
                                                 "empty filename$"));
    // The subdirectory is never created, so opening the file must fail.
    const std::string missing = dir.file("none/m.rlc");
    EXPECT_TRUE(matches(Ravell::RunLenghtCode().Read(missing).getMsg(),
                        "Ravell::RunLenghtCode::Read: <DataErr> +unable to open file " + missing + "$"));
    // 4 whole records, then 1, 2 or 3 bytes of a fifth
    const std::string bytes = mt::slurp(path);
    for (int extra = 1; extra <= 3; ++extra)
    {
        const std::string cut = dir.file("cut" + std::to_string(extra) + ".rlc");
        // A record takes 4 bytes, so 16 bytes are four whole records and the 1 to 3 extra bytes
        // can never complete a fifth. The message reports that remainder.
        mt::spit(cut, bytes.substr(0, 16 + static_cast<size_t>(extra)));
        // A new object for every length, so the four records found afterwards cannot stem from an
        // earlier round. Records read before the damage are kept despite the error.
        Ravell::RunLenghtCode read;
        EXPECT_TRUE(mt::has(read.Read(cut), "RLC file " + cut + " is corrupt (" + std::to_string(extra) + ")"))
            << extra;
        EXPECT_EQ(4u, read.mRLC.size()) << extra;
    }
    // a broken trailer is found by Info, and Decode names itself below Info's message
    Ravell::RunLenghtCode broken = code;
    // The last record is the trailer. It is altered in a copy, so code itself stays valid.
    broken.mRLC.back().val = 0x5554;
    SInt rows = 0, cols = 0;
    EXPECT_TRUE(mt::has(broken.Info(rows, cols), "invalid RLC trailer"));
    const EVT ev = broken.Decode(m);
    EXPECT_TRUE(ev.isError());
    EXPECT_TRUE(matches(ev.getMsg(), "invalid RLC trailer\n  \\(called by OstraRLC\\.cpp:[0-9]+ "
                                     "Ravell::RunLenghtCode::Decode\\)$"))
        << ev.getMsg();
}

TEST(MatlibMessages, TextFileDebugLines)
{
    mt::TempDir dir;
    mt::LogSink log;
    matrix<int> m = mt::make<int>(2, 2, 7);
    const std::string path = dir.file("m.txt");
    ASSERT_FALSE(m.writeASCII(path).isError());
    EXPECT_TRUE(log.contains("writing matrix " + path));
    // Reads back the file just written, so the write has to succeed first.
    ASSERT_FALSE(m.readASCII(path).isError());
    EXPECT_TRUE(log.contains("reading matrix " + path));
}

TEST(MatlibMessages, PolygonVerticesLieAtTheListedOffsets)
{
    OstraRGBImg<U16> img(400, 400, Ravell::Alignment());
    // The background is 1 and not 0, so that a drawn 0, as in plane 2 at the last vertex, differs
    // from an untouched pixel.
    img = U16(1);
    ASSERT_EQ(0, Ravell::TestDrawLine(img, Group2<long>(200, 200)));
    // Offsets are row, then column, from the centre (200, 200), about 100 pixels out. The positive
    // side reaches one pixel further than the negative one (98 against -97, 20 against -19), so
    // the list cannot be mirrored from one quadrant.
    const long offsets[16][2] = {{-19, 98},  {20, 98},  {56, 83},  {83, 56},   {98, 20},   {98, -19},
                                 {83, -55},  {56, -82}, {20, -97}, {-19, -97}, {-55, -82}, {-82, -55},
                                 {-97, -19}, {-97, 20}, {-82, 56}, {-55, 83}};
    for (const auto& o : offsets)
    {
        const long r = 200 + o[0], c = 200 + o[1];
        // a whole 7-pixel disc of 30000 around the vertex, its corners untouched
        EXPECT_EQ(30000, img[1][r][c]) << o[0] << "," << o[1];
        // In its outermost rows, 3 above and below the vertex, the disc still covers one column to
        // the side; two columns to the side in the top row is already background.
        EXPECT_EQ(30000, img[1][r - 3][c - 1]) << o[0] << "," << o[1];
        EXPECT_EQ(30000, img[1][r + 3][c + 1]) << o[0] << "," << o[1];
        EXPECT_EQ(30000, img[1][r][c - 3]) << o[0] << "," << o[1];
        EXPECT_EQ(30000, img[1][r][c + 3]) << o[0] << "," << o[1];
        EXPECT_EQ(1, img[1][r - 3][c - 2]) << o[0] << "," << o[1];
        EXPECT_EQ(1, img[1][r + 3][c + 3]) << o[0] << "," << o[1];
    }
    // the first edge starts at the first vertex (15000 / 45000); the sixteenth starts at the last
    // vertex (60000 / 0) and ends, excluded, at the first again
    EXPECT_EQ(15000, img[0][181][298]);
    EXPECT_EQ(45000, img[2][181][298]);
    EXPECT_EQ(60000, img[0][145][283]);
    EXPECT_EQ(0, img[2][145][283]);
}
