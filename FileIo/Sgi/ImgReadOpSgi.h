#ifndef FILEIO_SGI_IMGREADOPSGI_H
#define FILEIO_SGI_IMGREADOPSGI_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileIo/ZRImage.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
namespace Beam
{
// The SGI image object.
class SgiImg : public ZRImage
{
public:
    SgiImg() : ZRImage(ZR_SGI), pixMin(0), pixMax(0), bpc(0) { mStorage = 0; }
    ~SgiImg() override {}
    int32_t pixMin;
    int32_t pixMax;
    int32_t bpc; // bytes per sample
};

// One value/text pair of a label table; a table ends with a null text.
struct SgiLabel
{
    int value;
    const char* text;
};
extern const SgiLabel sgiByteOrder[];
extern const SgiLabel sgiStorage[];
const char* sgiLabel(const SgiLabel* table, int value);

// Decodes one run-length coded row of 16-bit units into outCount samples (0xFFFF where none came).
bool rle_decompress(const uint16_t* in, int inCount, uint16_t* out, int outCount);

// Reads verbatim and run-length coded SGI files with three or four channels of 8, 12 or 16 bits into
// three 16-bit planes, top row first.
class ImgReadOpSgi : public ZrImgReadOp<SgiImg>, public ErrorObject
{
public:
    ImgReadOpSgi(const std::string& path, ZRImage* image);
    ~ImgReadOpSgi() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool extended) override;

    ErrorValue readImageToRBG(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRAW_8to10Bit(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRAW_12to10Bit(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRAW_16to10Bit(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRLE_8to10Bit(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRLE_12to10Bit(unsigned short* rowStarts[3], int* paddings);
    ErrorValue readRLE_16to10Bit(unsigned short* rowStarts[3], int* paddings);

    const unsigned char* header() const { return mHeader; }

private:
    // Refusals of the format before any sample is read; no error when the file's kind is read.
    ErrorValue channelsRefused() const;
    ErrorValue samplesRefused() const;
    // The name of the sample reader for the file's storage and bit depth.
    const char* sampleReader() const;
    // What a sample reader gives when the file ends before its data.
    static ErrorValue unexpectedEnd(const char* reader);
    unsigned short* row(unsigned short* start, int padding, int r) const;
    // LUT entry of a sample, the index kept inside the table.
    unsigned short lookup(int channel, unsigned v) const;
    ErrorValue readRleTables(const char* who, std::vector<uint32_t>& starts, std::vector<uint32_t>& lengths,
                             uint32_t& longest);

    unsigned char mHeader[512];
};
} // namespace Beam
} // namespace Kivo

#endif
