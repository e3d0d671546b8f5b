#ifndef FILEIO_KIVO_KIVOHEADERCHECKS_H
#define FILEIO_KIVO_KIVOHEADERCHECKS_H

#include <string>
#include <vector>

#include "FileIo/Kivo/KivoFileHeader.h"
#include "foundation/ErrorValue.h"
#include "foundation/FrameMetrics/TimeCode.h"

class ImageBrowserOutput;

// The frame of a KIVORAW header: root check, clearing, image data sizes, section names,
// time codes and SMPTE frame rates.
namespace Kivo
{
enum KivoRawHeaderInfoType : int
{
    KIVO_ROOT_INFORMATION = 0,
    KIVO_IMAGE_DATA_INFORMATION = 1,
    KIVO_IMAGE_CONTENT_INFORMATION = 2,
    KIVO_CAMERA_DEVICE_INFORMATION = 3,
    KIVO_LENS_DATA_INFORMATION = 4,
    KIVO_VFX_INFORMATION = 5,
    KIVO_CLIP_INFORMATION = 6,
    KIVO_SOUND_INFORMATION = 7,
    KIVO_MASTER_TC = 8
};

// No error for a root section the reader accepts; else the first failing check.
ErrorValue checkKivoFile(const RootInformation& root);

// Every byte 0xFF (all fields unset), then a version 3 root section.
void reset(KivoFileHeaderV3& header);

// Byte count of the image data the header describes; 0 and an error for an unknown data type.
ErrorValue getImageDataSize(const KivoFileHeaderV3& header, unsigned& size);
ErrorValue getFullImageDataSize(const KivoFileHeaderV3& header, unsigned& size);
ErrorValue getImageDataSize(const KivoFileHeader& header, unsigned& size);

std::string toString(KivoRawHeaderInfoType type);

bool operator==(const TC_Struct& a, const TC_Struct& b);

// Packed BCD time code at a frame rate; an unsupported rate gives a time code without type.
TimeCode convertToTimeCode(const U32& bcdTimeCode, const U32& frameRate);

std::vector<double> getSMPTE_FrameRates();
bool isExactSMPTE_FrameRate(double rate);
// The table rate nearest to rate; index gets its position unless the rate is exact.
double getNearestSMPTE_FrameRate(double rate, int* index);

// Name of the file that keeps the headers of a KIVORAW sequence beside it
// (clip_####.kvo with frames 10 to 20 gives clip_####.10_20.kvo.headers); empty for an invalid sequence.
std::string getHeaderBackupFileName(const ImageBrowserOutput& sequence);
} // namespace Kivo

#endif
