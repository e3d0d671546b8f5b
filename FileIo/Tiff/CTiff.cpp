/*
 * Wraps a libtiff handle and reads the current directory into 16-bit planes that the caller has
 * already sized. ReadU16 passes to read2u16, which loads the tags if needed and picks a path: a
 * one-plane image goes to read1channelMatrix, files of up to 8 bits go through libtiff's RGBA
 * conversion in genericRead, and deeper ones pass the format checks of directRead on the way to
 * contig16Read. Both target types are reduced to a Planes record of matrix pointers, so one
 * implementation serves both. The paths share tiffTags; tagsRead marks it as loaded, and open and
 * setDirectory clear that mark so that stale tags are not used.
 */
#include "FileIo/Tiff/CTiff.h"

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraRGBImg.h"
#include "foundation/KivoLog.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Ravell
{
namespace
{
// The target must hold the planes and the area a read writes.
bool fits(const CTiffPlanes& p, long channels, long rows, long columns)
{
    if (channels > p.count)
        return false;
    // Only four plane pointers exist even if count is higher, so the loop stops there. Planes
    // larger than the area pass too.
    for (long c = 0; c < channels && c < 4; ++c)
        if (!p.plane[c] || p.plane[c]->DY() < rows || p.plane[c]->DX() < columns)
            return false;
    return true;
}

// Scanline buffer taken from libtiff's allocator and freed on every return.
struct TiffBuffer
{
    // A size of 0 or less gives null data just as a failed allocation does, so callers need one
    // check. The destructor frees data, so an object must not be copied.
    explicit TiffBuffer(tmsize_t n) : data(n > 0 ? _TIFFmalloc(n) : nullptr), size(n) {}
    ~TiffBuffer()
    {
        if (data)
            _TIFFfree(data);
    }
    void* data;
    tmsize_t size;
};
} // namespace

CTiff::CTiff() : tif(nullptr), directory(0), ownsHandle(false), tagsRead(false) {}

// Works on a handle that the caller keeps and must close: ownsHandle stays false, so neither close
// nor the destructor calls TIFFClose on it.
CTiff::CTiff(TIFF* handle, long dir) : tif(handle), directory(dir), ownsHandle(false), tagsRead(false)
{
    if (tif)
    {
        TIFFSetDirectory(tif, static_cast<tdir_t>(directory));
        tiffTags.GetFields(tif, directory);
    }
    tagsRead = true;
}

CTiff::~CTiff()
{
    close();
    tiffTags.bps.clear();
}

// Only a handle opened here is closed first; one passed in by the caller is just let go. If
// TIFFOpen fails, tif is null and DX, DY, DC, tags and setDirectory throw.
TIFF* CTiff::open(const char* path, const char* mode)
{
    if (tif && ownsHandle)
        TIFFClose(tif);
    tif = TIFFOpen(path, mode);
    ownsHandle = tif != nullptr;
    tagsRead = false;
    return tif;
}

// An owned handle is closed and cleared, so a second call finds nothing to close. A borrowed one
// stays in tif and remains usable.
void CTiff::close()
{
    if (tif && ownsHandle)
    {
        TIFFClose(tif);
        tif = nullptr;
    }
    ownsHandle = false;
}

TIFFERR CTiff::setDirectory(long n)
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    directory = n;
    tagsRead = false;
    return TIFFSetDirectory(tif, static_cast<tdir_t>(n)) ? TIFFERR_NONE : TIFFERR_DIRECTORY;
}

// Answers from the loaded tags if it can and otherwise asks libtiff for this one field, so a size
// query does not load the whole set. A missing tag gives 0.
uint32_t CTiff::DX()
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    if (tagsRead)
        return tiffTags.width;
    uint32_t v = 0;
    return TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGEWIDTH, &v) ? v : 0;
}

uint32_t CTiff::DY()
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    if (tagsRead)
        return tiffTags.length;
    uint32_t v = 0;
    return TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGELENGTH, &v) ? v : 0;
}

uint16_t CTiff::DC()
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    if (tagsRead)
        return tiffTags.spp;
    uint16_t v = 0;
    return TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &v) ? v : 0;
}

const CTiffTags& CTiff::tags()
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    if (!tagsRead)
    {
        if (tiffTags.GetFields(tif, directory) != TIFFERR_NONE)
            throw ErrorValue("Unable to read TIFF tags.");
        tagsRead = true;
    }
    return tiffTags;
}

// Loads the tags once per directory. directRead and contig16Read use tiffTags as it stands, so
// this or tags() must have run before them.
void CTiff::ensureTags()
{
    if (!tagsRead)
    {
        tiffTags.GetFields(tif, directory);
        tagsRead = true;
    }
}

// Mirrors the orientation tag top to bottom and leaves the samples alone. A later genericRead
// follows the new tag and turns the picture over, while directRead accepts orientation 1 only and
// so refuses a file changed from 1 to 4.
TIFFERR CTiff::orientationUpDown()
{
    if (!tif)
        throw ErrorValue("TIFF handler not opened.");
    uint16_t o = 0;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &o))
    {
        AddErrorText("CTiff", "cannot determine tiff image orientation.");
        return TIFFERR_READTAG;
    }
    // The table swaps 1 with 4, 2 with 3, 5 with 8 and 6 with 7, so two calls restore a valid
    // value. 0 and values above 8 are treated like 1 and become 4.
    static const uint16_t flipped[9] = {4, 4, 3, 2, 1, 8, 7, 6, 5};
    const uint16_t n = o <= 8 ? flipped[o] : 4;
    if (!TIFFSetField(tif, TIFFTAG_ORIENTATION, n))
    {
        AddErrorText("CTiff", "error setting image orientation");
        return TIFFERR_SETTAG;
    }
    tiffTags.orientation = n;
    return TIFFERR_NONE;
}

// The text is formatted here, cut at 2047 characters, and handed on as an argument of "%s", so
// that percent signs in it are not taken as format directives a second time.
int CTiff::AddErrorText(const char* module, const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    TIFFError(module, "%s", text);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Targets

CTiff::Planes CTiff::planesOf(img<unsigned short>& target)
{
    // The record points into the target, so it is valid only while the target's planes stay in
    // place.
    Planes p = {{nullptr, nullptr, nullptr, nullptr}, 0};
    p.count = target.m_dc;
    for (long k = 0; k < 4 && k < target.m_dc; ++k)
        p.plane[k] = &target.m_planes[k];
    return p;
}

CTiff::Planes CTiff::planesOf(OstraRGBImg<unsigned short>& target)
{
    // The count of 3 makes fits refuse a four-channel read into this target.
    Planes p = {{&target.m_red, &target.m_green, &target.m_blue, nullptr}, 3};
    return p;
}

TIFFERR CTiff::ReadU16(img<unsigned short>& target)
{
    // The area comes from the first plane; a target without planes gives 0 rows and columns.
    const long rows = target.m_dc > 0 ? target.m_planes[0].DY() : 0;
    const long cols = target.m_dc > 0 ? target.m_planes[0].DX() : 0;
    return read2u16(target, target.m_dc, rows, cols);
}

TIFFERR CTiff::ReadU16(OstraRGBImg<unsigned short>& target)
{
    return read2u16(target, 3, target.m_red.DY(), target.m_red.DX());
}

TIFFERR CTiff::read2u16(img<unsigned short>& target, long channels, long rows, long columns)
{
    ensureTags();
    // A one-plane target ignores the channel, row and column arguments and is filled to the size
    // of its matrix.
    if (target.m_dc == 1)
        return read1channelMatrix(target.m_planes[0]);
    // The RGBA conversion yields 8 bits per component, so deeper files take the direct path to
    // keep their precision. Files of 12 bits are refused there, as it takes 16 only.
    return tiffTags.max_bps() <= 8 ? read2u16_generic(target, channels, rows, columns)
                                   : read2u16_direct(target, channels, rows, columns);
}

TIFFERR CTiff::read2u16(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns)
{
    ensureTags();
    return tiffTags.max_bps() <= 8 ? read2u16_generic(target, channels, rows, columns)
                                   : read2u16_direct(target, channels, rows, columns);
}

TIFFERR CTiff::read2u16_generic(img<unsigned short>& target, long channels, long rows, long columns)
{
    return genericRead(planesOf(target), channels, rows, columns);
}
TIFFERR CTiff::read2u16_generic(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns)
{
    return genericRead(planesOf(target), channels, rows, columns);
}
TIFFERR CTiff::read2u16_direct(img<unsigned short>& target, long channels, long rows, long columns)
{
    return directRead(planesOf(target), channels, rows, columns);
}
TIFFERR CTiff::read2u16_direct(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns)
{
    return directRead(planesOf(target), channels, rows, columns);
}
TIFFERR CTiff::read2u16_uint_topright_rgb_planar_16bps(img<unsigned short>& target, long channels, long rows,
                                                       long columns)
{
    // This goes past the checks of directRead, so the caller must already know that the file holds
    // interleaved 16-bit samples with the top row first, and the tags must be loaded.
    return contig16Read(planesOf(target), channels, rows, columns);
}
TIFFERR CTiff::read2u16_uint_topright_rgb_planar_16bps(OstraRGBImg<unsigned short>& target, long channels, long rows,
                                                       long columns)
{
    return contig16Read(planesOf(target), channels, rows, columns);
}

// ---------------------------------------------------------------------------------------------
// Single channel

TIFFERR CTiff::read1channelMatrix(matrix<unsigned short>& m)
{
    // Values are kept unscaled: an 8-bit 200 becomes 200, whereas genericRead would make it 51200.
    if (!tif)
        return TIFFERR_NOTOPEN;
    ensureTags();
    if (tiffTags.spp != 1)
        return TIFFERR_UNSUPPORTED;
    const int bits = tiffTags.max_bps();
    bool direct16 = false;
    switch (tiffTags.sampleformat)
    {
        case SAMPLEFORMAT_UINT:
        case SAMPLEFORMAT_VOID:
            if (bits > 16)
            {
                Kivo::logErr("Unsigned image with %d bps cannot be read into %zu bytes %s matrix", bits,
                             sizeof(unsigned short), "unsigned");
                return TIFFERR_UNSUPPORTED;
            }
            direct16 = bits == 16;
            break;
        case SAMPLEFORMAT_INT:
            if (bits > 16)
            {
                Kivo::logErr("signed image with %d bps cannot be read into %zu bytes matrix", bits,
                             sizeof(unsigned short));
                return TIFFERR_UNSUPPORTED;
            }
            direct16 = bits == 16;
            break;
        case SAMPLEFORMAT_IEEEFP:
            Kivo::logErr("cannot read floating point tiff image into integer matrix");
            return TIFFERR_UNSUPPORTED;
        default:
            break;
    }

    const tmsize_t scanline = TIFFScanlineSize(tif);
    const long width = m.DX();
    if (direct16)
    {
        // libtiff writes a whole scanline straight into the matrix row, so the sizes must agree
        // exactly: 1000 columns need 2000 bytes, and a longer scanline would run past the row.
        if (scanline != 2 * width)
        {
            Kivo::logErr("scanline size %ld bytes does not match matrix scanline %ld*%ld bytes",
                         static_cast<long>(scanline), 2L, width);
            return TIFFERR_UNSUPPORTED;
        }
        for (long r = 0; r < m.DY(); ++r)
            if (TIFFReadScanline(tif, m[r], static_cast<uint32_t>(r), 0) < 0)
            {
                Kivo::logErr("failed to read scanline %ld", r);
                return TIFFERR_UNSUPPORTED;
            }
        return TIFFERR_NONE;
    }

    // A matrix wider than the scanline would read past the buffer.
    if (scanline < width)
    {
        // Packed samples are refused here too: 1000 columns of 4 bits give only 500 bytes.
        Kivo::logErr("scanline size %ld bytes does not match matrix scanline %ld*%ld bytes",
                     static_cast<long>(scanline), 1L, width);
        return TIFFERR_UNSUPPORTED;
    }
    TiffBuffer buf(scanline);
    if (!buf.data)
    {
        Kivo::logErr("failed to allocate scanline buffer");
        return TIFFERR_UNSUPPORTED;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(buf.data);
    for (long r = 0; r < m.DY(); ++r)
    {
        if (TIFFReadScanline(tif, buf.data, static_cast<uint32_t>(r), 0) < 0)
        {
            Kivo::logErr("failed to read scanline %ld", r);
            return TIFFERR_CORRUPT;
        }
        unsigned short* row = m[r];
        switch (tiffTags.datatype)
        {
            case TIFF_BYTE:
                for (long x = 0; x < width; ++x)
                    row[x] = bytes[x];
                break;
            case TIFF_SBYTE:
                // The sign is extended through short, so 0xFF means -1 and is stored as 65535, the
                // same bit pattern that a 16-bit -1 has.
                for (long x = 0; x < width; ++x)
                    row[x] = static_cast<unsigned short>(static_cast<short>(static_cast<signed char>(bytes[x])));
                break;
            default:
                Kivo::logErr("unsupported tiff data type %ld", static_cast<long>(tiffTags.datatype));
                return TIFFERR_UNSUPPORTED;
        }
    }
    return TIFFERR_NONE;
}

// ---------------------------------------------------------------------------------------------
// RGBA path

TIFFERR CTiff::genericRead(const Planes& planes, long channels, long rows, long columns)
{
    if (!tif)
        return TIFFERR_NOTOPEN;
    char message[1024];
    message[0] = 0;
    if (!TIFFRGBAImageOK(tif, message))
    {
        AddErrorText("CTiff", "%s", message);
        return TIFFERR_UNSUPPORTED;
    }
    if (rows <= 0 || columns <= 0)
        return TIFFERR_NOMEM;
    // Other channel counts are not tested here; they are refused further down, before a plane is
    // touched.
    if ((channels == 3 || channels == 4) && !fits(planes, channels, rows, columns))
        return TIFFERR_UNSPECIFIED;
    uint32_t* raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(rows) * columns * 4));
    if (!raster)
        return TIFFERR_NOMEM;
    struct Release
    {
        uint32_t* p;
        ~Release() { _TIFFfree(p); }
    } release{raster};

    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    // The array belongs to libtiff, so writing to it changes what TIFFReadRGBAImage sees. For
    // unassociated alpha libtiff would multiply the colours by it: 200 at alpha 128 would come out
    // as about 100.
    if (TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) && extraCount == 1 && extraTypes &&
        extraTypes[0] == EXTRASAMPLE_UNASSALPHA)
        extraTypes[0] = EXTRASAMPLE_ASSOCALPHA; // keeps the colour samples as stored

    if (!TIFFReadRGBAImage(tif, static_cast<uint32_t>(columns), static_cast<uint32_t>(rows), raster, 1))
    {
        AddErrorText("CTiff", "%s", "failed to read tiff image as RGBA image");
        return TIFFERR_READ;
    }
    if (channels != 3 && channels != 4)
    {
        char text[256];
        snprintf(text, sizeof(text), "target data structure with %ld color channels not supported, must be 3 or 4",
                 channels);
        AddErrorText("CTiff", "%s", text);
        return TIFFERR_UNSPECIFIED;
    }
    for (long i = 0; i < rows; ++i)
    {
        const uint32_t* src = raster + static_cast<size_t>(i) * columns;
        // The raster starts with the bottom row: of 480 rows, raster row 0 goes to plane row 479.
        const long row = rows - 1 - i;
        unsigned short* r = (*planes.plane[0])[row];
        unsigned short* g = (*planes.plane[1])[row];
        unsigned short* b = (*planes.plane[2])[row];
        unsigned short* a = channels == 4 ? (*planes.plane[3])[row] : nullptr;
        for (long x = 0; x < columns; ++x)
        {
            const uint32_t p = src[x];
            // The 8-bit component goes into the high byte and the low byte stays 0: 255 becomes
            // 65280, not 65535.
            r[x] = static_cast<unsigned short>(TIFFGetR(p) << 8);
            g[x] = static_cast<unsigned short>(TIFFGetG(p) << 8);
            b[x] = static_cast<unsigned short>(TIFFGetB(p) << 8);
            if (a)
                a[x] = static_cast<unsigned short>(TIFFGetA(p) << 8);
        }
    }
    return TIFFERR_NONE;
}

// ---------------------------------------------------------------------------------------------
// Direct 16-bit path

TIFFERR CTiff::directRead(const Planes& planes, long channels, long rows, long columns)
{
    if (!tif)
        return TIFFERR_NOTOPEN;
    const CTiffTags& t = tiffTags;
    if (t.sampleformat == SAMPLEFORMAT_INT || t.sampleformat == SAMPLEFORMAT_IEEEFP)
    {
        AddErrorText("CTiff", "unsupported sampleformat %s", t.tagname_sampleformat());
        return TIFFERR_UNSUPPORTED;
    }
    if (t.sampleformat != SAMPLEFORMAT_UINT && t.sampleformat != SAMPLEFORMAT_VOID)
    {
        AddErrorText("CTiff", "invalid sampleformat tag");
        return TIFFERR_CORRUPT;
    }
    if (t.orientation >= 2 && t.orientation <= 8)
    {
        AddErrorText("CTiff", "unsupported orientation %s", t.tagname_orientation());
        return TIFFERR_UNSUPPORTED;
    }
    // With the test above, this leaves orientation 1 only, so contig16Read can copy file row r to
    // plane row r.
    if (t.orientation == 0 || t.orientation > 8)
    {
        AddErrorText("CTiff", "invalid orientation tag");
        return TIFFERR_CORRUPT;
    }
    if (t.photometric != PHOTOMETRIC_RGB)
    {
        AddErrorText("CTiff", "unsupported photometric %s", t.tagname_photometric());
        return TIFFERR_UNSUPPORTED;
    }
    if (t.spp != 3 && t.spp != 4)
    {
        AddErrorText("CTiff", "can only handle 3 and 4 channel images.\n");
        return TIFFERR_UNSUPPORTED;
    }
    if (t.planarconfig == PLANARCONFIG_SEPARATE)
        return TIFFERR_UNSUPPORTED;
    if (t.planarconfig != PLANARCONFIG_CONTIG)
    {
        AddErrorText("CTiff", "unknown planar config. Works only with PLANARCONFIG_CONTIG or PLANARCONFIG_SEPARATE\n");
        return TIFFERR_UNSUPPORTED;
    }
    // bps may be empty, so that is tested before its first entry is used. Mixed depths would break
    // the fixed step between samples that contig16Read relies on.
    if (!t.equal_bps() || t.bps.empty() || t.bps[0] != 16)
        return TIFFERR_UNSUPPORTED;
    return contig16Read(planes, channels, rows, columns);
}

TIFFERR CTiff::contig16Read(const Planes& planes, long channels, long rows, long columns)
{
    if (!tif)
        return TIFFERR_NOTOPEN;
    const CTiffTags& t = tiffTags;
    char text[512];
    // More samples than needed are fine: a four-sample file fills three planes and its fourth
    // sample is skipped.
    if (t.spp < channels)
    {
        snprintf(text, sizeof(text), "failed to read %ld channel TIFF image into RGBA image : need %ld color channels",
                 static_cast<long>(t.spp), channels);
        AddErrorText("CTiff", "%s", text);
        return TIFFERR_UNSPECIFIED;
    }
    if (channels != 3 && channels != 4)
    {
        snprintf(text, sizeof(text), "target data structure with %ld color channels not supported, must be 3 or 4",
                 channels);
        AddErrorText("CTiff", "%s", text);
        return TIFFERR_UNSPECIFIED;
    }
    if (rows != static_cast<long>(t.length) || columns != static_cast<long>(t.width))
    {
        snprintf(text, sizeof(text), "failed to read TIFF image of size %ldx%ld into a buffer of size %ldx%ld",
                 static_cast<long>(t.width), static_cast<long>(t.length), columns, rows);
        AddErrorText("CTiff", "%s", text);
        return TIFFERR_UNSPECIFIED;
    }
    if (!fits(planes, channels, rows, columns))
        return TIFFERR_UNSPECIFIED;
    // 800 columns of 3 samples need 4800 bytes.
    const tmsize_t scanline = TIFFScanlineSize(tif);
    // Every pixel's samples must lie inside the scanline.
    if (scanline < static_cast<tmsize_t>(columns) * t.spp * 2)
        return TIFFERR_CORRUPT;
    TiffBuffer buf(scanline);
    if (!buf.data)
        return TIFFERR_NOMEM;
    const uint16_t* samples = static_cast<const uint16_t*>(buf.data);
    for (long r = 0; r < rows; ++r)
    {
        // Rows are asked for in rising order, as compressed strips need. libtiff delivers 16-bit
        // samples in the machine's byte order, so no swap follows.
        if (TIFFReadScanline(tif, buf.data, static_cast<uint32_t>(r), 0) < 0)
        {
            AddErrorText("CTiff", "error reading scanline %ld", r);
            return TIFFERR_CORRUPT;
        }
        for (long c = 0; c < channels; ++c)
        {
            // The samples of a pixel lie side by side: with spp 4, channel 1 of pixel 2 is at 2 *
            // 4 + 1 = 9.
            unsigned short* out = (*planes.plane[c])[r];
            for (long x = 0; x < columns; ++x)
                out[x] = samples[x * t.spp + c];
        }
    }
    return TIFFERR_NONE;
}
} // namespace Ravell
