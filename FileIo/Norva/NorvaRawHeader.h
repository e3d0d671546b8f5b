#ifndef FILEIO_NORVA_NORVARAWHEADER_H
#define FILEIO_NORVA_NORVARAWHEADER_H

#include <cstddef>
#include <cstdint>

namespace Kivo
{
// Header of a Norva raw-buffer file (".norva"), 440 bytes, little-endian, as stored. The 16-bit
// samples follow at dataOffset, the channels of a pixel side by side.
struct NorvaRawHeader
{
    char magic[8]; // "NORVARAW", no terminating NUL
    uint16_t version;
    uint16_t reserved1;
    uint32_t dataOffset;
    int64_t imageOffsetX;
    int64_t imageOffsetY;
    int64_t width;
    int64_t height;
    char name[128];
    char device[128];
    char type[128];
    uint8_t channels; // from version 2 on
    uint8_t reserved2[7];
};

const size_t NORVA_RAW_HEADER_SIZE = 440;
const uint16_t NORVA_RAW_VERSION = 2;
extern const char NORVA_RAW_MAGIC[8];

// The header assumed for a file without the magic: 3456 x 2240, one channel, data from offset 0.
NorvaRawHeader defaultNorvaRawHeader();

// The one place where file bytes become the record (at most 440 bytes are taken).
void loadHeader(const void* fileBytes, size_t count, NorvaRawHeader& header);

static_assert(sizeof(NorvaRawHeader) == NORVA_RAW_HEADER_SIZE, "NorvaRawHeader layout");
static_assert(offsetof(NorvaRawHeader, version) == 0x008, "NorvaRawHeader::version offset");
static_assert(offsetof(NorvaRawHeader, dataOffset) == 0x00C, "NorvaRawHeader::dataOffset offset");
static_assert(offsetof(NorvaRawHeader, imageOffsetX) == 0x010, "NorvaRawHeader::imageOffsetX offset");
static_assert(offsetof(NorvaRawHeader, imageOffsetY) == 0x018, "NorvaRawHeader::imageOffsetY offset");
static_assert(offsetof(NorvaRawHeader, width) == 0x020, "NorvaRawHeader::width offset");
static_assert(offsetof(NorvaRawHeader, height) == 0x028, "NorvaRawHeader::height offset");
static_assert(offsetof(NorvaRawHeader, name) == 0x030, "NorvaRawHeader::name offset");
static_assert(offsetof(NorvaRawHeader, device) == 0x0B0, "NorvaRawHeader::device offset");
static_assert(offsetof(NorvaRawHeader, type) == 0x130, "NorvaRawHeader::type offset");
static_assert(offsetof(NorvaRawHeader, channels) == 0x1B0, "NorvaRawHeader::channels offset");
} // namespace Kivo

#endif
