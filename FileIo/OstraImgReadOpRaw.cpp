#include "FileIo/OstraImgReadOpRaw.h"

#include "OstraIP/OstraImg.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Ravell
{
template <class T>
OstraImgReadOpRaw<T>::OstraImgReadOpRaw(img<T>* image) : OstraImgReadOp<T>(image), mAdaptSize(false), mQuiet(false)
{
}

template <class T>
OstraImgReadOpRaw<T>::~OstraImgReadOpRaw()
{
}

template <class T>
void OstraImgReadOpRaw<T>::setRawGeometry(unsigned long lines, unsigned long pixels, unsigned long bits,
                                          unsigned long channels, long headerSize)
{
    mRaw.mHeight = lines;
    mRaw.mWidth = pixels;
    mRaw.mBits = bits;
    mRaw.mChannels = channels;
    mRaw.mHeaderSize = headerSize;
}

template <class T>
ErrorValue OstraImgReadOpRaw<T>::read(const std::string& path, bool headerOnly)
{
    if (headerOnly)
    {
        Kivo::logWar("read: RAW has no header.");
        return ErrorValue();
    }
    img<T>* image = this->image;
    ErrorValue ev = mRaw.open(path, "rb");
    if (ev.isError())
        ev.propagate("mRaw.open() failed.");
    if (!ev.isError() && !image)
        ev = ErrorValue("No image assigned to the reader.");
    if (!ev.isError() && mAdaptSize)
    {
        const SInt channels = static_cast<SInt>(mRaw.mChannels);
        const SInt rows = static_cast<SInt>(mRaw.mHeight);
        const SInt cols = static_cast<SInt>(mRaw.mWidth);
        const bool fits = image->m_dc == channels && static_cast<SInt>(image->m_planes.size()) >= channels &&
                          channels > 0 && image->m_planes[0].DY() == rows && image->m_planes[0].DX() == cols;
        if (!fits)
        {
            ev = image->adjustEv(channels, rows, cols, Alignment(), Kivo::Memory::StandardMemAllocator());
            if (ev.isError())
                ev.propagate("adjustEv() failed.");
        }
    }
    if (!ev.isError())
    {
        if (!mQuiet)
        {
            Kivo::logDbg("OstraImgReadOpRaw::read: Image size %ld x %ld x %ld.", static_cast<long>(mRaw.mWidth),
                         static_cast<long>(mRaw.mHeight), static_cast<long>(mRaw.mChannels));
            Kivo::logDbg("OstraImgReadOpRaw::read: Reading image %s.", path.c_str());
        }
        ev = mRaw.read(*image, false);
        if (ev.isError())
            ev.propagate("mRaw.read() failed.");
    }
    if (!ev.isError())
    {
        ev = mRaw.close();
        if (ev.isError())
            ev.propagate("mRaw.close() failed.");
    }
    else
        mRaw.close();
    if (ev.isError())
    {
        Kivo::logErr("%s", ev.getMsg().c_str());
        ev.propagate("Failed to read RAW file %s.", path.c_str());
    }
    return ev;
}

template class OstraImgReadOpRaw<unsigned short>;
} // namespace Ravell
