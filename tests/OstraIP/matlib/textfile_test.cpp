// Matrix text files and the read-ahead room behind a view.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MatlibTestUtil.h"

using Ravell::LinBuf;
using Ravell::matrix;

namespace
{
// values holds the elements row by row and needs at least rows * cols entries: with 3 columns,
// element [1][2] is values[5].
template <class T>
matrix<T> filled(long rows, long cols, const std::vector<T>& values)
{
    matrix<T> m = mt::make<T>(rows, cols);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = values[static_cast<size_t>(r * cols + c)];
    return m;
}
} // namespace

// Every value is followed by a space, the last of a row too, and every row by a line feed. Files
// compared byte by byte depend on that trailing space.
TEST(MatrixTextFile, LongMatrixWritesTheDocumentedLinesAndReadsBack)
{
    mt::TempDir dir;
    const std::string path = dir.file("m.txt");
    matrix<long> m = filled<long>(2, 3, {1, 2, 3, 4, 5, -6});
    ASSERT_FALSE(m.writeASCII(path).isError());
    EXPECT_EQ("1 2 3 \n4 5 -6 \n", mt::slurp(path));

    // 99 does not occur in the file, so an element that readASCII skipped would show up in the
    // comparison.
    matrix<long> back = mt::make<long>(2, 3, 99L);
    ASSERT_FALSE(back.readASCII(path).isError());
    for (long r = 0; r < 2; ++r)
        for (long c = 0; c < 3; ++c)
            EXPECT_EQ(m[r][c], back[r][c]);
}

// The size comes from the matrix and not from the file. With 2 columns the 3 is left over in row
// 0; with 4 columns the line ends one value early; a third row meets the end of the file. One row
// of 3 is accepted, and the second line stays unread.
TEST(MatrixTextFile, ReadIntoOtherSizesGivesTheRowOfTheFault)
{
    mt::TempDir dir;
    const std::string path = dir.file("m.txt");
    mt::spit(path, "1 2 3 \n4 5 -6 \n");
    struct Case
    {
        long rows, cols;
        std::string detail;
    } cases[] = {
        {2, 2, "additional data in scanline 0"},
        {2, 4, "missing data in scanline 0"},
        {3, 3, "unexpected end of file in scanline 2"},
        {1, 3, ""},
    };
    for (const Case& c : cases)
    {
        mt::LogSink log;
        matrix<long> m = mt::make<long>(c.rows, c.cols);
        ErrorValue ev = m.readASCII(path);
        if (c.detail.empty())
        {
            EXPECT_FALSE(ev.isError()) << ev.getMsg();
            continue;
        }
        // readASCII puts its own text and the path in front of the error from the stream reader,
        // so the whole chain is compared.
        EXPECT_EQ("matrix<T>::readASCII : failed to read " + path + ": failed to read matrix from ASCII file\n  - " +
                      c.detail,
                  ev.getMsg());
        // The error carries code 0, so the cause has to be taken from the message.
        EXPECT_EQ(0, ev.getCode());
        EXPECT_TRUE(log.contains("Ravell::matrix<T>::freadASCII: failed to read ASCII file: " + c.detail));
    }
}

TEST(MatrixTextFile, AcceptedAndRefusedLineForms)
{
    mt::TempDir dir;
    // A lone CR does not end a line, so there the 3 counts as surplus in row 0. In the case after
    // it the line feed behind 3 ends row 1 one value short.
    struct Case
    {
        const char* text;
        long rows, cols;
        const char* detail; // null: accepted
    } cases[] = {
        {"1 2\n3 4", 2, 2, nullptr},         // no LF at the end
        {"1 2 \n\n\n3 4 \n", 2, 2, nullptr}, // blank lines between rows
        {"1 2 \r\n3 4 \r\n", 2, 2, nullptr}, // CR LF
        {"1 2 \r3 4 \r", 2, 2, "additional data in scanline 0"},
        {"1 2\n3\n4\n", 2, 2, "missing data in scanline 1"},
        {"1\t2\t3\t4\t", 2, 2, nullptr}, // tabs: no line test at all
        {"1 x\n", 1, 2, "missing data in scanline 0"},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("case.txt");
        mt::spit(path, c.text);
        // The fill of -1 occurs in none of the texts, so it cannot pass for a value that was read.
        matrix<int> m = mt::make<int>(c.rows, c.cols, -1);
        ErrorValue ev = m.readASCII(path);
        if (c.detail == nullptr)
        {
            EXPECT_FALSE(ev.isError()) << c.text << ": " << ev.getMsg();
            // These two checks fit a 2x2 matrix holding 1 to 4. A new accepted case has to have
            // the same size and values.
            EXPECT_EQ(1, m[0][0]);
            EXPECT_EQ(4, m[1][1]);
        }
        else
        {
            EXPECT_NE(std::string::npos, ev.getMsg().find(c.detail)) << c.text << ": " << ev.getMsg();
        }
    }
    // the value before the letter stays stored
    const std::string path = dir.file("letter.txt");
    // A failed read is not undone: the elements before the fault are already overwritten, the ones
    // after it keep their old value.
    mt::spit(path, "7 x\n");
    matrix<int> m = mt::make<int>(1, 2, -1);
    EXPECT_TRUE(m.readASCII(path).isError());
    EXPECT_EQ(7, m[0][0]);
    EXPECT_EQ(-1, m[0][1]);
}

// The line holds exactly the two values the matrix needs and is refused all the same: behind 600
// spaces the line feed is not recognised, and the row counts as not ended.
TEST(MatrixTextFile, LongSeparatorRunHidesTheLineFeed)
{
    mt::TempDir dir;
    const std::string path = dir.file("sep.txt");
    mt::spit(path, "1 2" + std::string(600, ' ') + "\n");
    matrix<int> m = mt::make<int>(1, 2);
    ErrorValue ev = m.readASCII(path);
    EXPECT_NE(std::string::npos, ev.getMsg().find("additional data in scanline 0")) << ev.getMsg();
}

TEST(MatrixTextFile, FloatsAndBytes)
{
    mt::TempDir dir;
    const std::string fpath = dir.file("f.txt");
    matrix<float> f = filled<float>(1, 3, {0.1f, 0.0000004f, -0.0000004f});
    ASSERT_FALSE(f.writeASCII(fpath).isError());
    // Six decimals are written, so 0.0000004 is lost and its negative keeps just the sign. Small
    // floats do not survive a round trip in this format.
    EXPECT_EQ("0.100000 0.000000 -0.000000 \n", mt::slurp(fpath));

    const std::string dpath = dir.file("d.txt");
    mt::spit(dpath, "0.1 2.5\n");
    matrix<double> d = mt::make<double>(1, 2);
    ASSERT_FALSE(d.readASCII(dpath).isError());
    // Exact equality holds if the text is parsed as a double; going through a float would give
    // about 0.1000000015.
    EXPECT_EQ(0.1, d[0][0]);
    EXPECT_EQ(2.5, d[0][1]);

    const std::string bpath = dir.file("b.txt");
    // Bytes are written and read as characters, not as numbers: 65 appears as A.
    matrix<unsigned char> b = filled<unsigned char>(1, 3, {'A', 'B', 'C'});
    ASSERT_FALSE(b.writeASCII(bpath).isError());
    EXPECT_EQ("A B C \n", mt::slurp(bpath));
    matrix<unsigned char> bb = mt::make<unsigned char>(1, 3);
    ASSERT_FALSE(bb.readASCII(bpath).isError());
    EXPECT_EQ('A', bb[0][0]);
    EXPECT_EQ('C', bb[0][2]);
}

// The comma belongs to the format and the space is still added after it. The reader has to be
// given the same format, or it would stop at the comma.
TEST(MatrixTextFile, CallerFormatWithCommaRoundTrips)
{
    mt::TempDir dir;
    const std::string path = dir.file("c.txt");
    matrix<unsigned short> m = filled<unsigned short>(2, 2, {1, 65535, 300, 0});
    ASSERT_FALSE(m.writeASCII(path, "%hu,").isError());
    EXPECT_EQ("1, 65535, \n300, 0, \n", mt::slurp(path));
    matrix<unsigned short> back = mt::make<unsigned short>(2, 2);
    ASSERT_FALSE(back.readASCII(path, "%hu,").isError());
    EXPECT_EQ(65535, back[0][1]);
    EXPECT_EQ(300, back[1][0]);
}

// The stream forms report a null handle through the returned error, and a matrix that could not be
// read keeps its values.
TEST(MatrixTextFile, StreamFormsAndEmptyViews)
{
    matrix<int> m = filled<int>(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ("fwriteASCII: invalid file handle", m.fwriteASCII(nullptr).getMsg());
    {
        mt::LogSink log;
        ErrorValue ev = m.freadASCII(nullptr);
        EXPECT_EQ("failed to read matrix from ASCII file\n  - invalid file handle.", ev.getMsg());
        EXPECT_EQ(1, m[0][0]);
    }

    FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    ASSERT_FALSE(m.fwriteASCII(f, "%5d").isError());
    // views of no columns and of no rows, laid out by hand
    matrix<int> rowsOnly(m);
    // Both fields that hold the width are set, so that the view has 2 rows of 0 columns; the same
    // is done for the height below.
    rowsOnly.m_aoi.dx = 0;
    rowsOnly.m_aoi_dx = 0;
    ASSERT_FALSE(rowsOnly.fwriteASCII(f).isError());
    matrix<int> none(m);
    none.m_aoi.dy = 0;
    none.m_aoi_dy = 0;
    ASSERT_FALSE(none.fwriteASCII(f).isError());
    // The C library requires a repositioning call between writing to a stream and reading from it.
    std::rewind(f);
    char buf[128] = {};
    const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
    std::fclose(f);
    // The width of 5 pads each number, and the space still follows. The last two line feeds come
    // from the two rows without columns; the view without rows adds nothing.
    EXPECT_EQ("    1     2     3 \n    4     5     6 \n\n\n", std::string(buf, n));
}

TEST(MatrixTextFile, OpenFailures)
{
    mt::LogSink log;
    matrix<int> m = mt::make<int>(1, 1);
    const std::string missing = "/nonexistent-dir/x.txt";
    EXPECT_EQ("Failed to open " + missing + "  for writing", m.writeASCII(missing).getMsg());
    EXPECT_EQ("matrix<T>::readASCII : failed to read " + missing + ": failed to open file for reading",
              m.readASCII(missing).getMsg());
    // When the file cannot be opened the stream reader is not reached, so its log line must be
    // missing.
    EXPECT_FALSE(log.contains("freadASCII"));
}

TEST(MatrixPrefetch, RoomBehindTheView)
{
    std::vector<unsigned char> block(410);
    // 2 rows of 92 elements with 8 bytes of padding: pitch 100, 210 bytes after the view.
    matrix<unsigned char> m(2, 92, LinBuf<unsigned char>(block.data(), block.size(), 8));
    ASSERT_EQ(100, m.m_aoi_memlinelen);
    EXPECT_EQ(210, m.PrefetchableBytes());
    EXPECT_EQ(210, m.PrefetchablePixels());
    // The expected counts fit (room + argument) / pitch, rounded down: (210 + 8) / 100 is 2 and
    // (210 + 90) / 100 is 3. The argument thus stands for bytes that the last line may lack.
    EXPECT_EQ(2, m.PrefetchableLines(8));
    EXPECT_EQ(3, m.PrefetchableLines(90));
    EXPECT_EQ(2, m.PrefetchableLines());

    std::vector<unsigned short> words(150); // 300 bytes
    // 300 is the byte size of 150 elements. Two lines of 100 bytes leave 100 bytes, which are 50
    // elements.
    matrix<unsigned short> w(2, 50, LinBuf<unsigned short>(words.data(), 300, 0));
    EXPECT_EQ(100, w.PrefetchableBytes());
    EXPECT_EQ(50, w.PrefetchablePixels());
    // exactly one pitch behind the view
    EXPECT_EQ(1, w.PrefetchableLines(10));
    EXPECT_EQ(2, w.PrefetchableLines(100));

    matrix<int> empty;
    EXPECT_EQ(0, empty.PrefetchableBytes());
    EXPECT_EQ(0, empty.PrefetchablePixels());
    EXPECT_EQ(0, empty.PrefetchableLines());
}
