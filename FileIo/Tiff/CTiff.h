#ifndef FILEIO_TIFF_CTIFF_H
#define FILEIO_TIFF_CTIFF_H

#include "FileIo/Tiff/CTiffTags.h"
#include "foundation/ErrorValue.h"

template <class T>
class OstraRGBImg;

namespace Ravell
{
template <class T>
class img;
template <class T>
class matrix;

// The planes a read writes: 0 red (or grey), 1 green, 2 blue, 3 alpha.
struct CTiffPlanes
{
    matrix<unsigned short>* plane[4];
    long count;
};

// One libtiff handle and the reading of its current directory into 16-bit planes: a single-channel
// path, the library's RGBA path for samples of up to 8 bits, and a direct path for 16-bit RGB(A).
class CTiff
{
public:
    CTiff();
    // Borrows the handle (it is never closed here) and reads that directory's tags.
    CTiff(TIFF* handle, long directory);
    ~CTiff();

    TIFF* open(const char* path, const char* mode);
    void close();

    TIFFERR setDirectory(long n);
    uint32_t DX();
    uint32_t DY();
    uint16_t DC();
    const CTiffTags& tags();
    TIFFERR orientationUpDown();

    // Formats the message and hands it to the library's error report as "%s".
    static int AddErrorText(const char* module, const char* format, ...) KIVO_PRINTF_FMT(2, 3);

    TIFFERR ReadU16(img<unsigned short>& target);
    TIFFERR ReadU16(OstraRGBImg<unsigned short>& target);
    TIFFERR read1channelMatrix(matrix<unsigned short>& m);

    TIFFERR read2u16(img<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16_generic(img<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16_generic(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16_direct(img<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16_direct(OstraRGBImg<unsigned short>& target, long channels, long rows, long columns);
    TIFFERR read2u16_uint_topright_rgb_planar_16bps(img<unsigned short>& target, long channels, long rows,
                                                    long columns);
    TIFFERR read2u16_uint_topright_rgb_planar_16bps(OstraRGBImg<unsigned short>& target, long channels, long rows,
                                                    long columns);

    TIFF* tif;
    long directory;
    bool ownsHandle;
    CTiffTags tiffTags;
    bool tagsRead;

private:
    CTiff(const CTiff&) = delete;
    CTiff& operator=(const CTiff&) = delete;

    typedef CTiffPlanes Planes;
    static Planes planesOf(img<unsigned short>& target);
    static Planes planesOf(OstraRGBImg<unsigned short>& target);

    void ensureTags();
    TIFFERR genericRead(const Planes& planes, long channels, long rows, long columns);
    TIFFERR directRead(const Planes& planes, long channels, long rows, long columns);
    TIFFERR contig16Read(const Planes& planes, long channels, long rows, long columns);
};
} // namespace Ravell

#endif
