#ifndef FILEIO_ZRIMGREADOP_H
#define FILEIO_ZRIMGREADOP_H

#include <string>

#include "FileIo/ImgReadOp.h"
#include "FileIo/ZRImage.h"
#include "lut/ZRlut.h"

namespace Kivo
{
namespace Beam
{
// Shared, non-template parts of ZrImgReadOp.
namespace ZrImgReadOpDetail
{
// Three-channel table of 2^bits entries scaling bits-wide codes to 16 bits, rounded to nearest.
ZR3ChanLut<unsigned long>* makeDefaultLut(int bits);
// Loader-option id of an image type ("DPX", "CIN", ...); null for types that take no options.
const char* loaderOptionId(int imgType);
// The options of one reader out of a text of several "ID(options)" groups; 0 or -1 (unclosed group).
int filterLoaderOptions(int imgType, std::string& options, const std::string& allOptions);
} // namespace ZrImgReadOpDetail

// Read operation over the image class T of one format: the target image, the LUT file name, the LUT
// in use and the sixteen built-in LUTs that scale 1- to 16-bit codes to 16 bits.
template <class T>
class ZrImgReadOp : public ImgReadOp
{
public:
    // Creates its own T and owns it.
    explicit ZrImgReadOp(const std::string& path);
    // Borrows the caller's image; the format operations refuse an image that is not a T.
    ZrImgReadOp(const std::string& path, ZRImage* image);
    ~ZrImgReadOp() override;

    // Accepts any text.
    ErrorValue setLoaderOptions(const char* options) override;

    // Installs the LUT for the next decode: the LUT file, or the built-in table of the bit depth.
    ErrorValue readLut();
    int filterLoaderOptions(std::string& options, std::string& fullOptions);

    const std::string& getLutFileName() const { return mLutFileName; }
    void setLutFileName(const std::string& name) { mLutFileName = name; }
    ZR3ChanLut<unsigned long>* getLut() const { return mLut; }
    // Made on first use: a read needs the table of one depth only, and an operation lives for one file.
    ZR3ChanLut<unsigned long>* getDefaultLut(int bits) const
    {
        if (bits < 1 || bits > 16)
            return nullptr;
        if (!mDefaultLuts[bits - 1])
            mDefaultLuts[bits - 1] = ZrImgReadOpDetail::makeDefaultLut(bits);
        return mDefaultLuts[bits - 1];
    }
    ZRImage* getImage() const { return mImage; }
    T* getTypedImage() const { return mTypedImage; }

protected:
    ZRImage* mImage;
    T* mTypedImage;
    bool mOwnsImage;
    std::string mLutFileName;
    ZR3ChanLut<unsigned long>* mLut;
    bool mOwnsLut;
    mutable ZR3ChanLut<unsigned long>* mDefaultLuts[16];
};

template <class T>
ZrImgReadOp<T>::ZrImgReadOp(const std::string& path)
    : ImgReadOp(path), mImage(nullptr), mTypedImage(nullptr), mOwnsImage(false), mLut(nullptr), mOwnsLut(false),
      mDefaultLuts()
{
    mTypedImage = new T();
    mImage = mTypedImage;
    mOwnsImage = true;
}

template <class T>
ZrImgReadOp<T>::ZrImgReadOp(const std::string& path, ZRImage* image)
    : ImgReadOp(path), mImage(image), mTypedImage(dynamic_cast<T*>(image)), mOwnsImage(false), mLut(nullptr),
      mOwnsLut(false), mDefaultLuts()
{
}

template <class T>
ZrImgReadOp<T>::~ZrImgReadOp()
{
    if (mOwnsImage && mImage)
        delete mImage;
    mImage = nullptr;
    mTypedImage = nullptr;
    if (mLut && mOwnsLut)
        delete mLut;
    mLut = nullptr;
    mOwnsLut = false;
    for (auto& lut : mDefaultLuts)
    {
        delete lut;
        lut = nullptr;
    }
}

template <class T>
ErrorValue ZrImgReadOp<T>::setLoaderOptions(const char*)
{
    return ErrorValue();
}

template <class T>
ErrorValue ZrImgReadOp<T>::readLut()
{
    if (!mImage)
        return ErrorValue("No image assigned to the reader.");
    if (mLut && mOwnsLut)
        delete mLut;
    mLut = nullptr;
    mOwnsLut = false;
    const int bits = mImage->mBitDepth;
    if (!mLutFileName.empty() && mLutFileName != "auto")
    {
        if (bits < 1 || bits > 16)
            return ErrorValue("no default lut for unsupported bit depth %d", bits);
        try
        {
            mLut = new ZR3ChanLut<unsigned long>(1UL << bits);
        }
        catch (...)
        {
            mLut = nullptr;
            return ErrorValue("System error. Out of memory.");
        }
        mOwnsLut = true;
        return mLut->readFile(mLutFileName, ZRlut<unsigned long>::LUT_AUTO, ZRlut<unsigned long>::LUT_FROM_CACHE);
    }
    mOwnsLut = false;
    mLut = getDefaultLut(bits);
    if (!mLut)
        return ErrorValue("no default lut for unsupported bit depth %d", bits);
    return ErrorValue();
}

template <class T>
int ZrImgReadOp<T>::filterLoaderOptions(std::string& options, std::string& fullOptions)
{
    return ZrImgReadOpDetail::filterLoaderOptions(mImage ? mImage->mImgType : 0, options, fullOptions);
}
} // namespace Beam
} // namespace Kivo

#endif
