#ifndef OSTRAIP_OSTRAMATRIXIP_DOWNSAMPLE_H
#define OSTRAIP_OSTRAMATRIXIP_DOWNSAMPLE_H

// Down-sampling of 16-bit planes by 4:3, 8:3 and the proxy 8:3 cycle, 8:8 filtering, the earlier
// interleaved 4:3 routine and nearest-neighbour scaling of RGB images. The phase banks are
// interpolated from one prototype filter per plane; the kernels are the plain ones (library 0)
// or those the kernel manager has installed.

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraRGBImg.h"
#include "OstraIP/OstraVec.h"

namespace Ravell
{
// Prototype low-pass filter (16 or 24 taps) with sub-pixel shifts for the two passes.
struct DownsampleFilter
{
    vec<double> taps;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

struct DownsampleRGBFilters
{
    DownsampleFilter red;
    DownsampleFilter green;
    DownsampleFilter blue;
};

// cycle: 4 (4:3), 8 (8:3) or 81 (proxy 8:3). Outputs keep their size.
template <class T>
ErrorValue downsample_N_3(SInt cycle, matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter);
template <class T>
ErrorValue downsample_4_3(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter);
template <class T>
ErrorValue downsample_8_3(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter);
template <class T>
ErrorValue downsample_Proxy(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter);

template <class T>
ErrorValue downsampleRGB_4_3(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters, SInt unused);
template <class T>
ErrorValue downsampleRGB_4_3(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters,
                             SInt unused);
template <class T>
ErrorValue downsampleRGB_8_3(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters);
template <class T>
ErrorValue downsampleRGB_8_3(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters);
template <class T>
ErrorValue downsampleRGB_Proxy(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters);
template <class T>
ErrorValue downsampleRGB_Proxy(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters);

// 8:8 low-pass filtering through the vector kernels; not available with library 0.
template <class T>
ErrorValue Filter_8_8(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter);
template <class T>
ErrorValue FilterRGB_8_8(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters);
template <class T>
ErrorValue FilterRGB_8_8(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters);

ErrorValue downsampleRGB_NN(img<unsigned short>& out, const img<unsigned short>& in);
ErrorValue downsampleRGB_NN(OstraRGBImg<unsigned short>& out, const OstraRGBImg<unsigned short>& in);

namespace OldDown
{
// The earlier 4:3 down-sampling through an interleaved buffer; logs its errors, true on success.
bool OldDownsampleRGB4_3_F16(OstraRGBImg<unsigned short>& out, OstraRGBImg<unsigned short>& in,
                             DownsampleRGBFilters& filters);
} // namespace OldDown
} // namespace Ravell

#endif
