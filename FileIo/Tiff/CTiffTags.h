#ifndef FILEIO_TIFF_CTIFFTAGS_H
#define FILEIO_TIFF_CTIFFTAGS_H

#include <cstdint>
#include <vector>

// libtiff's handle; the same declaration as in tiffio.h.
typedef struct tiff TIFF;

namespace Ravell
{
// Results of the TIFF reader; tiffErrorText gives the text by which each is reported.
enum TIFFERR : int
{
    TIFFERR_NONE = 0,
    TIFFERR_UNSPECIFIED = 1,
    TIFFERR_UNSUPPORTED = 2,
    TIFFERR_CORRUPT = 3,
    TIFFERR_NOMEM = 4,
    TIFFERR_DIRECTORY = 5,
    TIFFERR_READTAG = 6,
    TIFFERR_SETTAG = 7,
    TIFFERR_SPP = 8,
    TIFFERR_READ = 9,
    TIFFERR_WRITE = 10,
    TIFFERR_OPEN = 11,
    TIFFERR_NOTOPEN = 12,
    TIFFERR_LUT = 13
};

// Text of a code 1 .. 13; null for success and for codes outside the table.
const char* tiffErrorText(long code);

// The tags of one TIFF directory that decide how it is read.
class CTiffTags
{
public:
    CTiffTags();

    // Fills the record from the handle's current directory; the directory number is not used.
    TIFFERR GetFields(TIFF* tif, long directory);

    uint16_t min_bps() const;
    uint16_t max_bps() const;
    bool equal_bps() const;

    const char* tagname_photometric() const;
    const char* tagname_orientation() const;
    const char* tagname_sampleformat() const;
    const char* tagname_planarconfig() const;
    const char* tagname_compression() const;

    // Writes the record to standard output.
    int Print(const char* title) const;

    uint32_t width;
    uint32_t length;
    uint32_t depth;
    uint16_t spp;
    std::vector<uint16_t> bps; // one entry per sample
    uint16_t sampleformat;
    uint16_t orientation;
    uint16_t photometric;
    uint16_t planarconfig;
    uint16_t compression;
    uint16_t reserved;
    int32_t datatype;
};

// Names of raw tag values; "INVALID_VALUE" for values not in the tables.
namespace tagnames
{
const char* photometric(long value);
const char* orientation(long value);
const char* sampleformat(long value);
const char* planarconfig(long value);
const char* compression(long value);
} // namespace tagnames
} // namespace Ravell

#endif
