/*
 * Turns image rows into 8-bit RGB and feeds them one at a time to libjpeg, which writes into a
 * stdio file held by the object. The two public write calls check the open file and the tables,
 * pack their pointers into a context struct and pass it with a matching fill function to compress,
 * which runs the library from start to finish. A file has to be opened before a write, and it
 * stays open afterwards until close, another open or the destructor.
 */
#include "FileIo/Jpeg/CJpeg.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace
{
// libjpeg's standard error manager followed by the jump back into the write.
struct JpegErrorManager
{
    // Has to stay the first member: the error handler gets only a pointer to pub and casts it back
    // to the whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Replaces the library's default handler, which would end the process. It doesn't return to
// libjpeg; the jump lands in compress, so no frame in between may hold an object with a
// destructor.
extern "C" void libjpeg_my_error_exit(j_common_ptr cinfo)
{
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    longjmp(err->jump, 1);
}

// How a row of the image becomes RGB bytes.
typedef void (*FillRow)(unsigned char* out, unsigned long row, unsigned long width, const void* context);

struct SepContext
{
    unsigned short** plane[3];
    const unsigned char* lut[3];
};

// Keeps the high byte of each 16-bit sample, with no rounding: 0x12FF becomes 0x12.
void fillShift(unsigned char* out, unsigned long row, unsigned long width, const void* context)
{
    const SepContext* s = static_cast<const SepContext*>(context);
    const unsigned short* r = s->plane[0][row];
    const unsigned short* g = s->plane[1][row];
    const unsigned short* b = s->plane[2][row];
    for (unsigned long x = 0; x < width; ++x)
    {
        *out++ = static_cast<unsigned char>(r[x] >> 8);
        *out++ = static_cast<unsigned char>(g[x] >> 8);
        *out++ = static_cast<unsigned char>(b[x] >> 8);
    }
}

// The full 16-bit sample is the index, so each table needs 65536 entries; writeJpegFromSepRGB16
// checks that before it picks this function.
void fillLut(unsigned char* out, unsigned long row, unsigned long width, const void* context)
{
    const SepContext* s = static_cast<const SepContext*>(context);
    const unsigned short* r = s->plane[0][row];
    const unsigned short* g = s->plane[1][row];
    const unsigned short* b = s->plane[2][row];
    for (unsigned long x = 0; x < width; ++x)
    {
        *out++ = s->lut[0][r[x]];
        *out++ = s->lut[1][g[x]];
        *out++ = s->lut[2][b[x]];
    }
}

struct CineonContext
{
    const int* words;
    int shift;
    const unsigned int* lut[3];
};

void fillCineon(unsigned char* out, unsigned long row, unsigned long width, const void* context)
{
    const CineonContext* c = static_cast<const CineonContext*>(context);
    // Rows follow each other with no padding, one 32-bit word per pixel in host byte order.
    const uint32_t* w = reinterpret_cast<const uint32_t*>(c->words) + row * width;
    for (unsigned long x = 0; x < width; ++x)
    {
        // Three 10-bit components from the top down, with the lowest two bits ignored: 0xFFC00004
        // gives 1023, 0 and 1.
        const unsigned comp[3] = {(w[x] >> 22) & 0x3FF, (w[x] >> 12) & 0x3FF, (w[x] >> 2) & 0x3FF};
        // The shift comes after the table, or acts on the raw component when there is none, and
        // has to bring the value down to 8 bits: 1023 >> 2 is 255.
        for (int k = 0; k < 3; ++k)
            *out++ = static_cast<unsigned char>((c->lut[0] ? c->lut[k][comp[k]] : comp[k]) >> c->shift);
    }
}

// One compression run; the file stays open. setQuality: -1 keeps the library's defaults.
ErrorValue compress(FILE* file, unsigned long height, unsigned long width, int quality, bool optimize, FillRow fill,
                    const void* context, const char* allocMessage)
{
    // The extra byte keeps the request above zero for a width of 0, so null here means a real
    // failure. The pointer isn't changed after setjmp, so it can still be freed after a jump.
    unsigned char* scanline = static_cast<unsigned char*>(malloc(3 * width + 1));
    if (!scanline)
        return ErrorValue("%s", allocMessage);

    jpeg_compress_struct cinfo;
    JpegErrorManager jerr;
    char message[4096];
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = libjpeg_my_error_exit;
    // Set before the compressor is created, so that an error in a later library call comes back
    // here with a nonzero value and releases everything.
    if (setjmp(jerr.jump))
    {
        message[0] = 0;
        (*cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
        jpeg_destroy_compress(&cinfo);
        free(scanline);
        return ErrorValue("jpeg error writting file: %s", message);
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they would also overwrite a
    // quality set earlier.
    jpeg_set_defaults(&cinfo);
    if (quality >= 0)
    {
        // FALSE lets low qualities use quantization steps above 255, which baseline JPEG doesn't
        // allow.
        jpeg_set_quality(&cinfo, quality, FALSE);
        cinfo.optimize_coding = optimize ? TRUE : FALSE;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg advances next_scanline with each row it takes, so it serves as both the loop counter
    // and the row index for fill.
    while (cinfo.next_scanline < cinfo.image_height)
    {
        fill(scanline, cinfo.next_scanline, width, context);
        JSAMPROW row = scanline;
        if (jpeg_write_scanlines(&cinfo, &row, 1) != 1)
        {
            const int failed = static_cast<int>(cinfo.next_scanline) - 1;
            jpeg_finish_compress(&cinfo);
            jpeg_destroy_compress(&cinfo);
            free(scanline);
            return ErrorValue("jpg error writing scanline %d\n", failed);
        }
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    free(scanline);
    return ErrorValue();
}
} // namespace

CJpeg::CJpeg() : file(nullptr), quality(88), huffmanOptimization(false) {}

CJpeg::~CJpeg()
{
    close();
}

ErrorValue CJpeg::open(const char* path, const char* mode)
{
    // Closes a file left from an earlier open, so its handle isn't lost.
    close();
    file = fopen(path, mode);
    if (!file)
        return ErrorValue("failed to open Jpeg file '%s'", path);
    return ErrorValue();
}

void CJpeg::close()
{
    if (file)
    {
        fclose(file);
        file = nullptr;
    }
}

ErrorValue CJpeg::setQuality(int q)
{
    // The cast folds both bounds into one test: -1 becomes a huge unsigned number and is refused
    // just like 101.
    if (static_cast<unsigned>(q) > 100)
        return ErrorValue("invalid jpeg quality value %d (must be 0..100)", q);
    quality = q;
    return ErrorValue();
}

ErrorValue CJpeg::writeJpegFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                        unsigned long height, unsigned long width, unsigned char* lutR,
                                        unsigned char* lutG, unsigned char* lutB, int lutLength)
{
    if (!file)
        return ErrorValue("no open file");
    // Tables come as all three or none; with none, lutLength is ignored and the plain shift is
    // used.
    const int nLuts = (lutR != nullptr) + (lutG != nullptr) + (lutB != nullptr);
    if (nLuts == 3 && lutLength < 65536)
        return ErrorValue("lut of size %d is not suitable to convert 16bit data to linear data", lutLength);
    if (nLuts == 1 || nLuts == 2)
        return ErrorValue("partial luts");
    SepContext context = {{red, green, blue}, {lutR, lutG, lutB}};
    return compress(file, height, width, quality, huffmanOptimization, nLuts ? fillLut : fillShift, &context,
                    "failed to allocate scanline buffer");
}

ErrorValue CJpeg::write8BitFromCineon(int* words, unsigned long height, unsigned long width, int shift,
                                      unsigned int* lutR, unsigned int* lutG, unsigned int* lutB, int lutLength)
{
    if (!file)
        return ErrorValue("no open file");
    const int nLuts = (lutR != nullptr) + (lutG != nullptr) + (lutB != nullptr);
    if (nLuts == 3 && lutLength < 1024)
        return ErrorValue("lut of size %d is not suitable to convert cineon data to linear data", lutLength);
    if (nLuts == 1 || nLuts == 2)
        return ErrorValue("partial luts");
    // Shifting a 32-bit value by 32 or more is undefined in C++, hence the limit.
    if (shift < 0 || shift > 31)
        return ErrorValue("invalid shift %d", shift);
    CineonContext context = {words, shift, {lutR, lutG, lutB}};
    if (!nLuts)
        context.lut[0] = context.lut[1] = context.lut[2] = nullptr;
    // With -1 as the quality, setQuality and setHuffmanOptimization have no effect on this write.
    return compress(file, height, width, -1, false, fillCineon, &context, "failed to allocate the scanline buffer");
}
