#include "FileIo/Norva/NorvaRawHeader.h"

#include <algorithm>
#include <cstring>

namespace Kivo
{
const char NORVA_RAW_MAGIC[8] = {'N', 'O', 'R', 'V', 'A', 'R', 'A', 'W'};

// File words are little-endian, as on every host we build for.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "Norva raw headers are loaded as little-endian words");

NorvaRawHeader defaultNorvaRawHeader()
{
    NorvaRawHeader h;
    std::memset(&h, 0, sizeof(h));
    h.version = 0;
    h.dataOffset = 0;
    h.imageOffsetX = 0;
    h.imageOffsetY = 0;
    h.width = 3456;
    h.height = 2240;
    h.channels = 1;
    return h;
}

void loadHeader(const void* fileBytes, size_t count, NorvaRawHeader& header)
{
    std::memcpy(&header, fileBytes, std::min(count, sizeof(header)));
}
} // namespace Kivo
