/*
 * Decides whether a root section is acceptable, prepares an empty version 3 header and derives
 * values from loaded ones: image byte counts, time codes, nearest standard frame rates and the
 * name of the header backup file. checkKivoFile needs only the root section, so it can run before
 * a full header is loaded. The three size functions share one calculation and differ in where they
 * take type and dimensions from. Failures come back as an ErrorValue, with a default-built one
 * meaning success.
 */
#include "FileIo/Kivo/KivoHeaderChecks.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "SequenceParser/ImageBrowserOutput.h"
#include "foundation/StringUtil.h"

namespace Kivo
{
namespace
{
const double SMPTE_RATE_TOLERANCE = 1e-6;

// Bits per sample of a data type or image type; 0 when unknown.
unsigned bitsOfType(U32 type, bool version3)
{
    if (type == 1)
        return 12;
    if (type == 2 || (version3 && type == 4))
        return 16;
    return 0;
}

ErrorValue dataSize(U32 type, bool version3, U32 width, U32 height, unsigned& size)
{
    // Set before the type is tested, so a caller that gets the error finds 0 here and not an old
    // value.
    size = 0;
    const unsigned bits = bitsOfType(type, version3);
    if (bits == 0)
        return ErrorValue("unknown image type %d", (int)type);
    // Unsigned 32-bit as the format defines it; readers check the real byte count in 64 bits.
    size = bits * (width * height) / 8;
    return ErrorValue();
}

// Decodes two BCD digits: for 0x10203015 and shift 16 it picks 0x20 and returns 2 * 10 + 0 = 20.
// Nibbles above 9 are not refused, so 0xFF gives 165.
int bcdByte(U32 word, int shift)
{
    const int byte = (word >> shift) & 0xFF;
    return (byte >> 4) * 10 + (byte & 0x0F);
}
} // namespace

ErrorValue checkKivoFile(const RootInformation& root)
{
    // Tested before the magic, so a file in the other byte order is reported as such and not as
    // having a bad magic number.
    if (root.byteOrder != KIVO_LITTLEEND)
        return ErrorValue("Non little endian byte order not supported yet.");
    if (root.magic != KIVO_MAGIC)
        return ErrorValue("Bad magic number.");
    const U32 version = root.headerVersion;
    if (version == 1 || version == 2)
    {
        if (root.headerSize != KIVO_HEADER_SIZE_V1)
            return ErrorValue("Version %02d / Size %05d mismatch. Should be 512 bytes.", (int)version,
                              (int)root.headerSize);
    }
    else if (version == 0)
    {
        return ErrorValue("Unknown version %02d.", (int)version);
    }
    else if (root.headerSize != KIVO_HEADER_SIZE_V3)
    {
        // Reached for any version from 3 up, so higher versions are accepted as long as the header
        // size is 4096.
        return ErrorValue("Version %02d / Size %05d mismatch. Should be 4096 bytes.", (int)version,
                          (int)root.headerSize);
    }
    return ErrorValue();
}

void reset(KivoFileHeaderV3& header)
{
    // Has to come first, since it also overwrites the root section. dataType stays unset, so
    // getImageDataSize returns an error until it is filled in.
    std::memset(&header, 0xFF, sizeof(header));
    std::memcpy(&header.rootInformation.magic, "KIVO", 4);
    header.rootInformation.byteOrder = KIVO_LITTLEEND;
    header.rootInformation.headerSize = KIVO_HEADER_SIZE_V3;
    header.rootInformation.headerVersion = 3;
}

ErrorValue getImageDataSize(const KivoFileHeaderV3& header, unsigned& size)
{
    const ImageDataInformation& d = header.imageDataInformation;
    return dataSize(d.dataType, true, d.imageWidth, d.imageHeight, size);
}

ErrorValue getFullImageDataSize(const KivoFileHeaderV3& header, unsigned& size)
{
    const ImageDataInformation& d = header.imageDataInformation;
    return dataSize(d.dataType, true, d.fullImage.width, d.fullImage.height, size);
}

ErrorValue getImageDataSize(const KivoFileHeader& header, unsigned& size)
{
    // The type is the version word here: version 1 is sized at 12 bits per sample and version 2 at
    // 16.
    return dataSize(header.imageType(), false, header.width, header.height, size);
}

std::string toString(KivoRawHeaderInfoType type)
{
    // There is no default label, so compilers can warn when a new enumerator lacks a name; a value
    // outside the enum falls through to "unknown".
    switch (type)
    {
        case KIVO_ROOT_INFORMATION:
            return "Root Information";
        case KIVO_IMAGE_DATA_INFORMATION:
            return "Image Data Information";
        case KIVO_IMAGE_CONTENT_INFORMATION:
            return "Image Content Information";
        case KIVO_CAMERA_DEVICE_INFORMATION:
            return "Camera Device Information";
        case KIVO_LENS_DATA_INFORMATION:
            return "Lens Data Information";
        case KIVO_VFX_INFORMATION:
            return "VFX Information";
        case KIVO_CLIP_INFORMATION:
            return "Clip Information";
        case KIVO_SOUND_INFORMATION:
            return "Sound Information";
        case KIVO_MASTER_TC:
            return "Master TC";
    }
    return "unknown";
}

bool operator==(const TC_Struct& a, const TC_Struct& b)
{
    // User bits count too, so two records showing the same time can still differ.
    return a.dropFrame == b.dropFrame && a.frameCount == b.frameCount && a.timeBase == b.timeBase &&
           a.timeCode == b.timeCode && a.userBits == b.userBits;
}

TimeCode convertToTimeCode(const U32& bcdTimeCode, const U32& frameRate)
{
    // The rate is passed on unscaled, unlike TC_Struct::timeBase, which holds thousandths.
    TimeCode::frameRateType type = TimeCode::FR_NONE;
    TimeCode::frRate2frType((float)frameRate, type); // an unsupported rate leaves type 0
    return TimeCode(bcdByte(bcdTimeCode, 24), bcdByte(bcdTimeCode, 16), bcdByte(bcdTimeCode, 8),
                    bcdByte(bcdTimeCode, 0), type);
}

std::vector<double> getSMPTE_FrameRates()
{
    // Callers of getNearestSMPTE_FrameRate receive positions in this list, so reordering it
    // changes their meaning.
    return {23.976, 24, 25, 29.97, 30, 59.94, 60};
}

bool isExactSMPTE_FrameRate(double rate)
{
    for (double t : getSMPTE_FrameRates())
        if (std::fabs(rate - t) < SMPTE_RATE_TOLERANCE)
            return true;
    return false;
}

double getNearestSMPTE_FrameRate(double rate, int* index)
{
    const std::vector<double> rates = getSMPTE_FrameRates();
    if (rates.empty())
    {
        if (index)
            *index = -1;
        return 0;
    }
    for (double t : rates)
        if (std::fabs(rate - t) < SMPTE_RATE_TOLERANCE)
            return t;
    // The strict comparison keeps the lower rate on a tie: 24.5 gives 24 with index 1. A NaN
    // compares false throughout and ends at the first entry.
    size_t best = 0;
    for (size_t i = 1; i < rates.size(); ++i)
        if (std::fabs(rate - rates[i]) < std::fabs(rate - rates[best]))
            best = i;
    if (index)
        *index = (int)best;
    return rates[best];
}

std::string getHeaderBackupFileName(const ImageBrowserOutput& sequence)
{
    if (!sequence.isValid())
        return std::string();
    std::string path = sequence.getFullPath("#");
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    std::string extension;
    // A dot before the last slash belongs to a directory name and is not taken for an extension.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        extension = path.substr(dot + 1);
    if (extension.empty())
        return path;
    const std::string replacement =
        asprintf("%d_%d.%s.headers", sequence.getFirstFrame(), sequence.getLastFrame(), extension.c_str());
    // The extension is the tail of the path, so rfind hits that tail and not an equal piece of
    // text earlier in the name.
    path.replace(path.rfind(extension), extension.size(), replacement);
    return path;
}
} // namespace Kivo
