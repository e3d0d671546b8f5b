/*
 * Declares the DPX form of the image write operation, holding the settings that writeCore reads
 * when write runs. They are public and can be set directly or through setBitDepth and
 * setConversion; nothing is checked until the write.
 */
#ifndef FILEIO_DPX_OSTRAIMGWRITEOPDPX_H
#define FILEIO_DPX_OSTRAIMGWRITEOPDPX_H

#include "FileIo/Dpx/CDPX.h"
#include "FileIo/OstraImgWriteOp.h"
#include "foundation/ByteOrder.h"
#include "foundation/ErrorObject.h"

namespace Ravell
{
// Writes DPX files of 10 or 16 bits per sample with 1, 3 or 4 channels through CDPX.
template <class T>
class OstraImgWriteOpDpx : public OstraImgWriteOp<T>, public ErrorObject
{
public:
    OstraImgWriteOpDpx(img<T>& image, MemBlockFileAccessor* accessor);
    ~OstraImgWriteOpDpx() override;

    const char* getFileExtension() const override { return "dpx"; }
    std::string getFormatString() const override;
    ErrorValue write(const std::string& fileName) override;
    void setConversion(long bitShift, unsigned short* lutR, unsigned short* lutG, unsigned short* lutB,
                       unsigned short* lutA) override;
    void setBitDepth(long bits) override { bitDepth = bits; }

    // 10 or 16; other values are refused during writing.
    long bitDepth;
    // The four tables are borrowed, and null by default.
    unsigned short* lutR;
    unsigned short* lutG;
    unsigned short* lutB;
    unsigned short* lutA;
    Kivo::ByteOrder byteOrder;
    // 0 or 6.
    long bitShift;
    bool lustreMask4;
    // Cannot be combined with lustreMask4.
    bool maskElement1;
    CDPX::ConvM4_t mask4Conversion;

private:
    void writeCore(CDPX& dpx, const std::string& target, const std::string& accessorName);
};

extern template class OstraImgWriteOpDpx<unsigned short>;
} // namespace Ravell

#endif
