#include "ImageInput/ImgReader.h"

#include <strings.h>

#include <exception>

#include "FileIo/Cin/ZR/CinImg.h"
#include "FileIo/Cin/ZR/ImgReadOpCin.h"
#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "FileIo/Kivo/ImgReadOpStwoDpx.h"
#include "FileIo/Kivo/KivoImg.h"
#include "FileIo/Norva/ImgReadOpNorvaRaw.h"
#include "FileIo/Norva/NorvaRawImg.h"
#include "ImageInput/ImgTypeNames.h"
#include "SequenceParser/SequenceParser.h"
#include "foundation/FileSystem/DirUtils.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/kivoutil.h"

#include "FileIo/OstraImgReadOpRaw.h"
#include "FileIo/Pict/ImgReadOpPict.h"
#include "FileIo/Sgi/ImgReadOpSgi.h"
#include "FileIo/Tga/ImgReadOpTga.h"
#include "FileIo/Tiff/ZR/ImgReadOpTiff.h"
#include "FileIo/Tiff/ZR/TiffImg.h"

using namespace Kivo::Beam;

namespace
{
void throwIfError(const ErrorValue& ev)
{
    if (ev.isError())
        throw ev;
}

[[noreturn]] void throwNotImplemented(ZRImgType type)
{
    throw ErrorValue("KivoBeam reader for image type %d (%s) not yet implemented.", (int)type, getImgTypeName(type));
}

// The extension of a path in lower case (backslashes count as separators).
std::string extensionOf(const std::string& path)
{
    return getFileExtension(path);
}

bool oneOf(const std::string& extension, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (extension == n)
            return true;
    return false;
}
} // namespace

ImgReader::ImgReader()
    : ErrorObject(ErrorObject::Plain, "ImgReader"), m_decodeMethod(DECODE_DPX), m_currentType(ZR_UNKNOWN),
      m_file(nullptr), m_rawWidth(0), m_rawHeight(0), m_rawBitDepth(0), m_rawHeaderSize(0), m_rawChannels(0)
{
    createImage(ZR_UNKNOWN);
}

ImgReader::ImgReader(const ImgReader& other) : ImgReader()
{
    m_decodeMethod = other.m_decodeMethod;
    m_lutFileName = other.m_lutFileName;
}

ImgReader::~ImgReader()
{
    closeFileHandler();
}

void ImgReader::setDecodeMethod(DECODE_METHOD method)
{
    m_decodeMethod = method;
}

void ImgReader::setRawImageData(int xsize, int ysize, int bitDepth, int headerSize, int channels)
{
    m_rawWidth = xsize;
    m_rawHeight = ysize;
    m_rawBitDepth = bitDepth;
    m_rawHeaderSize = headerSize;
    m_rawChannels = channels;
}

const ImageMetaData& ImgReader::metaData() const
{
    return m_metaData;
}

const MetaDataMap& ImgReader::metaDataMap() const
{
    return m_metaDataMap;
}

int ImgReader::getHeaderSize(const ZRImgType& type) const
{
    switch (type)
    {
        case ZR_FIDO:
            return 2048;
        case ZR_PICT:
            return 104;
        case ZR_SGI:
            return 512;
        case ZR_DPX:
            return 768;
        case ZR_TGA:
            return 18;
        case ZR_KIVORAW:
            return 512;
        default:
            return -1;
    }
}

void ImgReader::closeFileHandler()
{
    if (m_file)
    {
        fclose(m_file);
        m_file = nullptr;
    }
}

ZRImage* ImgReader::typedImage() const
{
    return dynamic_cast<ZRImage*>(m_image.get());
}

void ImgReader::createImage(const ZRImgType& type)
{
    if (m_image && type == m_currentType)
        return;
    if (m_image)
    {
        logDebug("createImage() ================> New image type '%s'. Deleting previous image.", getImgTypeName(type));
        m_image.reset();
        m_currentType = ZR_UNKNOWN;
        closeFileHandler();
    }
    switch (type)
    {
        case ZR_FIDO:
            m_image.reset(new CinImg());
            break;
        case ZR_DPX:
            m_image.reset(new DpxImg());
            break;
        case ZR_KIVORAW:
            m_image.reset(new KivoImg());
            break;
        case ZR_NORVA:
            m_image.reset(new NorvaRawImg());
            break;
        case ZR_TIFF:
            m_image.reset(new TiffImg());
            break;
        case ZR_SGI:
            m_image.reset(new SgiImg());
            break;
        case ZR_TGA:
            m_image.reset(new TgaImg());
            break;
        case ZR_PICT:
            m_image.reset(new PictImg());
            break;
        default:
            logDebug("Creating Ravell::img<U16>");
            m_image.reset(new Ravell::img<unsigned short>());
            m_currentType = ZR_UNKNOWN;
            return;
    }
    m_currentType = type;
}

bool ImgReader::openForMagic(const std::string& path)
{
    if (m_file)
    {
        logDebug("readMagic(): rewinding to beginning of opened file");
        rewind(m_file);
        return true;
    }
    logDebug("readMagic(): opening file %s", path.c_str());
    m_file = fopen(path.c_str(), "rb");
    return m_file != nullptr;
}

template <>
ZRImgType ImgReader::readMagic<unsigned int>(const std::string& path)
{
    if (!openForMagic(path))
    {
        ErrorValue ev("Could not open file \"%s\" in mode 'rb'.", path.c_str());
        ev.propagate("Failed to open file '%s' in mode 'rb'.", path.c_str());
        logError("%s", ev.getMsg().c_str());
        return ZR_UNKNOWN;
    }
    unsigned char bytes[4];
    if (fread(bytes, sizeof(bytes), 1, m_file) != 1)
    {
        logError("fread magic failed.");
        return ZR_UNKNOWN;
    }
    logDebug("readMagic(): just fread %d bytes from the file", (int)sizeof(bytes));
    const unsigned int magic = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | ((unsigned int)bytes[3] << 24);
    return getTypeFromMagic<unsigned int>(magic);
}

template <>
ZRImgType ImgReader::readMagic<unsigned short>(const std::string& path)
{
    if (!openForMagic(path))
    {
        ErrorValue ev("Could not open file \"%s\" in mode 'rb'.", path.c_str());
        ev.propagate("Failed to open file '%s' in mode 'rb'.", path.c_str());
        logError("%s", ev.getMsg().c_str());
        return ZR_UNKNOWN;
    }
    unsigned char bytes[2];
    if (fread(bytes, sizeof(bytes), 1, m_file) != 1)
    {
        logError("fread magic failed.");
        return ZR_UNKNOWN;
    }
    logDebug("readMagic(): just fread %d bytes from the file", (int)sizeof(bytes));
    return getTypeFromMagic<unsigned short>((unsigned short)(bytes[0] | (bytes[1] << 8)));
}

template <>
ZRImgType ImgReader::getTypeFromMagic<unsigned int>(const unsigned int magic) const
{
    switch (magic)
    {
        case 0x002A4949:
        case 0x2A004D4D:
            logDebug("getTypeFromMagic recognized TIFF image type.");
            return ZR_TIFF;
        case 0x34F68053:
        case 0x5380F634:
            logDebug("getTypeFromMagic recognized PICT image type.");
            return ZR_PICT;
        case 0x4F56494B:
        case 0x4B49564F:
            logDebug("getTypeFromMagic recognized Kivo RAW image type.");
            return ZR_KIVORAW;
        case 0x58504453:
        case 0x53445058:
            logDebug("getTypeFromMagic recognized DPX image type.");
            return ZR_DPX;
        case 0xD75F2A80:
        case 0x802A5FD7:
            logDebug("getTypeFromMagic recognized FIDO image type.");
            return ZR_FIDO;
        default:
            return ZR_UNKNOWN;
    }
}

template <>
ZRImgType ImgReader::getTypeFromMagic<unsigned short>(const unsigned short magic) const
{
    if (magic == 0x01DA || magic == 0xDA01)
    {
        logDebug("getTypeFromMagic recognized SGI image type.");
        return ZR_SGI;
    }
    return ZR_UNKNOWN;
}

ZRImgInfo ImgReader::readBasedOnfileExt(const std::string& path, std::string extension, bool headerOnly,
                                        Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator)
{
    Kivo::HighPerfTimer timer;
    timer.cleartime();
    if (extension.empty())
        extension = extensionOf(path);

    // Only camera raw files fill the map; a header read earlier must not stay with another file.
    m_metaDataMap.clear();
    ZRImgInfo info;
    if (extension == "kvo")
        info = readKivoRaw(path, headerOnly);
    else if (extension == "hvd")
        readAccomYuv(path);
    else if (extension == "raw")
        readRaw(path, alignment, allocator);
    else if (oneOf(extension, {"tif", "tiff"}))
        info = readTiff(path, headerOnly);
    else if (extension == "dpx")
    {
        if (m_decodeMethod == DECODE_DPX)
            info = readDpx(path, headerOnly);
        else if (m_decodeMethod == DECODE_STWO_DPX)
            info = readSTwoDpx(path, headerOnly);
    }
    else if (extension == "cin")
        info = readCin(path, headerOnly);
    else if (oneOf(extension, {"sgi", "rgb"}))
        info = readSgi(path, headerOnly);
    else if (extension == "tga")
        info = readTga(path, headerOnly);
    else if (oneOf(extension, {"pic", "pict"}))
        info = readPict(path, headerOnly);
    else if (extension == "norva")
        info = readNorvaRaw(path, headerOnly);
    else
    {
        logWarning("Unknown file extension. Ignoring parameter headerOnly.");
        throw ErrorValue("Unknown file extension '%s'.", extension.c_str());
    }

    const double seconds = timer.diff_sec();
    logDebug("BENCH: %7.3f [ms], throughput = %7.3f [Mio Pix / sec]", seconds * 1000.0,
             (double)info.width * info.height / 1e6 / seconds);
    return info;
}

ZRImgInfo ImgReader::readBasedOnType(const std::string& path, const ZRImgType& type, bool headerOnly,
                                     Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator)
{
    const std::string extension = extensionOf(path);
    struct Readable
    {
        ZRImgType type;
        std::initializer_list<const char*> extensions;
        const char* warning;
        const char* canonical;
    };
    static const Readable readable[] = {
        {ZR_FIDO, {"cin"}, "readBasedOnType: File \"%s\" seems to be a cineon image.", "cin"},
        {ZR_PICT, {"pic", "pict"}, "readBasedOnType: File \"%s\" seems to be a PICT image.", "pict"},
        {ZR_SGI, {"sgi", "rgb"}, "readBasedOnType: File \"%s\" seems to be a SGI image.", "sgi"},
        {ZR_DPX, {"dpx"}, "readBasedOnType: File \"%s\" appears to be a DPX image.", "dpx"},
        {ZR_TIFF, {"tif", "tiff"}, "readBasedOnType: File \"%s\" seems to be a TIFF image.", "tif"},
        {ZR_TGA, {"tga"}, "readBasedOnType: File \"%s\" seems to be a TGA image.", "tga"},
        {ZR_HVD, {"hvd"}, "readBasedOnType: File \"%s\" seems to be a Accom Yuv image.", "hvd"},
        {ZR_KIVORAW, {"kvo"}, "readBasedOnType: File \"%s\" seems to be an Kivo RAW image.", "kvo"},
    };
    for (const Readable& r : readable)
    {
        if (r.type != type)
            continue;
        if (!oneOf(extension, r.extensions))
            logWarning(r.warning, path.c_str());
        return readBasedOnfileExt(path, r.canonical, headerOnly, alignment, allocator);
    }

    struct NotImplemented
    {
        ZRImgType type;
        const char* log;
        const char* error;
    };
    static const NotImplemented notImplemented[] = {
        {ZR_YUV, "readBasedOnType: YUV not yet implemented.", "YUV reading not yet implemented."},
        {ZR_RANDOM, "readBasedOnType: RANDOM not yet implemented.", "RANDOM reading not yet implemented."},
        {ZR_FULLFRAME, "readBasedOnType: FULLFRAME not yet implemented.", "FULLFRAME reading not yet implemented."},
        {ZR_AQUAMAT, "readBasedOnType: AQUAMAT not yet implemented.", "AQUAMAT reading not yet implemented."},
        {ZR_SVIMG, "readBasedOnType: SCSIVIDEO not yet implemented.", "SCSIVIDEO reading not yet implemented."},
        {ZR_SVYUV, "readBasedOnType: HDTVYUV not yet implemented.", "HDTVYUV reading not yet implemented."},
    };
    for (const NotImplemented& n : notImplemented)
    {
        if (n.type != type)
            continue;
        logError("%s", n.log);
        throw ErrorValue("%s", n.error);
    }

    if (type == ZR_UNKNOWN)
    {
        logError("readBasedOnType: ZR_UNKNOWN image type. Will try to read based on the file extension.");
        return readBasedOnfileExt(path, "", headerOnly, alignment, allocator);
    }
    logError("readBasedOnType: unknown image type.");
    throw ErrorValue("readBasedOnType: unknown image type '%s'.", extension.c_str());
}

Ravell::img<unsigned short> ImgReader::readImage(std::string name, READ_METHOD method, int imageNumber,
                                                 Ravell::Alignment alignment,
                                                 const Kivo::Memory::MemAllocator& allocator)
{
    try
    {
        const std::string file = SequenceParser::parse(name, imageNumber, true);
        logDebug("process: Using file '%s', parsed from '%s' and sequence number %d", file.c_str(), name.c_str(),
                 imageNumber);
        if (!Kivo::exists(file.c_str(), false))
            throw ErrorValue("File \"%s\" does not exist.", file.c_str());

        ZRImgInfo info;
        if (method != READ_BY_EXTENSION)
        {
            ZRImgType type = readMagic<unsigned int>(file);
            if (type == ZR_UNKNOWN)
                type = readMagic<unsigned short>(file);
            if (type != ZR_UNKNOWN)
            {
                createImage(type);
                info = readBasedOnType(file, type, false, alignment, allocator);
            }
            else
            {
                info = readBasedOnfileExt(file, "", false, alignment, allocator);
            }
        }
        else
        {
            info = readBasedOnfileExt(file, "", false, alignment, allocator);
        }
        m_imgInfo = info;
        closeFileHandler();
        return Ravell::img<unsigned short>(*m_image);
    }
    catch (ErrorValue& ev)
    {
        closeFileHandler();
        logError("Error reading image '%s'", name.c_str());
        ev.propagate("Error reading image '%s'", name.c_str());
        throw;
    }
    catch (const std::exception& e)
    {
        closeFileHandler();
        logError("Error reading image '%s': std exception : %s.", name.c_str(), e.what());
        ErrorValue ev("%s", e.what());
        ev.propagate("Error reading image '%s'.", name.c_str());
        throw ev;
    }
}

std::unique_ptr<ImgReadOp> ImgReader::headerReadOp(ZRImgType type, const std::string& path)
{
    ZRImage* image = typedImage();
    switch (type)
    {
        case ZR_FIDO:
            return std::unique_ptr<ImgReadOp>(new ImgReadOpCin(path, image));
        case ZR_DPX:
            if (m_decodeMethod == DECODE_DPX)
                return std::unique_ptr<ImgReadOp>(new ImgReadOpDpx(path, image));
            if (m_decodeMethod == DECODE_STWO_DPX)
                return std::unique_ptr<ImgReadOp>(new ImgReadOpStwoDpx(path, image));
            return nullptr;
        case ZR_KIVORAW:
            return std::unique_ptr<ImgReadOp>(new Kivo::ImgReadOpKivoRaw(path, image));
        case ZR_TIFF:
            return std::unique_ptr<ImgReadOp>(new ImgReadOpTiff(path, image));
        case ZR_SGI:
            return std::unique_ptr<ImgReadOp>(new ImgReadOpSgi(path, image));
        case ZR_TGA:
            return std::unique_ptr<ImgReadOp>(new ImgReadOpTga(path, image));
        case ZR_PICT:
            return std::unique_ptr<ImgReadOp>(new ImgReadOpPict(path, image));
        default:
            throwNotImplemented(type);
    }
}

ErrorValue ImgReader::readHeader(const std::string& path, ZRImgInfo* info, Ravell::Alignment alignment,
                                 const Kivo::Memory::MemAllocator& allocator)
{
    ErrorValue result;
    try
    {
        const std::string extension = extensionOf(path);
        bool byExtension = false;
        for (const char* e : {"qnt", "yuv", "yuv16", "hvd", "tga"})
            byExtension = byExtension || strcasecmp(extension.c_str(), e) == 0;
        if (byExtension)
        {
            ZRImgInfo read = readBasedOnfileExt(path, "", true, alignment, allocator);
            if (info)
                *info = read;
        }
        else
        {
            if (!openForMagic(path))
                throw ErrorValue("Could not open file \"%s\" in mode 'rb'.", path.c_str());
            ZRImgType type = readMagic<unsigned int>(path);
            if (type == ZR_UNKNOWN)
                type = readMagic<unsigned short>(path);
            closeFileHandler();

            if (type != ZR_UNKNOWN)
            {
                createImage(type);
                if (!typedImage())
                    throw ErrorValue("Could not cast Ostra image as an Kivobeam image.");
                std::unique_ptr<ImgReadOp> op = headerReadOp(type, path);
                if (op)
                {
                    ErrorValue ev = op->open();
                    const bool opened = !ev.isError();
                    if (opened)
                        ev = op->read(true);
                    if (opened && !ev.isError())
                    {
                        if (info)
                            *info = op->imgInfo(false);
                        m_metaData = *op->getImageMetaData();
                        const Kivo::ImgReadOpKivoRaw* kivo = dynamic_cast<const Kivo::ImgReadOpKivoRaw*>(op.get());
                        m_metaDataMap.clear();
                        if (kivo)
                            m_metaDataMap = kivo->getMetaDataMap();
                    }
                    if (opened)
                        op->close();
                    throwIfError(ev);
                }
            }
            else
            {
                ZRImgInfo read = readBasedOnfileExt(path, "", true, alignment, allocator);
                if (info)
                    *info = read;
            }
        }
    }
    catch (const ErrorValue& ev)
    {
        result = ev;
        // An empty name means no file was chosen yet: the caller still hears there is no header,
        // but that is no fault worth an error line.
        if (path.empty())
            logDebug("%s", ev.getMsg().c_str());
        else
            logError("%s", ev.getMsg().c_str());
    }
    catch (...)
    {
        result = ErrorValue("Unknown exception caught");
    }
    closeFileHandler();
    if (result.isError())
        result.propagate("Failed to open file '%s' in mode 'rb'.", path.c_str());
    return result;
}

ZRImgInfo ImgReader::runReadOp(ImgReadOp& op, bool headerOnly, bool infoBeforeClose)
{
    throwIfError(op.open());
    throwIfError(op.read(headerOnly));
    ZRImgInfo info;
    if (infoBeforeClose)
    {
        info = op.imgInfo(false);
        throwIfError(op.close());
    }
    else
    {
        throwIfError(op.close());
        info = op.imgInfo(false);
    }
    return info;
}

ZRImgInfo ImgReader::readCin(const std::string& path, bool headerOnly)
{
    createImage(ZR_FIDO);
    ImgReadOpCin op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    return runReadOp(op, headerOnly, false);
}

ZRImgInfo ImgReader::readDpx(const std::string& path, bool headerOnly)
{
    createImage(ZR_DPX);
    ImgReadOpDpx op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    ZRImgInfo info = runReadOp(op, headerOnly, false);
    m_metaData = *op.getImageMetaData();
    m_metaDataMap.clear();
    return info;
}

ZRImgInfo ImgReader::readSTwoDpx(const std::string& path, bool headerOnly)
{
    createImage(ZR_DPX);
    ImgReadOpStwoDpx op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    ZRImgInfo info = runReadOp(op, headerOnly, false);
    m_metaData = *op.getImageMetaData();
    m_metaDataMap.clear();
    return info;
}

ZRImgInfo ImgReader::readSgi(const std::string& path, bool headerOnly)
{
    createImage(ZR_SGI);
    ImgReadOpSgi op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    return runReadOp(op, headerOnly, false);
}

ZRImgInfo ImgReader::readTga(const std::string& path, bool headerOnly)
{
    createImage(ZR_TGA);
    ImgReadOpTga op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    return runReadOp(op, headerOnly, false);
}

ZRImgInfo ImgReader::readPict(const std::string& path, bool headerOnly)
{
    createImage(ZR_PICT);
    ImgReadOpPict op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    return runReadOp(op, headerOnly, false);
}

ZRImgInfo ImgReader::readTiff(const std::string& path, bool headerOnly)
{
    createImage(ZR_TIFF);
    ImgReadOpTiff op(path, typedImage());
    op.setLutFileName(m_lutFileName);
    return runReadOp(op, headerOnly, true);
}

ZRImgInfo ImgReader::readKivoRaw(const std::string& path, bool headerOnly)
{
    createImage(ZR_KIVORAW);
    Kivo::ImgReadOpKivoRaw op(path, typedImage());
    ZRImgInfo info = runReadOp(op, headerOnly, false);
    m_metaData = *op.getImageMetaData();
    m_metaDataMap.clear(); // assignment keeps keys the other map lacks
    m_metaDataMap = op.getMetaDataMap();
    return info;
}

ZRImgInfo ImgReader::readNorvaRaw(const std::string& path, bool headerOnly)
{
    createImage(ZR_NORVA);
    Kivo::ImgReadOpNorvaRaw op(path, typedImage());
    return runReadOp(op, headerOnly, false);
}

void ImgReader::readRaw(const std::string& path, Ravell::Alignment alignment,
                        const Kivo::Memory::MemAllocator& allocator)
{
    createImage(ZR_UNKNOWN);
    m_image->adjust(m_rawChannels, m_rawHeight, m_rawWidth, alignment, allocator);

    Ravell::OstraImgReadOpRaw<unsigned short> op(m_image.get());
    op.mAdaptSize = false;
    op.mQuiet = false;
    op.setRawGeometry((unsigned long)m_rawHeight, (unsigned long)m_rawWidth, (unsigned long)m_rawBitDepth,
                      (unsigned long)m_rawChannels, m_rawHeaderSize);
    ErrorValue ev = op.read(path, false);
    if (ev.isError())
    {
        ev.propagate("Could not read input image \"%s\"", path.c_str());
        throw ev;
    }
    const Ravell::img<unsigned short>& image = *m_image;
    logDebug("readRaw Read image %s %ldx%ldx%ld.", path.c_str(),
             image.m_planes.empty() ? 0L : (long)image.m_planes[0].DX(),
             image.m_planes.empty() ? 0L : (long)image.m_planes[0].DY(), (long)image.m_dc);
}

void ImgReader::readAccomYuv(const std::string&)
{
    throw ErrorValue("readAccomYuv not yet implemented.");
}
