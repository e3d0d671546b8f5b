#ifndef OSTRAIP_OSTRAMATRIXIP_UTILS_H
#define OSTRAIP_OSTRAMATRIXIP_UTILS_H

// Resampling, 3x3 mask morphology, thumbnails and the simple down-sampling routines of single
// planes. All work on the views of the matrices and never resize a destination, except
// createThumbnail, which sizes its thumbnail itself.

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// Bilinear resampling in 16-bit fixed point (weights scaled by 65535, so an identity copy loses a
// code value or two). Scale: destination pixels per source pixel, 0.01 .. 100 per axis; the
// offsets shift the sampled window in source pixels. The destination keeps its size and is at
// most 16384 columns wide; the source at most 65536. DbgLvl 0 .. 6 (1: range checks and timing,
// 2: parameters, 3 and up: per column, row and pixel). Errors are returned, never thrown.
// Instantiated for unsigned char and unsigned short.
template <class T>
EVT Resample(matrix<T>& dst, const matrix<T>& src, double ScaleY, double ScaleX, double OffsY, double OffsX,
             SInt DbgLvl);

// dst[y][x] = 1 when at least MinAnzNeighbours of the nine pixels of the clamped 3x3 block of the
// 0/1 mask src are 1 (1 dilates, 9 erodes, 5 is a majority filter). Same size, distinct matrices.
// Throws its errors; returns 0.
SInt Morphology9(matrix<unsigned char>& dst, matrix<unsigned char>& src, U32 MinAnzNeighbours);

// Makes thumb a 3-plane (4 when src has 4 or more) copy of src whose longer side is about size
// pixels, plane by plane with Resample. On failure thumb is empty and the error is returned and
// logged. Never throws.
ErrorValue createThumbnail(img<unsigned short>& thumb, int size, const img<unsigned short>& src);

// Nearest-neighbour scaling of the view of src into the (not larger) view of dst, positions in
// single precision so that first and last lines and columns correspond. Instantiated for
// unsigned short.
template <class T>
ErrorValue downsample_NN(matrix<T>& dst, const matrix<T>& src);

namespace OldDown
{
// In-place 4:3 reduction of an interleaved three-channel 16-bit image of width x height pixels
// (no padding). hcoef and vcoef: 9 tables of 16 taps each, table 3 * channel + phase. Sets width
// and height to 3 * ((width - 15) / 4) and 3 * ((height - 15) / 4) (0 for narrower inputs).
// 0 on success, -1 when the work buffer cannot be allocated (image unchanged).
long OldDownsampleImage_4_3_F16(unsigned short* buffer, long& width, long& height, float** hcoef, float** vcoef);

// Band-limited (sinc) interpolation of the 16 samples at position x.
double old_fir_ip(double x, double* samples);
} // namespace OldDown
} // namespace Ravell

#endif
