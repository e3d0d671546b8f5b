#ifndef FILEIO_DPX_ZR_IMGREADOPDPX_H
#define FILEIO_DPX_ZR_IMGREADOPDPX_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ByteOrder.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
namespace Beam
{
// One value/text pair of a header label table; a table ends with a null text.
struct DpxLabel
{
    int value;
    const char* text;
};

extern const DpxLabel dpxByteOrder[];
extern const DpxLabel dpxDescription[];
extern const DpxLabel dpxEncoding[];
extern const DpxLabel dpxPacking[];
extern const DpxLabel dpxTransfer[];
extern const DpxLabel dpxColorimetric[];
// The text of the first entry with the value; "Unknown" when none has it.
const char* dpxLabel(const DpxLabel* table, int value);

// Whether this machine stores words most significant byte first, as "SDPX" files do.
constexpr bool kHostBigEndian = Kivo::detectMachineByteOrder() == Kivo::ByteOrderBigEndian;

// Reads one image element of a DPX file into three 16-bit planes through the LUT of its bit depth.
class ImgReadOpDpx : public ZrImgReadOp<DpxImg>, public ErrorObject
{
public:
    ImgReadOpDpx(const std::string& path, ZRImage* image);
    ~ImgReadOpDpx() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool withExtended) override;
    ImageMetaData* getImageMetaData() override;
    // Options of the "DPX(...)" group: element:0, element:1, overlay:1, alpha, Mask2, Mask2Overlay,
    // reswapImageData, default.
    ErrorValue setLoaderOptions(const char* options) override;

    // -- decoders of one element into the target's planes 0 to 2
    ErrorValue read8BitRGBToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read8BitRGBAToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read8BitABGRToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read10Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read16Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read16BitRGBAToTImage(Ravell::img<unsigned short>* image)
    {
        return read16Bit4ChanToTImage(image, "read16BitRGBAToTImage", true);
    }
    ErrorValue read16BitABGRToTImage(Ravell::img<unsigned short>* image)
    {
        return read16Bit4ChanToTImage(image, "read16BitABGRToTImage", false);
    }
    ErrorValue read10Bit4ChanToTImage(Ravell::img<unsigned short>* image, bool rgbaOrder);
    ErrorValue read10BitRGBAToTImage(Ravell::img<unsigned short>* image) { return read10Bit4ChanToTImage(image, true); }
    ErrorValue read10BitABGRToTImage(Ravell::img<unsigned short>* image)
    {
        return read10Bit4ChanToTImage(image, false);
    }
    ErrorValue read10BitCbYCr444ToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read10BitCbYCrY422ToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read1BitMatteToTImage(Ravell::img<unsigned short>* image, bool overlay);
    // One channel (descriptor 6) as grey in all three planes, each through its table: 10 bits as one
    // stream of samples, three per word across line ends (packing 1 or 2), or 16 bits per sample.
    ErrorValue read10BitLumaToTImage(Ravell::img<unsigned short>* image);
    ErrorValue read16BitLumaToTImage(Ravell::img<unsigned short>* image);
    // Packed RGB of 10 or 12 bits (packing 0): samples bit-contiguous from the least significant bit of
    // each 32-bit word, every line starting on a new word; as OpenImageIO and other tools write them.
    ErrorValue readPackedRGBToTImage(Ravell::img<unsigned short>* image, int bits);
    // 12-bit RGB filled into 16-bit words: packing 1 in the top 12 bits, packing 2 in the low 12 bits.
    ErrorValue read12Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image);

    // Option and header state, for callers and tests.
    uint32_t dataOffset() const { return mDataOffset; }
    int maskMode() const { return m_M2; }
    bool alpha() const { return mAlpha; }
    int element() const { return mElement; }
    int overlayElement() const { return mOverlayElement; }
    bool reswapImageData() const { return mReswapImageData; }

protected:
    uint32_t mDataOffset;
    int m_M2;
    bool mAlpha;
    int mElement;
    int mOverlayElement;
    bool mReswapImageData;

private:
    void resetOptions();
    // Before memory is sized: the element must be one the decoders take, and its data must lie inside
    // the file (sizes and offsets of a header are never trusted beyond the file's real length).
    ErrorValue checkBeforeSizing() const;
    // Orientations and line paddings no decoder reads (logged); no error otherwise.
    ErrorValue layoutRefused() const;
    bool fileIsBigEndian() const;
    // Sizes and planes of the target as the decoders need them; null on success.
    ErrorValue checkTarget(Ravell::img<unsigned short>* image, const char* decoder, bool needLut) const;
    static long planesOf(const Ravell::img<unsigned short>* image);
    ErrorValue seekData(uint32_t offset, const char* text);
    // Bytes of one 8-bit line in the file.
    long lineStride8(int bytesPerPixel) const;
    ErrorValue readData(void* buffer, long long bytes, const char* text);
    // As readData, but points at the bytes in the file's buffer.
    ErrorValue viewData(const unsigned char*& data, long long bytes, const char* text);
    // One line of `bytes` in the file's buffer; a short read is told with the line's number.
    ErrorValue viewScanline(const unsigned char*& data, long long bytes, long y);
    // `count` items of the whole element at `offset`.
    template <class T>
    ErrorValue readElement(std::vector<T>& buffer, long long count, uint32_t offset, const char* seekText,
                           const char* readText);
    // The frame of the decoders that read their element line by line.
    struct LineFormat;
    template <class Sample, class Convert>
    ErrorValue decodeLines(Ravell::img<unsigned short>* image, const LineFormat& format, Convert convert);
    // 8-bit pixels of bytesPerPixel bytes; order: the bytes of red, green and blue in a pixel.
    ErrorValue read8Bit(Ravell::img<unsigned short>* image, const char* decoder, int bytesPerPixel, const int order[3],
                        const char* seekText, const char* readText);
    ErrorValue read16Bit4ChanToTImage(Ravell::img<unsigned short>* image, const char* decoder, bool rgbaOrder);
};

// The bits below position `bits` as "1" and "." from the highest, a separator after every group;
// "<...>" around the 32-bit form when higher bits are set. The caller frees the text with delete[].
template <class T>
char* showBits(T value, int bits, int group, char separator);
template <>
char* showBits<int>(int value, int bits, int group, char separator);
} // namespace Beam
} // namespace Kivo

#endif
