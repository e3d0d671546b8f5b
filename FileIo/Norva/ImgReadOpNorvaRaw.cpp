#include "FileIo/Norva/ImgReadOpNorvaRaw.h"

#include <cstring>
#include <new>

#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Kivo
{
namespace
{
ErrorValue resizeImage(Ravell::img<unsigned short>& image, int64_t planes, int64_t rows, int64_t columns)
{
    try
    {
        return image.adjustEv(planes, rows, columns, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    }
    catch (const std::exception& e)
    {
        return ErrorValue("Could not allocate an image of %lld x %lld x %lld: %s", (long long)columns, (long long)rows,
                          (long long)planes, e.what());
    }
}
} // namespace

ImgReadOpNorvaRaw::ImgReadOpNorvaRaw(const std::string& path)
    : Kivo::Beam::ZrImgReadOp<Kivo::Beam::NorvaRawImg>(path), ErrorObject(ErrorObject::Plain, "ReadOpNorvaRaw"),
      mDefaultHeader(defaultNorvaRawHeader()), mHeader(mDefaultHeader), mFileSize(0)
{
}

ImgReadOpNorvaRaw::ImgReadOpNorvaRaw(const std::string& path, Kivo::Beam::ZRImage* image)
    : Kivo::Beam::ZrImgReadOp<Kivo::Beam::NorvaRawImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpNorvaRaw"),
      mDefaultHeader(defaultNorvaRawHeader()), mHeader(mDefaultHeader), mFileSize(0)
{
}

ImgReadOpNorvaRaw::~ImgReadOpNorvaRaw() {}

ErrorValue ImgReadOpNorvaRaw::readFileContent()
{
    if (mFileContent)
        return ErrorValue();
    const int64_t size = fileSize();
    if (size == 0)
        return ErrorValue("File is empty.");
    std::unique_ptr<unsigned char[]> content(new (std::nothrow) unsigned char[size]);
    if (!content)
        return ErrorValue("Out of memory. Could not allocate %lld bytes.", (long long)size);
    ErrorValue ev = mFileAccessor->read(content.get(), 0, (int)size);
    if (ev.isError())
        return ev;
    mFileContent = std::move(content);
    mFileSize = size;
    return ErrorValue();
}

ErrorValue ImgReadOpNorvaRaw::readHeader()
{
    ErrorValue ev = readFileContent();
    if (ev.isError())
        return ev;
    if (mFileSize < (int64_t)NORVA_RAW_HEADER_SIZE)
        return ErrorValue("File is too small for header.");

    loadHeader(mFileContent.get(), NORVA_RAW_HEADER_SIZE, mHeader);
    if (std::memcmp(mHeader.magic, NORVA_RAW_MAGIC, sizeof(NORVA_RAW_MAGIC)) != 0)
        mHeader = mDefaultHeader;
    else if (mHeader.version > NORVA_RAW_VERSION)
        return ErrorValue("Unsupported Norva Raw file version %d", (int)mHeader.version);

    Kivo::Beam::ZRImage& image = *mImage;
    image.mWidth = (int32_t)(uint32_t)(uint64_t)mHeader.width;
    image.mHeight = (int32_t)(uint32_t)(uint64_t)mHeader.height;
    if (image.mWidth <= 0 || image.mHeight <= 0)
        return ErrorValue("Invalid image size %d x %d in Norva Raw header.", image.mWidth, image.mHeight);

    if (mHeader.version < 2)
    {
        // Older buffers do not say how many channels they hold: the file size tells.
        const int64_t pixels = (int64_t)image.mWidth * image.mHeight;
        image.mChannels = 1;
        // Divided, not multiplied: width and height from the header may each be near 2^31.
        if (mFileSize / 8 >= pixels)
        {
            image.mChannels = 4;
        }
        else if (mFileSize / 4 >= pixels)
        {
            image.mChannels = 1;
            image.mWidth *= 2;
        }
    }
    else
    {
        image.mChannels = mHeader.channels < 1 ? 1 : mHeader.channels > 4 ? 4 : mHeader.channels;
    }
    return ErrorValue();
}

ErrorValue ImgReadOpNorvaRaw::read(bool headerOnly)
{
    ErrorValue ev = readFileContent();
    if (ev.isError())
        return ev;
    ev = readHeader();
    if (ev.isError())
        return ev;
    if (headerOnly)
        return ErrorValue();
    ev = checkDimensions(); // before any memory is taken for the frame
    if (ev.isError())
        return ev;
    ev = resizeImage(*mImage, mImage->mChannels, mImage->mHeight, mImage->mWidth);
    if (ev.isError())
        return ev;
    return readImageToImage(mImage);
}

ErrorValue ImgReadOpNorvaRaw::readImageToImage(Ravell::img<unsigned short>* image)
{
    if (!image)
        return ErrorValue("Provided image pointer is invalid.");
    ErrorValue ev = checkDimensions();
    if (ev.isError())
        return ev;
    const int64_t c = mImage->mChannels;
    const int64_t h = mImage->mHeight;
    const int64_t w = mImage->mWidth;
    const int64_t o = mHeader.dataOffset;

    const bool empty =
        image->m_planes.empty() || image->m_dc < 1 || (image->m_planes[0].DY() == 0 && image->m_planes[0].DX() == 0);
    if (empty)
    {
        ErrorValue ev = resizeImage(*image, c, h, w);
        if (ev.isError())
            return ev;
    }
    // A caller's image must hold every plane of the frame: nothing is written past it.
    bool fits = image->m_dc >= c && (int64_t)image->m_planes.size() >= c;
    for (int64_t i = 0; fits && i < c; ++i)
        fits = image->m_planes[i].DY() >= h && image->m_planes[i].DX() >= w;
    if (!fits)
        return ErrorValue("Image is smaller than the Norva raw image of %lld planes of %lld x %lld pixels.",
                          (long long)c, (long long)w, (long long)h);

    const unsigned char* samples = mFileContent.get() + (o / 2) * 2;
    for (int64_t i = 0; i < c; ++i)
    {
        Ravell::matrix<unsigned short>& plane = image->m_planes[i];
        for (int64_t y = 0; y < h; ++y)
        {
            unsigned short* row = plane[y];
            const unsigned char* p = samples + ((y * w) * c + i) * 2;
            if (c == 1)
            {
                std::memcpy(row, p, (size_t)w * 2); // little-endian samples, as in memory
                continue;
            }
            for (int64_t x = 0; x < w; ++x, p += c * 2)
                row[x] = (unsigned short)(p[0] | (p[1] << 8));
        }
    }
    return ErrorValue();
}

ErrorValue ImgReadOpNorvaRaw::checkDimensions() const
{
    const int64_t c = mImage->mChannels;
    const int64_t h = mImage->mHeight;
    const int64_t w = mImage->mWidth;
    const int64_t o = mHeader.dataOffset;
    // Wide arithmetic: a lying header cannot wrap into a size the file seems to hold.
    if (c < 1 || h < 0 || w < 0 || !mFileContent || (__int128)mFileSize < (__int128)c * h * w * 2 + o)
        return ErrorValue("File is too small for specified dimensions.");
    return ErrorValue();
}

Kivo::Beam::ZRImgInfo ImgReadOpNorvaRaw::imgInfo(bool)
{
    Kivo::Beam::ZRImgInfo info;
    info.type = Kivo::Beam::ZR_NORVA;
    info.width = (int)mHeader.width;
    info.height = (int)mHeader.height;
    info.depth = mHeader.channels;
    return info;
}
} // namespace Kivo
