#ifndef FILEIO_JPEG_CJPEG_H
#define FILEIO_JPEG_CJPEG_H

#include <cstdio>

#include "foundation/ErrorValue.h"

// Writes 8-bit RGB JPEG files through libjpeg's ordinary compressor, from 16-bit planes (top
// 8 bits or 8-bit LUTs) or from packed 10-bit Cineon words. Nothing here throws.
class CJpeg
{
public:
    CJpeg();
    ~CJpeg();

    ErrorValue open(const char* path, const char* mode);
    void close();
    ErrorValue setQuality(int q);
    void setHuffmanOptimization(bool on) { huffmanOptimization = on; }

    ErrorValue writeJpegFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                     unsigned long height, unsigned long width, unsigned char* lutR,
                                     unsigned char* lutG, unsigned char* lutB, int lutLength);
    ErrorValue write8BitFromCineon(int* words, unsigned long height, unsigned long width, int shift, unsigned int* lutR,
                                   unsigned int* lutG, unsigned int* lutB, int lutLength);

    FILE* file;
    int quality;
    bool huffmanOptimization;

private:
    CJpeg(const CJpeg&) = delete;
    CJpeg& operator=(const CJpeg&) = delete;
};

#endif
