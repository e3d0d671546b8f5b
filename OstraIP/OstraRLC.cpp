// Run-length-coded 8-bit masks and 16-bit run-length code streams.

#include "OstraIP/OstraRLC.h"

#include <cstdio>
#include <cstring>

#include "OstraIP/OstraMatrixIP_UtilErrors.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Keeps both sizes within U16 and also keeps run lengths clear of 0xFFFF, the first half of the
// trailer. The longest counted run is 65533, since a run reaching the end of its row is stored
// with length 0.
const SInt kRlcMaxSize = 65534;
const RLCElementType kHeader0 = {0xFFFF, 0xFFFF};
const RLCElementType kHeader1 = {0x524C, 0x4301};
const RLCElementType kTrailer = {0xFFFF, 0x5555};

inline bool same(const RLCElementType& a, const RLCElementType& b)
{
    return a.len == b.len && a.val == b.val;
}

// Opens an RLC file for the caller (its signature names the errors).
EVT openFile(const std::string& path, const char* mode, FILE*& f, const char* caller)
{
    if (path.empty())
        return UT_ERR_FOR(caller, DataErr, "empty filename");
    f = std::fopen(path.c_str(), mode);
    if (f == nullptr)
        return UT_ERR_FOR(caller, DataErr, "unable to open file %s", path.c_str());
    return EVT();
}
} // namespace

// Builds the whole code in memory, replacing what mRLC held. A row 7 7 7 9 9 becomes (3,7) and
// (0,9): the last run needs no length because the row's width is known.
EVT RunLenghtCode::Encode(const matrix<unsigned char>& image)
{
    const SInt rows = image.DY();
    const SInt cols = image.DX();
    if (cols > kRlcMaxSize || rows > kRlcMaxSize)
        return UT_ERR(DataErr, "image too large, max size is (65534x65534)");
    // Shrinking to three slots drops the records of an earlier image but keeps the vector's
    // capacity, so repeated encoding rarely allocates.
    mRLC.resize(3, RLCElementType{0, 0});
    if (mRLC.capacity() < 32767)
        mRLC.reserve(32767);
    mRLC[0] = kHeader0;
    mRLC[1] = kHeader1;
    mRLC[2] = RLCElementType{static_cast<U16>(rows), static_cast<U16>(cols)};
    if (rows > 0 && cols > 0)
    {
        for (SInt r = 0; r < rows; ++r)
        {
            const unsigned char* p = image[r];
            U16 value = p[0];
            U16 len = 1;
            for (SInt c = 1; c < cols; ++c)
            {
                if (p[c] == value)
                    ++len;
                else
                {
                    // Written only when the value changes, so len is at least 1 here and cannot be
                    // mistaken for the 0 that ends a row.
                    mRLC.push_back(RLCElementType{len, value});
                    value = p[c];
                    len = 1;
                }
            }
            // Closes the row even if it is a single run, which gives every row exactly one record
            // of length 0; Decode counts rows by these.
            mRLC.push_back(RLCElementType{0, value});
        }
    }
    mRLC.push_back(kTrailer);
    return EVT();
}

EVT RunLenghtCode::Info(SInt& rows, SInt& cols) const
{
    // Two header records, the size and the trailer make four the smallest valid count.
    if (mRLC.size() <= 3)
        return UT_ERR(DataErr, "mRLC.size()=%u is too small", static_cast<unsigned>(mRLC.size()));
    if (!same(mRLC[0], kHeader0) || !same(mRLC[1], kHeader1))
        return UT_ERR(DataErr, "invalid RLC header");
    if (!same(mRLC.back(), kTrailer))
        return UT_ERR(DataErr, "invalid RLC trailer");
    // The outputs are set only after all checks have passed, so on an error the caller's values
    // stay as they were.
    rows = mRLC[2].len;
    cols = mRLC[2].val;
    return EVT();
}

EVT RunLenghtCode::Decode(matrix<unsigned char>& image) const
{
    if (image.DX() > kRlcMaxSize || image.DY() > kRlcMaxSize)
        return UT_ERR(DataErr, "image too large, max size is (65534x65534)");
    SInt rows = 0;
    SInt cols = 0;
    EVT ev = Info(rows, cols);
    if (ev.isError())
        return UT_CALLED_BY(ev);
    // The destination is never resized; the caller must give it the size that Info reports.
    if (rows != image.DY() || cols != image.DX())
        return UT_ERR(DataErr, "image size in RLC header (%ldx%ld) does not match destination image size (%ldx%ld)",
                      cols, rows, image.DX(), image.DY());
    const SInt n = static_cast<SInt>(mRLC.size());
    // Three leading records, at least one closing record per row and the trailer: 10 rows need 14
    // records or more.
    if (n < rows + 4)
        return UT_ERR(DataErr, "mRLC.size()=%ld is too small, need at least %ld", n, rows + 4);

    // The code comes from files: check every run against its row and the row count before
    // anything is written.
    {
        SInt row = 0;
        SInt col = 0;
        // Starts behind the size record and stops before the trailer. It follows row and col
        // exactly as the writing loop does, so that loop can do without bounds checks.
        for (SInt k = 3; k < n - 1; ++k)
        {
            if (row >= rows)
                return UT_ERR(DataErr, "RLC contains to many lines");
            const SInt len = mRLC[k].len;
            // A closing record is valid at any column, including one where the counted runs have
            // already filled the row.
            if (len == 0)
            {
                ++row;
                col = 0;
            }
            else if (col + len > cols)
                return UT_ERR(DataErr, "RLC run of %ld pixels at column %ld exceeds line %ld of %ld pixels", len, col,
                              row, cols);
            else
                col += len;
        }
    }

    SInt row = 0;
    SInt col = 0;
    for (SInt k = 3; k < n - 1; ++k)
    {
        unsigned char* p = image[row];
        // Records hold 16-bit values but the mask has 8-bit pixels, so only the low byte is used.
        const unsigned char v = static_cast<unsigned char>(mRLC[k].val & 0xFF);
        const SInt len = mRLC[k].len;
        if (len == 0)
        {
            // For a row of 5 pixels coded (3,7), (0,9), col is 3 here and the last 2 pixels become
            // 9. If counted runs already reach the end of the row, nothing is left to fill.
            if (col < cols)
                std::memset(p + col, v, static_cast<size_t>(cols - col));
            ++row;
            col = 0;
        }
        else
        {
            std::memset(p + col, v, static_cast<size_t>(len));
            col += len;
        }
    }
    return EVT();
}

// Writes the records as they stand after checking only their count; header and trailer are not
// tested here.
EVT RunLenghtCode::Write(std::string path) const
{
    if (mRLC.size() <= 3)
        return UT_ERR(DataErr, "mRLC.size()=%ld is too small", static_cast<long>(mRLC.size()));
    FILE* f = nullptr;
    EVT opened = openFile(path, "wb", f, __PRETTY_FUNCTION__);
    if (opened.isError())
        return opened;
    Kivo::logDbg("RLCWrite(): writing RLC file %s", path.c_str());
    for (const RLCElementType& e : mRLC)
    {
        // High byte first, whatever the byte order of the machine; Read puts the values together
        // the same way.
        std::fputc(e.len >> 8, f);
        std::fputc(e.len & 0xFF, f);
        std::fputc(e.val >> 8, f);
        std::fputc(e.val & 0xFF, f);
    }
    // The error flag of a stream stays set, so one test after the loop covers all the fputc calls.
    // fclose flushes buffered bytes and can fail by itself, for instance on a full disk.
    const bool failed = std::ferror(f) != 0;
    const bool closeFailed = std::fclose(f) != 0;
    if (failed || closeFailed)
        return UT_ERR(DataErr, "unable to write file %s", path.c_str());
    return EVT();
}

EVT RunLenghtCode::Read(std::string path)
{
    FILE* f = nullptr;
    EVT opened = openFile(path, "rb", f, __PRETTY_FUNCTION__);
    if (opened.isError())
        return opened;
    Kivo::logDbg("RLCRead(): reading RLC file %s", path.c_str());
    // Done only once the file is open, so a failed open keeps the earlier code.
    mRLC.clear();
    for (;;)
    {
        int b[4];
        b[0] = std::fgetc(f);
        // The end of the file is legal only here, between two records.
        if (b[0] == EOF)
            break;
        b[1] = std::fgetc(f);
        // Once a byte is missing, the later ones are set to EOF without reading on, so testing
        // b[3] catches every cut-off record, and b[1] and b[2] tell how much of it was there.
        b[2] = b[1] == EOF ? EOF : std::fgetc(f);
        b[3] = b[2] == EOF ? EOF : std::fgetc(f);
        if (b[3] == EOF)
        {
            std::fclose(f);
            if (b[1] == EOF)
                return UT_ERR(DataErr, "RLC file %s is corrupt (1)", path.c_str());
            if (b[2] == EOF)
                return UT_ERR(DataErr, "RLC file %s is corrupt (2)", path.c_str());
            return UT_ERR(DataErr, "RLC file %s is corrupt (3)", path.c_str());
        }
        mRLC.push_back(RLCElementType{static_cast<U16>(b[0] * 256 + b[1]), static_cast<U16>(b[2] * 256 + b[3])});
    }
    std::fclose(f);
    // Only the record count is tested here; header, trailer and runs are checked when Info or
    // Decode is called.
    if (mRLC.size() <= 3)
        return UT_ERR(DataErr, "mRLC.size()=%u is too small", static_cast<unsigned>(mRLC.size()));
    return EVT();
}
} // namespace Ravell

namespace Kivo
{
namespace Beam
{
// Bit 7 clear repeats the next word, bit 7 set copies the next words: 0x0003 0x1234 gives three
// pixels of 0x1234, while 0x0082 followed by two words copies those two. Bits 8 to 15 of a code
// word are ignored. On an error, the pixels expanded so far stay in the buffer.
int rle16_decode(unsigned short* pixels, int pixelCount, const unsigned short* code, int codeCount)
{
    int left = pixelCount;
    int words = codeCount;
    for (;;)
    {
        // Running out of code right after the last pixel is a normal end; no closing word is
        // required.
        if (words <= 0)
        {
            if (left == 0)
                return 1;
            Kivo::logErr("RLE error (1): no more RLE data");
            return 0;
        }
        const unsigned short w = *code++;
        --words;
        const int n = w & 0x7F;
        // A count of 0 ends the data, and words after it are not looked at.
        if (n == 0)
        {
            if (left == 0)
                return 1;
            Kivo::logErr("RLE error (2): %d missing pixels", left);
            return 0;
        }
        if (w & 0x80)
        {
            if (words < n)
            {
                Kivo::logErr("RLE error (3): %d entries missing in RLE data", n - words);
                return 0;
            }
            // Also catches code that goes on after the last pixel: left is then 0, and any
            // non-zero count is surplus.
            if (left < n)
            {
                Kivo::logErr("RLE error (4): %d surplus pixels in RLE data", n - left);
                return 0;
            }
            std::memcpy(pixels, code, static_cast<size_t>(n) * sizeof(unsigned short));
            code += n;
            words -= n;
        }
        else
        {
            if (words < 1)
            {
                Kivo::logErr("RLE error (5): %d entries missing in RLE data", 1);
                return 0;
            }
            if (left < n)
            {
                Kivo::logErr("RLE error (6): %d surplus pixels in RLE data", n - left);
                return 0;
            }
            const unsigned short v = *code++;
            --words;
            for (int k = 0; k < n; ++k)
                pixels[k] = v;
        }
        pixels += n;
        left -= n;
    }
}
} // namespace Beam
} // namespace Kivo
