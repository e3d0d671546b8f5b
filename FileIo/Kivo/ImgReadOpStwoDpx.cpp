/*
 * Reads R-48 frames from S.two DPX files, whose header states one size while the decoded plane has
 * another. read() loads the header, checks it, sizes the typed image for the decoded plane and
 * passes it to readImageToImage(), which reads the packed payload into a temporary 16-bit image
 * and decodes from there into the target. readImageToImage() takes size, descriptor and data
 * offset from the object's state, so the header must have been read before it is called.
 */
#include "FileIo/Kivo/ImgReadOpStwoDpx.h"

#include "FileIo/Kivo/ImgDecodeStwo.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Kivo
{
namespace Beam
{
namespace
{
const int STWO_DESCRIPTOR = 100;

// Gives the image a single 16-bit plane. An exception during allocation comes back as an
// ErrorValue, so callers have one failure path to test.
ErrorValue resizePlane(Ravell::img<unsigned short>& image, int64_t rows, int64_t columns)
{
    try
    {
        return image.adjustEv(1, rows, columns, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    }
    catch (const std::exception& e)
    {
        return ErrorValue("Could not allocate an image of %lld x %lld pixels: %s", (long long)columns, (long long)rows,
                          e.what());
    }
}
} // namespace

ImgReadOpStwoDpx::ImgReadOpStwoDpx(const std::string& path, ZRImage* image) : ImgReadOpDpx(path, image) {}

ImgReadOpStwoDpx::~ImgReadOpStwoDpx() {}

HeaderSize ImgReadOpStwoDpx::payloadBytes() const
{
    const HeaderSize w = mTypedImage->mWidth;
    const HeaderSize h = mTypedImage->mHeight;
    // Equals the 2H rows of 4W/3 16-bit words that readImageToImage() reads: a 1920 x 1080 header
    // gives 4 * 1080 * 2560 = 11059200 bytes. The division by 3 is exact because checkFormat()
    // tests the width before it calls this.
    return 4 * h * (4 * w / 3);
}

ErrorValue ImgReadOpStwoDpx::checkFormat() const
{
    const DpxImg& im = *mTypedImage;
    if (im.mDescriptor != STWO_DESCRIPTOR)
        return ErrorValue("ImgReadOpStwoDpx: wrong file format (%d != 0x64). Expected an STwo Dpx file",
                          (int)im.mDescriptor);
    // Lines are whole groups of 32 bytes only for widths that are multiples of 24.
    if (im.mWidth <= 0 || im.mHeight <= 0 || im.mWidth % 24 != 0)
        return ErrorValue("ImgReadOpStwoDpx: wrong file format (%d x %d, the width must be a positive multiple of "
                          "24). Expected an STwo Dpx file",
                          im.mWidth, im.mHeight);
    if ((int64_t)mDataOffset + payloadBytes() > fileSize())
        return ErrorValue("ImgReadOpStwoDpx: the payload of %lld bytes at offset %u lies beyond the end of the file "
                          "(%lld bytes)",
                          payloadBytes().count(), mDataOffset, (long long)fileSize());
    return ErrorValue();
}

ErrorValue ImgReadOpStwoDpx::read(bool headerOnly)
{
    ErrorValue result;
    try
    {
        result = readHeader();
        if (!result.isError())
            result = checkFormat();
        if (!result.isError() && !headerOnly)
        {
            DpxImg& im = *mTypedImage;
            // The target takes the decoded size: a 1920 x 1080 header becomes 2880 columns by 2160
            // rows. readImageToImage() refuses a plane of another size, so both places must keep
            // the same formula.
            result = resizePlane(im, 2 * (int64_t)im.mHeight, 3 * (int64_t)im.mWidth / 2);
            if (!result.isError())
                result = readImageToImage(mTypedImage);
        }
    }
    catch (const ErrorValue& ev)
    {
        result = ev;
    }
    catch (const std::exception& e)
    {
        result = ErrorValue("S.two decoding failed: %s", e.what());
    }
    result.propagate("Failed to read DPX file %s.", mFileName.c_str());
    return result;
}

ErrorValue ImgReadOpStwoDpx::readImageToImage(Ravell::img<unsigned short>* image)
{
    const DpxImg& im = *mTypedImage;
    const int64_t rows = 2 * (int64_t)im.mHeight;
    const int64_t columns = 3 * (int64_t)im.mWidth / 2;
    const bool hasPlane = image && image->m_dc >= 1 && !image->m_planes.empty();
    if (!hasPlane || image->m_planes[0].DX() != columns || image->m_planes[0].DY() != rows)
    {
        logError("image size doesn't match file size");
        return ErrorValue("readImageToImage failed. Image size doesn't match file size");
    }
    if (im.mDescriptor != STWO_DESCRIPTOR)
    {
        logError("wrong file format %d", (int)im.mDescriptor);
        return ErrorValue("wrong file format %d", (int)im.mDescriptor);
    }
    // read() has made this check already, but a direct caller may not have; it stops a payload
    // that runs past the end of the file before anything is allocated.
    ErrorValue ev = checkFormat();
    if (ev.isError())
    {
        logError("%s", ev.getMsg().c_str());
        return ev;
    }

    Ravell::img<unsigned short> payload;
    ev = resizePlane(payload, rows, 4 * (int64_t)im.mWidth / 3);
    if (ev.isError())
        return ev;
    ev = mFileAccessor->seek((int)mDataOffset, 0);
    if (ev.isError())
        return ErrorValue("seek error.");
    // One source line per plane row, each row through its pitch.
    const int lineBytes = (int)(payload.m_planes[0].DX() * 2);
    for (int64_t r = 0; r < rows; ++r)
    {
        ev = mFileAccessor->read(payload.m_planes[0][r], -1, lineBytes);
        if (ev.isError())
            return ErrorValue("read error");
    }
    ImgDecodeStwo().DecodeStwoR48RawDxpData(payload, *image);
    return ErrorValue();
}

ZRImgInfo ImgReadOpStwoDpx::imgInfo(bool withExtended)
{
    // The base class fills in the info first; size and depth are then overwritten with those of
    // the decoded plane, so the order matters.
    ZRImgInfo info = ImgReadOpDpx::imgInfo(withExtended);
    const DpxImg& im = *mTypedImage;
    info.type = (ZRImgType)im.mImgType;
    info.width = 3 * im.mWidth / 2;
    info.height = 2 * im.mHeight;
    info.depth = 16;
    if (withExtended)
        info.addExtInfo("data encoding   ", "%s", "R-48 S.two encoded");
    return info;
}
} // namespace Beam
} // namespace Kivo
