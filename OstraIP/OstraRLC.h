#ifndef OSTRAIP_OSTRARLC_H
#define OSTRAIP_OSTRARLC_H

#include <string>
#include <vector>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// -- run-length-coded 8-bit masks -------------------------------------------------------------------
// One record: run length, then value.
struct RLCElementType
{
    U16 len;
    U16 val;
};

// Header (FFFF FFFF, 524C 4301), size (rows, columns), per row runs ending in one (0, value)
// record for the rest of the row, trailer (FFFF 5555). Files hold the records big-endian.
class RunLenghtCode
{
public:
    EVT Encode(const matrix<unsigned char>& image);
    // The code is checked whole before the image is touched: runs past their row's end and rows
    // past the image's height are refused.
    EVT Decode(matrix<unsigned char>& image) const;
    EVT Info(SInt& rows, SInt& cols) const;
    EVT Write(std::string path) const;
    EVT Read(std::string path);

    std::vector<RLCElementType> mRLC;
};
} // namespace Ravell

namespace Kivo
{
namespace Beam
{
// Expands 16-bit run-length code words (bits 0-6 count, bit 7 literal) into pixels; 1 when
// exactly pixelCount pixels came out, else 0 after logging the error.
int rle16_decode(unsigned short* pixels, int pixelCount, const unsigned short* code, int codeCount);
} // namespace Beam
} // namespace Kivo

#endif
