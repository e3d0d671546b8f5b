#include "FileIo/Kivo/KivoFileHeader.h"

#include <algorithm>
#include <cstring>

namespace Kivo
{
const U32 KIVO_HEADER_V3_UNDEF_R32 = 0xFFFFFFFF;

// The records mirror the file's little-endian words; on a little-endian host the bytes are
// already in host order. A big-endian host would swap the words here and nowhere else.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "KIVORAW records are loaded as little-endian words");

namespace
{
template <class Record>
void loadRecord(const void* fileBytes, size_t count, Record& record)
{
    std::memcpy(&record, fileBytes, std::min(count, sizeof(Record)));
}
} // namespace

void loadHeader(const void* fileBytes, size_t count, KivoFileHeaderV3& header)
{
    loadRecord(fileBytes, count, header);
}

void loadHeader(const void* fileBytes, size_t count, KivoFileHeader& header)
{
    loadRecord(fileBytes, count, header);
}

void loadHeader(const void* fileBytes, size_t count, RootInformation& root)
{
    loadRecord(fileBytes, count, root);
}
} // namespace Kivo
