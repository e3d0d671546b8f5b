/*
 * Maps the KIVORAW file header onto plain structs, so that file bytes can be copied into memory
 * and read as fields without a parser. The first 16 bytes, RootInformation, are common to both
 * header kinds; its version tells whether the whole is the 512-byte KivoFileHeader or the
 * 4096-byte KivoFileHeaderV3, which strings eight sections together. loadHeader fills a record,
 * and the checks and reports then read its fields directly. Because the structs are the format, a
 * field's order and width may not change; the assertions at the end stop the build when a size or
 * a listed offset moves.
 */
#ifndef FILEIO_KIVO_KIVOFILEHEADER_H
#define FILEIO_KIVO_KIVOFILEHEADER_H

#include <cstddef>
#include <cstdint>

// Plain records of the KIVORAW camera file header, laid out byte for byte as stored.
// Every multi-byte field is little-endian in the file; loadHeader is the one place
// where file bytes become these records.
namespace Kivo
{
// The record sizes asserted below are built on this being exactly 32 bits, so a type whose width
// varies by platform would not do.
typedef uint32_t U32;
// An unset real field holds all one bits, which is a NaN and unequal even to itself; test it with
// wordIsSet, not with ==.
typedef float R32;

const U32 KIVO_MAGIC = 0x4F56494B; // "KIVO" read as a little-endian word
// Bytes 12 34 56 78 in the file, loaded as a little-endian word. checkKivoFile accepts no other
// value.
const U32 KIVO_LITTLEEND = 0x78563412;
// Bytes 78 56 34 12 in the file. The header codes have a display text for it, but checkKivoFile
// refuses it.
const U32 KIVO_BIGEND = 0x12345678;

// Two samples share three bytes, so 1920 x 1080 samples take 3,110,400 bytes.
const U32 KIVO_IT_BAYER12BITPACKED = 1;
// Each 12-bit sample fills a 16-bit word, so sizes are computed with 16 bits, not 12.
const U32 KIVO_IT_BAYER12BITIN16BITLSB = 2;
// Counts as a known type for version 3 headers only; in the older header the type is the version
// word, which is 1 or 2.
const U32 KIVO_IT_BAYER16BIT = 4;

const U32 KIVO_DS_LINEAR = 0;
const U32 KIVO_DS_LOGNORVA_1 = 1;

const U32 KIVO_CAM_TYPE_R52 = 1;
const U32 KIVO_CAM_TYPE_NORVA = 2;

const U32 KIVO_LOOK_LUT_NOLUT = 0;
const U32 KIVO_LOOK_LUT_MONO = 1;

// checkKivoFile demands this size for versions 1 and 2.
const U32 KIVO_HEADER_SIZE_V1 = 512;
// Demanded for version 3 and for any higher version.
const U32 KIVO_HEADER_SIZE_V3 = 4096;

// Bit pattern of an unset 32-bit real field.
extern const U32 KIVO_HEADER_V3_UNDEF_R32;

// A rectangle in pixels, given as corner and extent. The file stores top before left, while the
// text form prints left first.
struct SensorArea
{
    U32 top;
    U32 left;
    U32 width;
    U32 height;
};

struct R32Rgb
{
    R32 red;
    R32 green;
    R32 blue;
};

// A time code or frame counter with its rate. timeBase and dropFrame share the third word, which
// counts on the compiler placing the first bit-field in the low bits, as GCC and Clang do on
// little-endian targets. offsetof cannot be applied to bit-fields, so the checks below cover only
// the total size of this record.
struct TC_Struct
{
    // One decimal digit per four bits: 0x10203015 is 10:20:30, frame 15.
    U32 timeCode; // packed BCD hh:mm:ss:ff
    U32 frameCount;
    // 29.97 frames per second is stored as 29970. When the word is unset these 31 bits read
    // 0x7FFFFFFF, so comparing this field with 0xFFFFFFFF never finds it unset.
    U32 timeBase : 31; // thousandths of a frame per second
    // The remaining bit of the timeBase word; it reads 1 when that word is unset.
    U32 dropFrame : 1;
    U32 userBits;
};

struct WGS84_Latitude
{
    U32 hemisphere; // 0 south, 1 north
    // 52.5 degrees is 525000000. The value has no sign; the side of the equator comes from
    // hemisphere.
    U32 angle;      // 1e-7 degree
};

// Has the same layout as the latitude but is a type of its own, so overloads of asText can tell
// the two apart.
struct WGS84_Longitude
{
    U32 hemisphere; // 0 west, 1 east
    U32 angle;
};

// Can be loaded alone and passed to checkKivoFile before the matching full header record is
// chosen.
struct RootInformation
{
    U32 magic;
    U32 byteOrder;
    U32 headerSize;
    U32 headerVersion;
};

// Sample format and geometry, at 0x010 in the file. getImageDataSize works from dataType,
// imageWidth and imageHeight; getFullImageDataSize takes its dimensions from fullImage.
struct ImageDataInformation
{
    // The seven sections after the root each open with such a word; reset leaves it unset like the
    // other section fields.
    U32 sectionSize;
    U32 imageWidth;
    U32 imageHeight;
    U32 dataType;
    U32 dataSpace;
    SensorArea activeImage;
    SensorArea fullImage;
    U32 imageDataOffset;
    // The stored size. getImageDataSize computes its own from type and dimensions and does not
    // look at this field.
    U32 imageDataSize;
    uint8_t reserved[8];
};

// Colour, exposure and look settings, at 0x054. U32 and R32 are both four bytes wide, so giving a
// field the wrong one of the two passes every layout check and still misreads the value.
struct ImageContentInformation
{
    U32 sectionSize;
    U32 colorProcessingVersion;
    U32 whiteBalance;
    R32 greenTintFactor;
    R32 whiteBalanceFactorR;
    R32 whiteBalanceFactorG;
    R32 whiteBalanceFactorB;
    U32 whiteBalanceApplied;
    U32 exposureIndex;
    U32 blackLevel;
    U32 whiteLevel;
    uint8_t reserved1[48];
    R32 highlightDesaturationGain;
    R32 highlightDesaturationOffset;
    U32 highlightDesaturation;
    U32 targetColorRendering;
    U32 sharpness;
    R32 pixelAspectRatio;
    U32 flip;
    // Text that fills all 32 bytes has no closing zero, so read it with a bounded function such as
    // textFieldAsText.
    char lookFile[32];
    U32 lookLutMode;
    U32 lookLutOffset;
    U32 lookLutSize;
    U32 lookLutCrc;
    R32 linearSaturation;
    R32Rgb cdlSlope;
    R32Rgb cdlOffset;
    R32Rgb cdlPower;
    R32Rgb printerLights;
    uint8_t reserved2[48];
};

// Camera identity, clocks and speeds, at 0x160.
struct CameraDeviceInformation
{
    U32 sectionSize;
    U32 cameraTypeId;
    U32 cameraRevision;
    U32 firmwareVersion;
    U32 cameraSerialNumber;
    // Four characters packed into one word, the first in the highest byte, as cameraIdAsText
    // unpacks them: 0x41303031 gives A001.
    U32 cameraId;
    // camIndexAsText shows 65 to 90 as the letters A to Z and other set values in hexadecimal.
    U32 cameraIndex;
    U32 imageCreationDate;
    U32 imageCreationTime;
    U32 userDefinedDate;
    U32 userDefinedTime;
    U32 exposureTime;
    // shutterAngleAsText divides by 1000, so 180000 reads as 180 degrees.
    U32 shutterAngle;
    U32 speedRampDuration;
    U32 speedRampStart;
    U32 speedRampEnd;
    // fpsAsText takes rates in thousandths: 24000 is 24 frames per second.
    U32 sensorFps;
    U32 projectFps;
    // Eight 16-byte records follow one another from here, 0x1A8 up to 0x228, so adding one would
    // push every later field.
    TC_Struct masterTc;
    TC_Struct extLtc;
    TC_Struct extVitc;
    TC_Struct freeRunTcTimeOfDay;
    TC_Struct freeRunTcUserPoint;
    TC_Struct mediaFrameCounter;
    TC_Struct takeFrameCounter;
    TC_Struct userFrameCounter;
    uint8_t reserved1[64];
    U32 storageMediaSerialNumber;
    U32 digitalKeycode[4];
    U32 smpteUmid[8];
    char cameraType[8];
    char recorderType[32];
    U32 flags;
    R32 exposureFraction;
    U32 subsecondFrameCount;
    uint8_t reserved2[160];
};

// Lens state, at 0x370. The named fields end at 0x3B8 and 128 reserved bytes lead up to the next
// section at 0x438; room for a new field has to be taken out of the reserved bytes, not added to
// them.
struct LensDataInformation
{
    U32 sectionSize;
    U32 focusUnit;
    U32 focusDistance;
    U32 focalLength;
    U32 lensSerialNumber;
    U32 aperture;
    U32 ndFilter;
    U32 uvFilter;
    U32 irFilter;
    U32 irBlackFilter;
    char lensModel[32];
    uint8_t reserved[128];
};

// Camera position and orientation, at 0x438. camPosAsText reads thousandths of a metre and
// camAngleAsText tenths of a degree, so 1500 is 1.500 m and 905 is 90.50 deg.
struct VfxInformation
{
    U32 sectionSize;
    WGS84_Latitude gpsLatitude;
    WGS84_Longitude gpsLongitude;
    U32 cameraX;
    U32 cameraY;
    U32 cameraZ;
    U32 panAngle;
    U32 tiltAngle;
    U32 rollAngle;
    U32 cameraRole;
    U32 channelInfo;
    U32 partnerId;
    uint8_t reserved[128];
};

// Production texts, at 0x4F0. A reader must stop at the field width: a reelName of 8 characters
// has no zero behind it, and the next byte already belongs to sceneName.
struct ClipInformation
{
    U32 sectionSize;
    U32 circleTake;
    char reelName[8];
    char sceneName[16];
    char takeName[8];
    char director[32];
    char directorOfPhotography[32];
    char productionName[32];
    char company[32];
    char notes[256];
    uint8_t reserved[128];
};

// The last section, at 0x718. 188 bytes of fields and 2092 reserved bytes make 2280, which brings
// the header to exactly 4096.
struct SoundInformation
{
    U32 sectionSize;
    TC_Struct soundTc;
    char soundFileName[32];
    char soundRollName[32];
    char soundSceneName[32];
    char soundTakeName[32];
    char additionalInfo[32];
    U32 soundDataOffset;
    U32 soundDataSize;
    uint8_t reserved[2092];
};

// Header of version 3 and later: 4096 bytes, the image data follows at 0x1000.
struct KivoFileHeaderV3
{
    // Sections follow in file order. They consist of 4-byte words and byte arrays whose lengths
    // are multiples of four, so the compiler has no reason to insert padding.
    RootInformation rootInformation;
    ImageDataInformation imageDataInformation;
    ImageContentInformation imageContentInformation;
    CameraDeviceInformation cameraDeviceInformation;
    LensDataInformation lensDataInformation;
    VfxInformation vfxInformation;
    ClipInformation clipInformation;
    SoundInformation soundInformation;
};

// Header of versions 1 and 2: 512 bytes, the image data follows at 0x200.
struct KivoFileHeader
{
    RootInformation rootInformation; // its version word doubles as the image type
    U32 width;
    U32 height;
    uint8_t reserved1[40];
    U32 frameRate;
    U32 timeCode; // packed BCD
    uint8_t reserved2[8];
    // 176 bytes from 0x050 put creator at 0x100, whose 256 bytes then end the header at 0x200.
    char projectName[176];
    char creator[256];

    // 1 = 12-bit packed samples, 2 = 16-bit samples
    U32 imageType() const { return rootInformation.headerVersion; }
};

// Copies count bytes of file data into a header record (count at most the record's size;
// the rest is left as it was). File words are little-endian.
void loadHeader(const void* fileBytes, size_t count, KivoFileHeaderV3& header);
// A count above the record's size is cut to that size, so passing a whole file buffer does not
// write past the record.
void loadHeader(const void* fileBytes, size_t count, KivoFileHeader& header);
void loadHeader(const void* fileBytes, size_t count, RootInformation& root);

// ---- layout checks: the records must match the file byte for byte

static_assert(sizeof(SensorArea) == 16, "SensorArea layout");
static_assert(sizeof(R32Rgb) == 12, "R32Rgb layout");
// Would fail with 20 bytes if the compiler gave timeBase and dropFrame a word each.
static_assert(sizeof(TC_Struct) == 16, "TC_Struct layout");
static_assert(sizeof(WGS84_Latitude) == 8 && sizeof(WGS84_Longitude) == 8, "WGS84 layout");
static_assert(sizeof(RootInformation) == 16, "RootInformation layout");
static_assert(sizeof(ImageDataInformation) == 68, "ImageDataInformation layout");
static_assert(sizeof(ImageContentInformation) == 268, "ImageContentInformation layout");
static_assert(sizeof(CameraDeviceInformation) == 528, "CameraDeviceInformation layout");
static_assert(sizeof(LensDataInformation) == 200, "LensDataInformation layout");
static_assert(sizeof(VfxInformation) == 184, "VfxInformation layout");
static_assert(sizeof(ClipInformation) == 552, "ClipInformation layout");
static_assert(sizeof(SoundInformation) == 2280, "SoundInformation layout");
// 16 + 68 + 268 + 528 + 200 + 184 + 552 + 2280 = 4096.
static_assert(sizeof(KivoFileHeaderV3) == 4096, "KivoFileHeaderV3 layout");
static_assert(sizeof(KivoFileHeader) == 512, "KivoFileHeader layout");

// Size checks alone miss two fields of equal width that have changed places; comparing offsets by
// name catches that. The message is built from the arguments, for example "RootInformation::magic
// offset".
#define KIVO_CHECK_OFFSET(Record, field, offset)                                                                       \
    static_assert(offsetof(Record, field) == (offset), #Record "::" #field " offset")

KIVO_CHECK_OFFSET(RootInformation, magic, 0x000);
KIVO_CHECK_OFFSET(RootInformation, byteOrder, 0x004);
KIVO_CHECK_OFFSET(RootInformation, headerSize, 0x008);
KIVO_CHECK_OFFSET(RootInformation, headerVersion, 0x00C);

KIVO_CHECK_OFFSET(KivoFileHeader, width, 0x010);
KIVO_CHECK_OFFSET(KivoFileHeader, height, 0x014);
KIVO_CHECK_OFFSET(KivoFileHeader, frameRate, 0x040);
KIVO_CHECK_OFFSET(KivoFileHeader, timeCode, 0x044);
KIVO_CHECK_OFFSET(KivoFileHeader, projectName, 0x050);
KIVO_CHECK_OFFSET(KivoFileHeader, creator, 0x100);

// Section starts within the whole header; each is the previous start plus that section's size,
// such as 0x054 + 268 = 0x160.
KIVO_CHECK_OFFSET(KivoFileHeaderV3, imageDataInformation, 0x010);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, imageContentInformation, 0x054);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, cameraDeviceInformation, 0x160);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, lensDataInformation, 0x370);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, vfxInformation, 0x438);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, clipInformation, 0x4F0);
KIVO_CHECK_OFFSET(KivoFileHeaderV3, soundInformation, 0x718);

// Offsets below are section-relative: the file offset minus the section's start.
KIVO_CHECK_OFFSET(ImageDataInformation, imageWidth, 0x014 - 0x010);
// The first number is the position in the file, so 0x018 - 0x010 places the field 8 bytes into its
// section.
KIVO_CHECK_OFFSET(ImageDataInformation, imageHeight, 0x018 - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, dataType, 0x01C - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, dataSpace, 0x020 - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, activeImage, 0x024 - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, fullImage, 0x034 - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, imageDataOffset, 0x044 - 0x010);
KIVO_CHECK_OFFSET(ImageDataInformation, imageDataSize, 0x048 - 0x010);

KIVO_CHECK_OFFSET(ImageContentInformation, colorProcessingVersion, 0x058 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteBalance, 0x05C - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, greenTintFactor, 0x060 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteBalanceFactorR, 0x064 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteBalanceFactorG, 0x068 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteBalanceFactorB, 0x06C - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteBalanceApplied, 0x070 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, exposureIndex, 0x074 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, blackLevel, 0x078 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, whiteLevel, 0x07C - 0x054);
// 0x34 bytes after whiteLevel: 4 for that field and 48 for reserved1.
KIVO_CHECK_OFFSET(ImageContentInformation, highlightDesaturationGain, 0x0B0 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, highlightDesaturationOffset, 0x0B4 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, highlightDesaturation, 0x0B8 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, targetColorRendering, 0x0BC - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, sharpness, 0x0C0 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, pixelAspectRatio, 0x0C4 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, flip, 0x0C8 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, lookFile, 0x0CC - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, lookLutMode, 0x0EC - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, lookLutOffset, 0x0F0 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, lookLutSize, 0x0F4 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, lookLutCrc, 0x0F8 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, linearSaturation, 0x0FC - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, cdlSlope, 0x100 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, cdlOffset, 0x10C - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, cdlPower, 0x118 - 0x054);
KIVO_CHECK_OFFSET(ImageContentInformation, printerLights, 0x124 - 0x054);

KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraTypeId, 0x164 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraRevision, 0x168 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, firmwareVersion, 0x16C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraSerialNumber, 0x170 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraId, 0x174 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraIndex, 0x178 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, imageCreationDate, 0x17C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, imageCreationTime, 0x180 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, userDefinedDate, 0x184 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, userDefinedTime, 0x188 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, exposureTime, 0x18C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, shutterAngle, 0x190 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, speedRampDuration, 0x194 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, speedRampStart, 0x198 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, speedRampEnd, 0x19C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, sensorFps, 0x1A0 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, projectFps, 0x1A4 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, masterTc, 0x1A8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, extLtc, 0x1B8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, extVitc, 0x1C8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, freeRunTcTimeOfDay, 0x1D8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, freeRunTcUserPoint, 0x1E8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, mediaFrameCounter, 0x1F8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, takeFrameCounter, 0x208 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, userFrameCounter, 0x218 - 0x160);
// 0x218 + 16 ends the last counter at 0x228, and the 64 reserved bytes lead to 0x268.
KIVO_CHECK_OFFSET(CameraDeviceInformation, storageMediaSerialNumber, 0x268 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, digitalKeycode, 0x26C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, smpteUmid, 0x27C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, cameraType, 0x29C - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, recorderType, 0x2A4 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, flags, 0x2C4 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, exposureFraction, 0x2C8 - 0x160);
KIVO_CHECK_OFFSET(CameraDeviceInformation, subsecondFrameCount, 0x2CC - 0x160);
// Also fixes where the named fields end: 0x2CC + 4 = 0x2D0.
KIVO_CHECK_OFFSET(CameraDeviceInformation, reserved2, 0x2D0 - 0x160);

KIVO_CHECK_OFFSET(LensDataInformation, focusUnit, 0x374 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, focusDistance, 0x378 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, focalLength, 0x37C - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, lensSerialNumber, 0x380 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, aperture, 0x384 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, ndFilter, 0x388 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, uvFilter, 0x38C - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, irFilter, 0x390 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, irBlackFilter, 0x394 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, lensModel, 0x398 - 0x370);
KIVO_CHECK_OFFSET(LensDataInformation, reserved, 0x3B8 - 0x370);

KIVO_CHECK_OFFSET(VfxInformation, gpsLatitude, 0x43C - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, gpsLongitude, 0x444 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, cameraX, 0x44C - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, cameraY, 0x450 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, cameraZ, 0x454 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, panAngle, 0x458 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, tiltAngle, 0x45C - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, rollAngle, 0x460 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, cameraRole, 0x464 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, channelInfo, 0x468 - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, partnerId, 0x46C - 0x438);
KIVO_CHECK_OFFSET(VfxInformation, reserved, 0x470 - 0x438);

KIVO_CHECK_OFFSET(ClipInformation, circleTake, 0x4F4 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, reelName, 0x4F8 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, sceneName, 0x500 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, takeName, 0x510 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, director, 0x518 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, directorOfPhotography, 0x538 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, productionName, 0x558 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, company, 0x578 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, notes, 0x598 - 0x4F0);
KIVO_CHECK_OFFSET(ClipInformation, reserved, 0x698 - 0x4F0);

KIVO_CHECK_OFFSET(SoundInformation, soundTc, 0x71C - 0x718);
// soundTc is a 16-byte record, hence the step from 0x71C to 0x72C.
KIVO_CHECK_OFFSET(SoundInformation, soundFileName, 0x72C - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, soundRollName, 0x74C - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, soundSceneName, 0x76C - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, soundTakeName, 0x78C - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, additionalInfo, 0x7AC - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, soundDataOffset, 0x7CC - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, soundDataSize, 0x7D0 - 0x718);
KIVO_CHECK_OFFSET(SoundInformation, reserved, 0x7D4 - 0x718);

#undef KIVO_CHECK_OFFSET
} // namespace Kivo

#endif
