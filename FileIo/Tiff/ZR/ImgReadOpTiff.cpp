/*
 * Decodes a TIFF into a 16-bit planar image through a libtiff wrapper. open has to succeed first,
 * since the tags come from the open handle; read then checks the tags, sizes the planes, fills in
 * the image's description and has the pixels decoded into those planes. Failures inside read
 * travel as thrown ErrorValue objects and leave it logged and returned. imgInfo works from the
 * tags and the image type alone, so it needs no earlier read.
 */
#include "FileIo/Tiff/ZR/ImgReadOpTiff.h"
#include "FileIo/HeaderSize.h"

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/StringUtil.h"

#include <tiffio.h>

#include <boost/filesystem/operations.hpp>

#include <algorithm>

#include <cstdio>
#include <new>

namespace Kivo
{
namespace Beam
{
namespace
{
// Rounds up to 8 or 16 bits: 1 gives 8 and 12 gives 16, while a deeper value such as 32 is
// returned unchanged.
int depthOf(int maxBps)
{
    return maxBps <= 8 ? 8 : maxBps <= 16 ? 16 : maxBps;
}
} // namespace

ImgReadOpTiff::ImgReadOpTiff(const std::string& path, ZRImage* image)
    : ZrImgReadOp<TiffImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpTiff")
{
    // The writes below dereference mTypedImage, so construction stops here when the base class
    // holds none.
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    mTypedImage->mWidth = 0;
    mTypedImage->mHeight = 0;
    mTypedImage->mBitDepth = 0;
}

ImgReadOpTiff::~ImgReadOpTiff()
{
    mTiff.close();
}

ErrorValue ImgReadOpTiff::open()
{
    ErrorValue result;
    if (!mTiff.open(mFileName.c_str(), "r"))
    {
        logError("open failed.");
        result.setError("open failed.");
    }
    return result.propagate("Failed to open TIFF file %s.", mFileName.c_str());
}

ErrorValue ImgReadOpTiff::close()
{
    mTiff.close();
    return ErrorValue();
}

ErrorValue ImgReadOpTiff::readHeader()
{
    // The result is ignored because the call is made to have the tags read; a failure leaves as a
    // thrown ErrorValue, which read catches.
    mTiff.tags();
    return ErrorValue();
}

// With headerOnly set, just the tags are loaded, and the image's fields and planes stay as they
// were.
ErrorValue ImgReadOpTiff::read(bool headerOnly)
{
    ErrorValue result;
    try
    {
        result = readHeader();
        if (!result.isError() && !headerOnly)
        {
            const Ravell::CTiffTags& t = mTiff.tags();
            TiffImg& im = *mTypedImage;
            if (t.spp == 0)
                throw ErrorValue("No channel in image.");
            im.mBitDepth = depthOf(t.max_bps());
            // Far more samples than the file can hold, even compressed, are refused before anything is allocated.
            const HeaderSize samples = HeaderSize(t.width) * t.length * t.spp;
            boost::system::error_code ec;
            const uint64_t bytes = boost::filesystem::file_size(mFileName, ec);
            // The limit is 2^24 samples plus 1024 for each byte of the file, capped at 2^31. A
            // 10,000-byte file may declare up to 16,777,216 + 10,240,000 = 27,017,216 samples. If
            // the file size cannot be read, it counts as 0 and the base alone applies.
            const uint64_t limit = std::min<uint64_t>(uint64_t(1) << 31, (uint64_t(1) << 24) + 1024 * (ec ? 0 : bytes));
            // Width and length are also tested singly because both are cast to int below, and a
            // length of 0 would make the product 0 whatever the width.
            if (t.width > 0x7FFFFFFF || t.length > 0x7FFFFFFF || samples > limit)
                throw ErrorValue("Image of %ux%u pixels with %u samples each is too large.", t.width, t.length,
                                 static_cast<unsigned>(t.spp));
            logDebug("Will read image file in image memory %d x %d x %d", static_cast<int>(t.spp),
                     static_cast<int>(t.length), static_cast<int>(t.width));
            ErrorValue ev = im.adjustEv(t.spp, t.length, t.width, Ravell::Alignment(64, 16, 0, 8, 1),
                                        Kivo::Memory::StandardMemAllocator());
            if (ev.isError())
                throw ev;
            if (im.m_dc != t.spp)
                throw ErrorValue("%ld sample per pixel instead of %ld", static_cast<long>(im.m_dc),
                                 static_cast<long>(t.spp));
            im.mWidth = static_cast<int>(t.width);
            im.mHeight = static_cast<int>(t.length);
            im.mChannels = t.spp;
            // Replaces the rounded depth with the first sample's own bit count. readImageToImage
            // accepts only 8 or 16, so a 12-bit file, or one with no bit counts, is refused there.
            im.mBitDepth = t.bps.empty() ? 0 : t.bps[0];
            ev = readLut();
            if (ev.isError())
                throw ev;
            ev = readImageToImage(mTypedImage);
            if (ev.isError())
                throw ev;
        }
    }
    catch (const ErrorValue& e)
    {
        result = e;
        logError("%s", result.getMsg().c_str());
    }
    catch (std::bad_alloc&)
    {
        // Running out of memory becomes an ordinary error result, so callers handle it like a bad
        // file.
        result = ErrorValue("Out of memory.");
        logError("%s", result.getMsg().c_str());
    }
    return result.propagate("Failed to read TIFF file %s.", mFileName.c_str());
}

// Depth and file size come from mTypedImage, so the fields that read sets must be in place before
// this runs. The image argument may be larger than the file, but not smaller.
ErrorValue ImgReadOpTiff::readImageToImage(Ravell::img<unsigned short>* image)
{
    const int depth = mTypedImage->mBitDepth;
    if (depth != 8 && depth != 16)
    {
        close();
        logError("unsupported bits per sample value %d.", depth);
        return ErrorValue("unsupported bits per sample value %d.", depth);
    }
    // A null image or one without planes counts as 0 by 0 and so fails the checks against a width
    // or height above 0.
    const long cols = image && image->m_dc > 0 ? image->m_planes[0].DX() : 0;
    const long rows = image && image->m_dc > 0 ? image->m_planes[0].DY() : 0;
    if (cols < mTypedImage->mWidth)
    {
        logError("file contains more columns than image");
        return ErrorValue("file contains more columns than image");
    }
    if (rows < mTypedImage->mHeight)
    {
        logError("file contains more lines than image");
        return ErrorValue("file contains more lines than image");
    }
    const Ravell::TIFFERR code = mTiff.ReadU16(*image);
    if (code == Ravell::TIFFERR_NONE)
        return ErrorValue();
    // Codes without a text are reported by number. The detail goes to libtiff's error handler,
    // while the caller gets only a general message.
    const char* text = Ravell::tiffErrorText(code);
    const std::string message = text ? std::string(text) : asprintf("unknown error %ld", static_cast<long>(code));
    TIFFError("ImgReadOpTiff", "%s", message.c_str());
    printf("\n");
    return ErrorValue("Error loading image.");
}

ZRImgInfo ImgReadOpTiff::imgInfo(bool extended)
{
    const Ravell::CTiffTags& t = mTiff.tags();
    ZRImgInfo info;
    info.type = static_cast<ZRImgType>(mTypedImage->mImgType);
    info.width = static_cast<int>(t.width);
    info.height = static_cast<int>(t.length);
    // A 12-bit file shows depth 16 here; the 12 itself appears only in the extended "bits per
    // sample" entry.
    info.depth = depthOf(t.max_bps());
    if (!extended)
        return info;
    std::string bits;
    // Bounded by both counts, since bps may hold fewer entries than spp. Three 8-bit samples give
    // "8 8 8 ".
    for (size_t i = 0; i < t.spp && i < t.bps.size(); ++i)
        bits += std::to_string(t.bps[i]) + " ";
    info.addExtInfo("depth             ", "%d", static_cast<int>(t.depth));
    info.addExtInfo("samples per pixel ", "%d", t.spp);
    info.addExtInfo("bits per sample   ", "%s", bits.c_str());
    info.addExtInfo("photometric       ", "%s", t.tagname_photometric());
    info.addExtInfo("compression       ", "%s", t.tagname_compression());
    info.addExtInfo("orientation       ", "%s", t.tagname_orientation());
    info.addExtInfo("sampleformat      ", "%s", t.tagname_sampleformat());
    info.addExtInfo("planarconfig      ", "%s", t.tagname_planarconfig());
    return info;
}
} // namespace Beam
} // namespace Kivo
