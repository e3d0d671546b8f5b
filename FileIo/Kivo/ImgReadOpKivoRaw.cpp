/*
 * Reads a raw camera frame in two stages: the header gives size, sample depth, byte order and
 * metadata, and the pixel stage then fills plane 0 of an image with 16-bit values. The root
 * section at the front picks between two header layouts, and both leave their results in the same
 * members, which the pixel stage, the unpacker and imgInfo use. The header therefore has to be
 * read before readImageToImage, which refuses to run while the version is still 0. File access
 * goes through readBytes, which checks the range first.
 */
#include "FileIo/Kivo/ImgReadOpKivoRaw.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/StringUtil.h"

namespace Kivo
{
// The metadata map holds a shared copy of the version 3 header under this key, so code that looks
// it up has to use the same text.
const char* const KIVO_HEADER_METADATA_KEY = "KivoFileHeaderV3";

namespace
{
// A text field up to its first NUL, never past its width.
std::string rawText(const char* field, size_t width)
{
    return std::string(field, strnlen(field, width));
}

// Bytes of width x height samples of the given bits, saturating instead of wrapping.
uint64_t sampleBytes(uint64_t width, uint64_t height, uint64_t bits)
{
    // The product is taken before the division, which rounds down: 3 samples of 12 bits give 4
    // bytes. The cap at INT64_MAX lets callers cast the result to int64_t without it turning
    // negative.
    const unsigned __int128 bytes = (unsigned __int128)width * height * bits / 8;
    return bytes > (unsigned __int128)INT64_MAX ? (uint64_t)INT64_MAX : (uint64_t)bytes;
}

// Gives the image a single plane. An exception during the allocation becomes a returned error, so
// callers have one kind of failure to test for.
ErrorValue resizeToPlane(Ravell::img<unsigned short>& image, int64_t rows, int64_t columns)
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

ImgReadOpKivoRaw::ImgReadOpKivoRaw(const std::string& path)
    : Kivo::Beam::ZrImgReadOp<Kivo::Beam::KivoImg>(path), ErrorObject(ErrorObject::Plain, "ReadOpKivoRaw")
{
    reset();
}

ImgReadOpKivoRaw::ImgReadOpKivoRaw(const std::string& path, Kivo::Beam::ZRImage* image)
    : Kivo::Beam::ZrImgReadOp<Kivo::Beam::KivoImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpKivoRaw")
{
    reset();
}

ImgReadOpKivoRaw::~ImgReadOpKivoRaw() {}

// Puts the members back to the state before a header was read. Version 0 is the mark that
// readImageToImage tests for, and byte order 0 means not known yet, next to the 1 and 2 that the
// header readers set.
void ImgReadOpKivoRaw::reset()
{
    mHeight = 0;
    mWidth = 0;
    mBitsPerSample = 0;
    mByteOrder = 0;
    mHeaderVersion = 0;
    std::memset(&mOldHeader, 0, sizeof(mOldHeader));
    Kivo::reset(mHeader);
    mMetaData.resetAll();
    mMetaDataMap.clear();
}

// Every read is checked against the file's real length in 64 bits before it is made.
ErrorValue ImgReadOpKivoRaw::readBytes(void* destination, int64_t offset, int64_t count)
{
    // The accessor takes int counts, so a block of more than INT_MAX bytes is refused with the
    // same message as a read past the end.
    if (offset < 0 || count < 0 || offset + count > fileSize() || count > INT_MAX)
        return ErrorValue("Read over end of file.");
    return mFileAccessor->read(destination, (int)offset, (int)count);
}

ErrorValue ImgReadOpKivoRaw::read(bool headerOnly)
{
    ErrorValue ev = readHeader();
    if (ev.isError())
        return ev.propagate("readHeader failed.");
    if (headerOnly)
        return ErrorValue();
    // The plane takes the size stored in the image object. readImageToImage then compares it with
    // the size from the header, so a plane that is too small gives an error and not a write past
    // its end.
    ev = resizeToPlane(*mImage, mImage->mHeight, mImage->mWidth);
    if (ev.isError())
        return ev;
    ev = readImageToImage(mImage);
    if (ev.isError())
        return ev.propagate("readImageToImage failed.");
    return ErrorValue();
}

ErrorValue ImgReadOpKivoRaw::readHeader()
{
    // The root section is read on its own first, since it holds the version and the header size
    // that decide how the rest is read.
    unsigned char rootBytes[sizeof(RootInformation)];
    ErrorValue ev = readBytes(rootBytes, mReadPos, sizeof(rootBytes));
    if (ev.isError())
        return ev.propagate("Error reading header.");
    mReadPos += sizeof(rootBytes);
    RootInformation root;
    loadHeader(rootBytes, sizeof(rootBytes), root);

    // A root section that fails the check is read as version 3: the data size decides.
    mHeaderVersion = checkKivoFile(root).isError() ? 3 : (int64_t)root.headerVersion;

    // Apart from 0, which is refused, other version numbers go to the version 3 layout, including
    // the 3 assigned above when the check fails.
    if (mHeaderVersion == 1 || mHeaderVersion == 2)
        return readVersion12(root);
    if (mHeaderVersion == 0)
        return ErrorValue("Unknown KIVORAW file version %ld.", (long)mHeaderVersion);
    return readVersion3(root);
}

ErrorValue ImgReadOpKivoRaw::readVersion12(const RootInformation& root)
{
    // The full header starts at offset 0 and contains the root section again, so the read position
    // goes back to the start.
    mReadPos = 0;
    std::vector<unsigned char> bytes(root.headerSize);
    ErrorValue ev = readBytes(bytes.data(), 0, root.headerSize);
    if (ev.isError())
        return ev.propagate("Error reading %d bytes as an KIVORAW header.", (int)root.headerSize);
    loadHeader(bytes.data(), bytes.size(), mOldHeader);
    // One of the two header structs holds data at a time. The other is cleared together with the
    // metadata map, so nothing of an earlier header stays in them.
    Kivo::reset(mHeader);
    mMetaDataMap.clear();

    if (mOldHeader.rootInformation.magic != KIVO_MAGIC)
        return ErrorValue("Not an KIVO image, wrong magic number %x in header", mOldHeader.rootInformation.magic);
    mWidth = mOldHeader.width;
    mHeight = mOldHeader.height;
    // The type decides how the pixels are handled later: type 1 is unpacked from 12 bits, type 2
    // is copied as it stands.
    if (mOldHeader.imageType() == 1)
        mBitsPerSample = 12;
    else if (mOldHeader.imageType() == 2)
        mBitsPerSample = 16;
    else
        return ErrorValue("Unknown image type %d found in header", (int)mOldHeader.imageType());
    // A value other than KIVO_LITTLEEND becomes 1, which readImageToImage refuses later; the
    // header and its metadata can still be read.
    mByteOrder = mOldHeader.rootInformation.byteOrder == KIVO_LITTLEEND ? 2 : 1;
    fillMetadataFromHeader(mOldHeader, mFileName);
    return ErrorValue();
}

ErrorValue ImgReadOpKivoRaw::readVersion3(const RootInformation& root)
{
    mReadPos = 0;
    unsigned char bytes[sizeof(KivoFileHeaderV3)];
    ErrorValue ev = readBytes(bytes, 0, sizeof(bytes));
    if (ev.isError())
        return ev.propagate("Error reading %d bytes as an KIVORAW header V3.", (int)root.headerSize);
    loadHeader(bytes, sizeof(bytes), mHeader);
    std::memset(&mOldHeader, 0, sizeof(mOldHeader));
    mMetaDataMap.clear();

    // These two calls serve as checks on the header. Their 32-bit results aren't used, because the
    // sizes are worked out again below.
    unsigned imageSize32 = 0;
    unsigned fullSize32 = 0;
    ev = getImageDataSize(mHeader, imageSize32);
    if (ev.isError())
        return ev.propagate("Could not retrieve image data size from KIVORAW header V3");
    ev = getFullImageDataSize(mHeader, fullSize32);
    if (ev.isError())
        return ev.propagate("Could not retrieve full image data size from KIVORAW header V3");

    // The sizes are matched in 64 bits: a header whose 32-bit products wrap cannot match a file.
    const ImageDataInformation& d = mHeader.imageDataInformation;
    // Types other than the packed one count as 16 bits per sample here; an unknown type is refused
    // further down, after the sizes are matched.
    const uint64_t bits = d.dataType == KIVO_IT_BAYER12BITPACKED ? 12 : 16;
    const int64_t dataSize = fileSize() - (int64_t)root.headerSize;
    const int64_t imageSize = (int64_t)sampleBytes(d.imageWidth, d.imageHeight, bits);
    const int64_t fullSize = (int64_t)sampleBytes(d.fullImage.width, d.fullImage.height, bits);
    // The exact match with the image size is tried first; otherwise the file must hold at least
    // the full image, and extra bytes at its end are accepted. With an 8 x 2 image (24 bytes at 12
    // bits) and an 8 x 4 full image (48 bytes), 24 bytes of data select 8 x 2, 30 are an error,
    // and 48 or 60 select 8 x 4.
    if (dataSize == imageSize)
    {
        mWidth = d.imageWidth;
        mHeight = d.imageHeight;
    }
    else if (dataSize < fullSize)
    {
        return ErrorValue("Image Data size (%lld bytes) of file did not match any size in the KIVORAW header V3. "
                          "(fullSize=%lld imageSize=%lld bytes)",
                          (long long)dataSize, (long long)fullSize, (long long)imageSize);
    }
    else
    {
        mWidth = d.fullImage.width;
        mHeight = d.fullImage.height;
    }

    // 12-bit samples in 16-bit words need no unpacking, so they take the same path as true 16-bit
    // data.
    if (d.dataType == KIVO_IT_BAYER12BITPACKED)
        mBitsPerSample = 12;
    else if (d.dataType == KIVO_IT_BAYER12BITIN16BITLSB || d.dataType == KIVO_IT_BAYER16BIT)
        mBitsPerSample = 16;
    else
        return ErrorValue("Unknown image data type %d found in header.", (int)d.dataType);
    mByteOrder = mHeader.rootInformation.byteOrder == KIVO_LITTLEEND ? 2 : 1;
    fillMetadataFromHeader(mHeader, mFileName);

    // The header travels with the image for the nodes that read camera values from it.
    mMetaDataMap.add(new MetaDatum(KIVO_HEADER_METADATA_KEY, std::make_shared<KivoFileHeaderV3>(mHeader)));
    return ErrorValue();
}

// Loads the pixels described by the header read before. An empty image is sized to the frame; one
// whose plane is at least as large keeps its size and is filled from the top left.
ErrorValue ImgReadOpKivoRaw::readImageToImage(Ravell::img<unsigned short>* image)
{
    if (mByteOrder == 1)
        return ErrorValue("Non little endian byte order is not supported yet.");
    if (!image)
        return ErrorValue("NULL image.");

    // The pixel data starts at a fixed offset that depends on the version alone.
    int64_t dataOffset = 0;
    if (mHeaderVersion == 1 || mHeaderVersion == 2)
        dataOffset = KIVO_HEADER_SIZE_V1;
    else if (mHeaderVersion >= 3)
        dataOffset = KIVO_HEADER_SIZE_V3;
    else
        return ErrorValue("Unknown version %ld. Please read header first.", (long)mHeaderVersion);

    // A header without pixels would leave no plane to read into.
    if (mWidth == 0 || mHeight == 0)
        return ErrorValue("Invalid image size %llu x %llu in KIVORAW header.", (unsigned long long)mWidth,
                          (unsigned long long)mHeight);

    const uint64_t byteCount = sampleBytes(mWidth, mHeight, mBitsPerSample);
    // Tested before the buffer is allocated, so a wrong size in the header can't ask for more
    // memory than the file is long. Even a saturated byteCount plus the offset still fits in
    // uint64_t.
    if ((uint64_t)dataOffset + byteCount > (uint64_t)fileSize())
    {
        ErrorValue ev("Read over end of file.");
        return ev.propagate("Error reading %ld bytes (%d x %d x %d) @ offset %d as KIVORAW image data.",
                            (long)byteCount, (int)mWidth, (int)mHeight, (int)mBitsPerSample, (int)dataOffset);
    }

    const bool empty =
        image->m_planes.empty() || image->m_dc < 1 || (image->m_planes[0].DY() == 0 && image->m_planes[0].DX() == 0);
    if (empty)
    {
        ErrorValue ev = resizeToPlane(*image, (int64_t)mHeight, (int64_t)mWidth);
        if (ev.isError())
            return ev;
    }
    else if ((uint64_t)image->m_planes[0].DY() < mHeight || (uint64_t)image->m_planes[0].DX() < mWidth)
    {
        // A caller's image must hold the whole frame: nothing is written past a smaller plane.
        return ErrorValue("Image of %ld x %ld pixels is smaller than the KIVORAW image of %llu x %llu pixels.",
                          (long)image->m_planes[0].DX(), (long)image->m_planes[0].DY(), (unsigned long long)mWidth,
                          (unsigned long long)mHeight);
    }

    // Counted in 16-bit units and rounded up, so 9 bytes get 5 units. The nothrow form returns
    // null on failure, which the next test relies on.
    std::unique_ptr<uint16_t[]> buffer(new (std::nothrow) uint16_t[(byteCount + 1) / 2]);
    if (!buffer)
        return ErrorValue("Out of memory. Could not allocate %ld bytes.", (long)byteCount);
    mReadPos = (int)dataOffset;
    ErrorValue ev = readBytes(buffer.get(), dataOffset, (int64_t)byteCount);
    if (ev.isError())
        return ev.propagate("Error reading %ld bytes (%d x %d x %d) @ offset %d as KIVORAW image data.",
                            (long)byteCount, (int)mWidth, (int)mHeight, (int)mBitsPerSample, (int)dataOffset);

    Ravell::matrix<unsigned short>& plane = image->m_planes[0];
    // Rows in the file and in the unpacked samples have no padding, so this is their exact length,
    // while the plane's own rows may lie further apart.
    const size_t rowBytes = (size_t)mWidth * sizeof(uint16_t);
    const uint64_t pixels = mWidth * mHeight;
    if (mBitsPerSample == 12)
    {
        // Direct unpacking writes one unbroken run, so the plane's rows have to follow each other
        // without a gap. With a single row, padding doesn't matter.
        const bool contiguous = mHeight <= 1 || (uint64_t)plane.m_aoi_memlinelen == rowBytes;
        if (contiguous && pixels % 8 == 0)
        {
            unpack12BitTo16BitBayerPattern(buffer.get(), plane[0]);
        }
        else
        {
            // Rows with padding, or a last group that is not whole: unpack, then copy row by row.
            std::vector<uint16_t> samples(pixels, 0);
            // The unpacker handles whole groups of 8 samples: 10 pixels take 15 bytes, which is
            // one group, and the last 2 samples keep the 0 they were created with.
            unpack12BitTo16BitBayerPattern(buffer.get(), samples.data());
            for (uint64_t r = 0; r < mHeight; ++r)
                std::memcpy(plane[(SInt)r], samples.data() + r * mWidth, rowBytes);
        }
    }
    else
    {
        // The bytes are copied unchanged, which gives correct values on a little-endian host, as
        // files marked with the other byte order were refused above.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer.get());
        for (uint64_t r = 0; r < mHeight; ++r)
            std::memcpy(plane[(SInt)r], bytes + r * rowBytes, rowBytes);
    }
    return ErrorValue();
}

// Takes its length from mWidth and mHeight: 8 x 2 pixels are 24 bytes, or two groups of 12. The
// source must hold that many bytes and the destination 8 samples for each group. Results stay
// within 0..4095 and aren't scaled up to 16 bits.
void ImgReadOpKivoRaw::unpack12BitTo16BitBayerPattern(const uint16_t* source, uint16_t* destination) const
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(source);
    const uint64_t groups = (mHeight * mWidth * 12 / 8) / 12;
    uint16_t* s = destination;
    for (uint64_t g = 0; g < groups; ++g, b += 12, s += 8)
    {
        // Three bytes make two samples, and the triples are taken in the order 1 2 3, 6 7 0, 11 4
        // 5, 8 9 10. The middle byte is split, its low half going to the top of the first sample
        // and its high half to the bottom of the second: 0x34, 0x52, 0x81 give 0x234 and 0x815.
        s[0] = (uint16_t)(b[1] | ((b[2] & 0x0F) << 8));
        s[1] = (uint16_t)((b[2] >> 4) | (b[3] << 4));
        s[2] = (uint16_t)(b[6] | ((b[7] & 0x0F) << 8));
        s[3] = (uint16_t)((b[7] >> 4) | (b[0] << 4));
        s[4] = (uint16_t)(b[11] | ((b[4] & 0x0F) << 8));
        s[5] = (uint16_t)((b[4] >> 4) | (b[5] << 4));
        s[6] = (uint16_t)(b[8] | ((b[9] & 0x0F) << 8));
        s[7] = (uint16_t)((b[9] >> 4) | (b[10] << 4));
    }
}

// Reports what the last header read left in the members, so before a read the width, height and
// depth are 0.
Kivo::Beam::ZRImgInfo ImgReadOpKivoRaw::imgInfo(bool withExtended)
{
    Kivo::Beam::ZRImgInfo info;
    info.type = Kivo::Beam::ZR_KIVORAW;
    info.width = (int)mWidth;
    info.height = (int)mHeight;
    info.depth = (int)mBitsPerSample;
    if (withExtended)
        info.addExtInfo("data encoding   ", "%s", "R-52 RAW");
    return info;
}

void ImgReadOpKivoRaw::fillMetadataFromHeader(const KivoFileHeaderV3& header, const std::string& fileName)
{
    const CameraDeviceInformation& camera = header.cameraDeviceInformation;
    const ClipInformation& clip = header.clipInformation;
    // projectFps counts thousandths of a frame per second. The time code needs a whole rate, so
    // 23976 is rounded to 24 here, while setFrameRate below gets 23.976.
    const U32 fps = (U32)lroundf((float)camera.projectFps / 1000.0f);
    mMetaData.setTimeCode(convertToTimeCode(camera.masterTc.timeCode, fps));
    mMetaData.setTimeCodeBCD(camera.masterTc.timeCode);
    mMetaData.setFrameRate((float)camera.projectFps / 1000.0f);
    mMetaData.setUserBits(camera.masterTc.userBits);

    std::string cameraType = rawText(camera.cameraType, sizeof(camera.cameraType));
    // An empty type is replaced so that the creator text doesn't begin with an underscore.
    if (cameraType.empty())
        cameraType = "0";
    // The type is followed by four numbers, each padded with zeros to 8 digits, so a cameraId of 7
    // adds "_00000007".
    mMetaData.setCreator(cameraType + asprintf("_%08d", (int)camera.cameraId) +
                         asprintf("_%08d", (int)camera.cameraIndex) + asprintf("_%08d", (int)camera.cameraRevision) +
                         asprintf("_%08d", (int)camera.cameraSerialNumber));
    mMetaData.setProjectName(rawText(clip.productionName, sizeof(clip.productionName)));
    mMetaData.setReelName(rawText(clip.reelName, sizeof(clip.reelName)));
    mMetaData.setJobName(rawText(clip.sceneName, sizeof(clip.sceneName)));
    mMetaData.setFileName(fileName);
}

// In this layout frameRate is already in frames per second and is used without scaling. User bits,
// reel name and job name aren't set here.
void ImgReadOpKivoRaw::fillMetadataFromHeader(const KivoFileHeader& header, const std::string& fileName)
{
    mMetaData.setTimeCode(convertToTimeCode(header.timeCode, header.frameRate));
    mMetaData.setTimeCodeBCD(header.timeCode);
    mMetaData.setFrameRate((float)header.frameRate);
    mMetaData.setCreator(rawText(header.creator, sizeof(header.creator)));
    mMetaData.setProjectName(rawText(header.projectName, sizeof(header.projectName)));
    mMetaData.setFileName(fileName);
}
} // namespace Kivo
