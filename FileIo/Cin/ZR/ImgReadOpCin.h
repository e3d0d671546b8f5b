#ifndef FILEIO_CIN_ZR_IMGREADOPCIN_H
#define FILEIO_CIN_ZR_IMGREADOPCIN_H

#include <cstdint>
#include <string>

#include "FileIo/Cin/ZR/CinImg.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
namespace Beam
{
// One value/text pair of a Cineon label table; a table ends with a null text.
struct CinLabel
{
    int value;
    const char* text;
};
extern const CinLabel fidoByteOrder[];
extern const CinLabel fidoDataInterleave[];
// The text of the value; "Unknown" when the table does not hold it.
const char* cinLabel(const CinLabel* table, int value);

// Reads a one-, three- or four-channel 10-bit Cineon file into three 16-bit planes.
class ImgReadOpCin : public ZrImgReadOp<CinImg>, public ErrorObject
{
public:
    ImgReadOpCin(const std::string& path, ZRImage* image);
    ~ImgReadOpCin() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool extended) override;
    // "CIN(alpha)" shows the fourth channel of four-channel files in all three planes.
    ErrorValue setLoaderOptions(const char* options) override;

    ErrorValue setMasks();
    ErrorValue setLuts();

    ErrorValue read1ChanImageToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read3ChanImageToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read4ChanImageToTImage(Ravell::img<unsigned short>* image);

    const unsigned char* header() const { return mHeader; }
    bool alphaToRgb() const { return mAlphaToRgb; }
    int shift(int k) const { return mShift[k]; }
    uint64_t mask(int k) const { return mMask[k]; }

private:
    static ErrorValue channelsRefused(unsigned channels);
    // The error of a decoder of that many channels whose read ran past the end of the file.
    static ErrorValue dataEndError(unsigned channels, ErrorValue readError);
    uint32_t headerU32(unsigned offset) const;
    float headerF32(unsigned offset) const;
    // Stores the codes of file line k at their places; codes[x * stride + c] is plane c of pixel x.
    void placeLine(Ravell::img<unsigned short>* image, unsigned long k, const uint16_t* codes, unsigned stride);

    unsigned char mHeader[2048];
    uint8_t mPacking;
    int mShift[3];
    uint64_t mMask[3];
    bool mAlphaToRgb;
};
} // namespace Beam
} // namespace Kivo

#endif
