/*
 * Reads the header of one frame and reports its size, depth and type. FileInfo() is the outer
 * shell: it hands the DPX method to readInfo(), turns exceptions into an ErrorValue and adds a
 * common context to failures. readInfo() expands the pattern to a file name, checks that the file
 * exists and then asks the reader.
 */
#include "gui/browser/KivoDRInterfaceImagePump.h"

#include "ImageInput/ImgReader.h"
#include "ImageInput/ImgTypeNames.h"
#include "OstraIP/OstraAlignment.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gui/browser/SequencePath.h"

#include <boost/filesystem.hpp>

namespace
{
const char* const kContext = "FileInfo could not retrieve info of first file.";

// The outputs are reset before the first step that depends on the file, so after a later failure
// the caller finds zeros and ZR_UNKNOWN, and can go by the type alone.
ErrorValue readInfo(const char* sequencePath, int frame, int dpxMethod, int* width, int* height, int* bitDepth,
                    Kivo::Beam::ZRImgType* imgType)
{
    if (!sequencePath || !width || !height || !bitDepth || !imgType)
        return ErrorValue("One of the input pointers is NULL.\nImage seq = %p width = %p height = %p bitDepth = %p "
                          "imgType = %p",
                          static_cast<const void*>(sequencePath), static_cast<void*>(width), static_cast<void*>(height),
                          static_cast<void*>(bitDepth), static_cast<void*>(imgType));
    *width = 0;
    *height = 0;
    *bitDepth = 0;
    *imgType = Kivo::Beam::ZR_UNKNOWN;

    // The sequence path is a pattern of ours, never a printf format.
    const std::string path = SequencePath::frameName(std::string(sequencePath), frame);

    boost::system::error_code ec;
    // The overload with an error code reports a failed lookup through the status type instead of
    // throwing.
    const boost::filesystem::file_status st = boost::filesystem::status(path, ec);
    if (st.type() == boost::filesystem::status_error || st.type() == boost::filesystem::file_not_found)
        return ErrorValue("File '%s' does not exist", path.c_str());

    Kivo::Beam::ZRImgInfo info;
    ImgReader reader;
    reader.setDecodeMethod(static_cast<ImgReader::DECODE_METHOD>(dpxMethod));
    Kivo::Memory::StandardMemAllocator allocator;
    // The outputs are copied from info after the error check, so a failed read leaves them at
    // their reset values.
    ErrorValue ev = reader.readHeader(path, &info, Ravell::Alignment(64, 16, 0, 8, 1), allocator);
    if (ev.isError())
        return ev;
    *width = info.width;
    *height = info.height;
    *bitDepth = info.depth;
    *imgType = Kivo::Beam::getImgType(Kivo::Beam::getImgTypeName(info.type));
    return ErrorValue();
}
} // namespace

ErrorValue KivoDRInterfaceImagePump::FileInfo(const char* sequencePath, int frame, int* width, int* height,
                                              int* bitDepth, Kivo::Beam::ZRImgType* imgType)
{
    ErrorValue ev;
    // Errors thrown as ErrorValue or std::exception leave here as return values; other exception
    // types pass through to the caller.
    try
    {
        ev = readInfo(sequencePath, frame, dpxDecodingMethod, width, height, bitDepth, imgType);
    }
    catch (const ErrorValue& thrown)
    {
        ev = thrown;
    }
    catch (const std::exception& e)
    {
        ev = ErrorValue("%s", e.what());
    }
    if (ev.isError())
        ev.propagate("%s", kContext);
    return ev;
}

const char* KivoDRInterfaceImagePump::DisplayImgTypeName(Kivo::Beam::ZRImgType type)
{
    static const char* const names[] = {"unknown", "fido",  "pict",    "sgi",      "dpx",       "tiff",    "tga",
                                        "yuv",     "shmem", "ipimg",   "random",   "fullframe", "aquamat", "svimg",
                                        "svyuv",   "hvd",   "kivoraw", "fhgcrraw", "norva"};
    const int t = static_cast<int>(type);
    // The table has 19 entries, 0 to 18. Value 4 gives "dpx", while 0, negative values and 19 or
    // more give "unknown" without touching the table.
    if (t < 1 || t > 18)
        return "unknown";
    return names[t];
}
