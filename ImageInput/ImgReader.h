#ifndef IMAGEINPUT_IMGREADER_H
#define IMAGEINPUT_IMGREADER_H

#include <cstdio>
#include <memory>
#include <string>

#include "FileIo/ImageMetaData.h"
#include "FileIo/ZRImgInfo.h"
#include "FileIo/ZRImgType.h"
#include "OstraIP/OstraAlignment.h"
#include "OstraIP/OstraImg.h"
#include "foundation/ErrorObject.h"
#include "foundation/KivoMem/MemAllocator.h"
#include "foundation/MetaData/MetaDataMap.h"

namespace Kivo
{
namespace Beam
{
class ImgReadOp;
class ZRImage;
} // namespace Beam
} // namespace Kivo

// The one entry point through which image files are read: detects the type of a file by its
// magic number or extension, keeps one image object of that type and runs the type's read
// operation into it. readImage and the read functions throw ErrorValue; readHeader returns it.
class ImgReader : public ErrorObject
{
public:
    enum READ_METHOD : int
    {
        READ_BY_EXTENSION = 0,
        READ_BY_MAGIC = 1
    };
    enum DECODE_METHOD : int
    {
        DECODE_DPX = 0,
        DECODE_STWO_DPX = 1
    };

    ImgReader();
    // Takes over the decode method and the LUT file name; everything else starts fresh.
    ImgReader(const ImgReader& other);
    ~ImgReader() override;

    void setDecodeMethod(DECODE_METHOD method);
    void setRawImageData(int xsize, int ysize, int bitDepth, int headerSize, int channels);
    const ImageMetaData& metaData() const;
    // Metadata map of the last read that delivers metadata: a KIVORAW read hands on its camera
    // header under "KivoFileHeaderV3".
    const MetaDataMap& metaDataMap() const;
    const Kivo::Beam::ZRImgInfo& imgInfo() const { return m_imgInfo; }
    Kivo::Beam::ZRImgType currentType() const { return m_currentType; }
    const Ravell::img<unsigned short>* heldImage() const { return m_image.get(); }

    int getHeaderSize(const Kivo::Beam::ZRImgType& type) const;
    void closeFileHandler();
    void createImage(const Kivo::Beam::ZRImgType& type);

    Ravell::img<unsigned short> readImage(std::string name, READ_METHOD method, int imageNumber,
                                          Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);
    ErrorValue readHeader(const std::string& path, Kivo::Beam::ZRImgInfo* info, Ravell::Alignment alignment,
                          const Kivo::Memory::MemAllocator& allocator);

    Kivo::Beam::ZRImgInfo readBasedOnfileExt(const std::string& path, std::string extension, bool headerOnly,
                                             Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);
    Kivo::Beam::ZRImgInfo readBasedOnType(const std::string& path, const Kivo::Beam::ZRImgType& type, bool headerOnly,
                                          Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);

    template <class T>
    Kivo::Beam::ZRImgType readMagic(const std::string& path);
    template <class T>
    Kivo::Beam::ZRImgType getTypeFromMagic(const T magic) const;

    Kivo::Beam::ZRImgInfo readCin(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readDpx(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readSTwoDpx(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readSgi(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readTga(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readPict(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readTiff(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readKivoRaw(const std::string& path, bool headerOnly);
    Kivo::Beam::ZRImgInfo readNorvaRaw(const std::string& path, bool headerOnly);
    void readRaw(const std::string& path, Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);
    void readAccomYuv(const std::string& path);

private:
    ImgReader& operator=(const ImgReader&) = delete;

    Kivo::Beam::ZRImage* typedImage() const;
    // Opens the file for magic detection, or rewinds the one already open; false when it cannot be opened.
    bool openForMagic(const std::string& path);
    // Runs one read operation: open, read, close and image information in the type's order.
    Kivo::Beam::ZRImgInfo runReadOp(Kivo::Beam::ImgReadOp& op, bool headerOnly, bool infoBeforeClose);
    // The read operation of a header probe; null for DPX with an unknown decode method.
    std::unique_ptr<Kivo::Beam::ImgReadOp> headerReadOp(Kivo::Beam::ZRImgType type, const std::string& path);

    DECODE_METHOD m_decodeMethod;
    Kivo::Beam::ZRImgType m_currentType;
    Kivo::Beam::ZRImgInfo m_imgInfo;
    std::string m_lutFileName;
    std::unique_ptr<Ravell::img<unsigned short>> m_image;
    ImageMetaData m_metaData;
    FILE* m_file;
    int m_rawWidth;
    int m_rawHeight;
    int m_rawBitDepth;
    int m_rawHeaderSize;
    int m_rawChannels;
    MetaDataMap m_metaDataMap;
};

template <>
Kivo::Beam::ZRImgType ImgReader::readMagic<unsigned int>(const std::string& path);
template <>
Kivo::Beam::ZRImgType ImgReader::readMagic<unsigned short>(const std::string& path);
template <>
Kivo::Beam::ZRImgType ImgReader::getTypeFromMagic<unsigned int>(const unsigned int magic) const;
template <>
Kivo::Beam::ZRImgType ImgReader::getTypeFromMagic<unsigned short>(const unsigned short magic) const;

#endif
