#ifndef FILEIO_KIVO_IMGDECODESTWO_H
#define FILEIO_KIVO_IMGDECODESTWO_H

#include "OstraIP/OstraImg.h"
#include "foundation/ErrorObject.h"
#include "foundation/KivoMem/MemAllocator.h"

// Decoder of R-48 camera raw held in S.two DPX files: 12-bit samples packed into the low nine
// bits of the 10-bit DPX components. Stateless.
class ImgDecodeStwo : public ErrorObject
{
public:
    ImgDecodeStwo();
    ~ImgDecodeStwo() override;

    // Decodes the payload in plane 0 of src into plane 0 of dst; dst's rows and columns decide
    // the work (src needs as many rows and 8/9 of dst's columns). Throws ErrorValue.
    void DecodeStwoR48RawDxpData(Ravell::img<unsigned short>& src, Ravell::img<unsigned short>& dst);

    // Decodes img into a new one-plane image of its rows and 9/8 of its columns and maps that
    // image into img.
    ErrorValue DecodeStwoR48RawDxp(Ravell::img<unsigned short>& img, const Kivo::Memory::MemAllocator& allocator);
};

#endif
