/*
 * Reads the tags of a TIFF handle's current directory into a plain record and turns raw tag values
 * and error codes into text. GetFields does the reading and, once the tags are in, derives
 * datatype from the sample format and the bit depth. The depth queries, the name methods and Print
 * work on the stored record without calling libtiff. The names come from one table search, which
 * the functions in tagnames also offer for values that belong to no record.
 */
#include "FileIo/Tiff/CTiffTags.h"

#include <tiffio.h>

#include <cstdio>
#include <new>

namespace Ravell
{
namespace
{
struct Name
{
    long value;
    const char* text;
};

// N is deduced from the array, so a table can grow without a separate count to keep in step. The
// values have gaps, hence a search instead of an index: photometric 7 has no row and gives
// "INVALID_VALUE", as does orientation 0 in a record not yet filled.
template <size_t N>
const char* lookup(const Name (&table)[N], long value)
{
    for (const Name& n : table)
        if (n.value == value)
            return n.text;
    return "INVALID_VALUE";
}

const Name PHOTOMETRIC[] = {{0, "PHOTOMETRIC_MINISWHITE"}, {1, "PHOTOMETRIC_MINISBLACK"}, {2, "PHOTOMETRIC_RGB"},
                            {3, "PHOTOMETRIC_PALETTE"},    {4, "PHOTOMETRIC_MASK"},       {5, "PHOTOMETRIC_SEPARATED"},
                            {6, "PHOTOMETRIC_YCBCR"},      {8, "PHOTOMETRIC_CIELAB"},     {32844, "PHOTOMETRIC_LOGL"},
                            {32845, "PHOTOMETRIC_LOGLUV"}};
const Name ORIENTATION[] = {{1, "ORIENTATION_TOPLEFT"},  {2, "ORIENTATION_TOPRIGHT"}, {3, "ORIENTATION_BOTRIGHT"},
                            {4, "ORIENTATION_BOTLEFT"},  {5, "ORIENTATION_LEFTTOP"},  {6, "ORIENTATION_RIGHTTOP"},
                            {7, "ORIENTATION_RIGHTBOT"}, {8, "ORIENTATION_LEFTBOT"}};
const Name SAMPLEFORMAT[] = {
    {1, "SAMPLEFORMAT_UINT"}, {2, "SAMPLEFORMAT_INT"}, {3, "SAMPLEFORMAT_IEEEFP"}, {4, "SAMPLEFORMAT_VOID"}};
const Name PLANARCONFIG[] = {{1, "PLANARCONFIG_CONTIG"}, {2, "PLANARCONFIG_SEPARATE"}};
const Name COMPRESSION[] = {{1, "COMPRESSION_NONE"},
                            {2, "COMPRESSION_CCITTRLE"},
                            {3, "COMPRESSION_CCITTFAX3"},
                            {4, "COMPRESSION_CCITTFAX4"},
                            {5, "COMPRESSION_LZW"},
                            {6, "COMPRESSION_OJPEG"},
                            {7, "COMPRESSION_JPEG"},
                            {32766, "COMPRESSION_NEXT"},
                            {32771, "COMPRESSION_CCITTRLEW"},
                            {32773, "COMPRESSION_PACKBITS"},
                            {32809, "COMPRESSION_THUNDERSCAN"},
                            {32895, "COMPRESSION_IT8CTPAD"},
                            {32896, "COMPRESSION_IT8LW"},
                            {32897, "COMPRESSION_IT8MP"},
                            {32898, "COMPRESSION_IT8BL"},
                            {32908, "COMPRESSION_PIXARFILM"},
                            {32909, "COMPRESSION_PIXARLOG"},
                            {32946, "COMPRESSION_DEFLATE"},
                            {32947, "COMPRESSION_DCS"},
                            {34661, "COMPRESSION_JBIG"},
                            {34676, "COMPRESSION_SGILOG"},
                            {34677, "COMPRESSION_SGILOG24"}};

// Indexed directly by the TIFFERR value, so the order must follow the enum: code 8, TIFFERR_SPP,
// is "invalid samples per pixel". Slot 0 stands for success.
const char* ERROR_TEXTS[] = {nullptr,
                             "unspecified TIFF error",
                             "unsupported image type",
                             "corrupt image",
                             "out of memory",
                             "invalid tiff directory",
                             "cannot read tiff tag",
                             "cannot set tiff tag",
                             "invalid samples per pixel",
                             "error reading image",
                             "error writing image",
                             "cannot open image",
                             "no open tiff image",
                             "lut error"};
} // namespace

const char* tiffErrorText(long code)
{
    // The bound 13 is the table's last index and has to move with it when a code is added.
    return code >= 1 && code <= 13 ? ERROR_TEXTS[code] : nullptr;
}

namespace tagnames
{
const char* photometric(long value)
{
    return lookup(PHOTOMETRIC, value);
}
const char* orientation(long value)
{
    return lookup(ORIENTATION, value);
}
const char* sampleformat(long value)
{
    return lookup(SAMPLEFORMAT, value);
}
const char* planarconfig(long value)
{
    return lookup(PLANARCONFIG, value);
}
const char* compression(long value)
{
    return lookup(COMPRESSION, value);
}
} // namespace tagnames

// bps starts empty, so both depth queries answer 0 until GetFields has run.
CTiffTags::CTiffTags()
    : width(0), length(0), depth(0), spp(0), sampleformat(0), orientation(0), photometric(0), planarconfig(0),
      compression(0), reserved(0), datatype(0)
{
}

// Stores straight into the members, so a failure part way leaves new values next to old ones, with
// datatype, set last, unchanged. The record is consistent after TIFFERR_NONE.
TIFFERR CTiffTags::GetFields(TIFF* tif, long)
{
    // libtiff writes through these untyped variadic pointers, so each member's width must match
    // its tag: 32 bits for the three sizes, 16 bits for the other tags.
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGELENGTH, &length))
        return TIFFERR_READTAG;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGEDEPTH, &depth))
        depth = 0;
    // The fallback 4 is the void format, for which the switch below yields TIFF_UNDEFINED.
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sampleformat))
        sampleformat = 4;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation) ||
        !TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric) ||
        !TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp))
        return TIFFERR_READTAG;
    if (spp == 0)
        return TIFFERR_SPP;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression))
        return TIFFERR_READTAG;
    try
    {
        bps.assign(spp, 0);
    }
    catch (std::bad_alloc&)
    {
        bps.clear();
        return TIFFERR_NOMEM;
    }
    uint16_t bits = 0;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits))
        return TIFFERR_READTAG;
    // libtiff hands back one depth for the whole directory, so it is copied to each sample: 3
    // samples of 8 bits give {8, 8, 8}.
    bps.assign(spp, bits);
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planarconfig))
    {
        // With one sample per pixel, contiguous and separate planes have the same layout, so the
        // missing tag can be filled in.
        if (spp == 1)
            planarconfig = 1;
        else
            return TIFFERR_READTAG;
    }

    const uint16_t m = max_bps();
    // A depth without a matching type, such as 12-bit unsigned, ends as TIFF_UNDEFINED and still
    // counts as a successful read; 16-bit unsigned gives TIFF_SHORT. Depth 0 is treated like 8
    // bits for the two integer formats.
    switch (sampleformat)
    {
        case SAMPLEFORMAT_UINT:
            datatype = m == 0 || m == 8 ? TIFF_BYTE : m == 16 ? TIFF_SHORT : m == 32 ? TIFF_LONG : TIFF_UNDEFINED;
            break;
        case SAMPLEFORMAT_INT:
            datatype = m == 0 || m == 8 ? TIFF_SBYTE : m == 16 ? TIFF_SSHORT : m == 32 ? TIFF_SLONG : TIFF_UNDEFINED;
            break;
        case SAMPLEFORMAT_IEEEFP:
            datatype = m == 32 ? TIFF_FLOAT : m == 64 ? TIFF_DOUBLE : TIFF_UNDEFINED;
            break;
        default:
            datatype = TIFF_UNDEFINED;
            break;
    }
    return TIFFERR_NONE;
}

uint16_t CTiffTags::min_bps() const
{
    if (bps.empty())
        return 0;
    uint16_t m = bps[0];
    // spp and bps are public and can be changed apart from each other, so the loop stops at the
    // shorter of the two.
    for (size_t i = 1; i < spp && i < bps.size(); ++i)
        if (bps[i] < m)
            m = bps[i];
    return m;
}

uint16_t CTiffTags::max_bps() const
{
    if (bps.empty())
        return 0;
    uint16_t m = bps[0];
    for (size_t i = 1; i < spp && i < bps.size(); ++i)
        if (bps[i] > m)
            m = bps[i];
    return m;
}

bool CTiffTags::equal_bps() const
{
    if (spp <= 1)
        return true;
    // Compares neighbours: {8, 8, 16} passes the first pair and fails on the second. After a
    // successful GetFields the entries are all equal.
    for (size_t i = 0; i + 1 < spp && i + 1 < bps.size(); ++i)
        if (bps[i] != bps[i + 1])
            return false;
    return true;
}

const char* CTiffTags::tagname_photometric() const
{
    return tagnames::photometric(photometric);
}
const char* CTiffTags::tagname_orientation() const
{
    return tagnames::orientation(orientation);
}
const char* CTiffTags::tagname_sampleformat() const
{
    return tagnames::sampleformat(sampleformat);
}
const char* CTiffTags::tagname_planarconfig() const
{
    return tagnames::planarconfig(planarconfig);
}
const char* CTiffTags::tagname_compression() const
{
    return tagnames::compression(compression);
}

int CTiffTags::Print(const char* title) const
{
    if (title)
        printf("%s\n", title);
    else
        printf("\ntag values\n");
    printf("size = [%d][%d][%d]\n", static_cast<int>(depth), static_cast<int>(length), static_cast<int>(width));
    printf("spp  = %d\n", spp);
    printf("bps  = {");
    if (!bps.empty() && spp >= 1)
    {
        // n is at least 1 here, so n - 1 cannot wrap.
        const size_t n = std::min<size_t>(spp, bps.size());
        for (size_t i = 0; i + 1 < n; ++i)
            printf("%d,", bps[i]);
        printf("%d", bps[n - 1]);
    }
    printf("}\n");
    printf("photometric  = %s\n", tagname_photometric());
    printf("planarconfig = %s\n", tagname_planarconfig());
    printf("orientation  = %s\n", tagname_orientation());
    printf("sampleformat = %s\n", tagname_sampleformat());
    printf("compression  = %s:%d\n", tagname_compression(), reserved);
    // The result is putchar's: the newline's code, or EOF if the output failed.
    return putchar('\n');
}
} // namespace Ravell
