// Thumbnails of rendered frames and the small down-sampling routines of single planes.

#include <cmath>
#include <cstdlib>
#include <new>

#include "OstraIP/OstraElemConvert.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Ravell
{
namespace
{
// The signature the located errors name (the work is done in this helper, not in the entry point).
const char* const kThumbnailSignature =
    "ErrorValue Ravell::createThumbnail(img<unsigned short>&, int, const img<unsigned short>&)";

// Checks the source, works out the size and resamples plane by plane. Errors leave as return
// values or exceptions; createThumbnail handles both and empties a half-filled thumb.
ErrorValue makeThumbnail(img<unsigned short>& thumb, int size, const img<unsigned short>& src)
{
    if (src.m_dc < 3 || static_cast<SInt>(src.m_planes.size()) < 3)
        return ErrorValue("Hi-res image needs at least 3 color channels to create a thumbnail image.");
    if (size < 1)
        return ReturnErrorValue(ParamErr, __FILE__, __LINE__, kThumbnailSignature, "thumbnail size %d is below 1",
                                size);
    const SInt DX = src.m_planes[0].DX();
    const SInt DY = src.m_planes[0].DY();
    if (DX < 1 || DY < 1)
        return ReturnErrorValue(DataErr, __FILE__, __LINE__, kThumbnailSignature,
                                "source image of %ldx%ld has no pixels", DX, DY);

    // The longer side sets one factor for both axes, which keeps the proportions. With 4000x3000
    // and size 200, f is 20 and the thumbnail 200x150. A source smaller than size gives f below 1
    // and is enlarged.
    const double f = DX > DY ? static_cast<double>(DX) / size : static_cast<double>(DY) / size;
    const int tdx = static_cast<int>(static_cast<double>(DX) / f);
    const int tdy = static_cast<int>(static_cast<double>(DY) / f);
    Kivo::logDbg("thumb : pixmapFactor %f : size %dx%d -> %dx%d", f, static_cast<int>(DX), static_cast<int>(DY), tdx,
                 tdy);
    // A very narrow source would give a thumbnail without lines or columns.
    if (tdx < 1 || tdy < 1)
        return ReturnErrorValue(DataErr, __FILE__, __LINE__, kThumbnailSignature,
                                "thumbnail of %dx%d from %ldx%ld would be empty", tdx, tdy, DX, DY);

    // A fourth plane is carried along when there is one; further planes are dropped.
    const SInt planes = src.m_dc >= 4 ? 4 : 3;
    thumb.adjust(planes, tdy, tdx, Alignment(), Kivo::Memory::StandardMemAllocator());
    for (SInt i = 0; i < planes; ++i)
    {
        ErrorValue ev = Resample(thumb.m_planes[i], src.m_planes[i], 1.0 / f, 1.0 / f, 0.0, 0.0, 1);
        if (ev.isError())
            return ev.propagate("called by %s:%d %s", getFileNameFromPath(__FILE__).c_str(), __LINE__,
                                "Ravell::createThumbnail");
    }
    return ErrorValue();
}
} // namespace

// Turns an ErrorValue or a standard exception thrown by the helper into the returned error, so
// callers have one result to check. On failure, thumb is emptied so that no partly resampled
// planes remain.
ErrorValue createThumbnail(img<unsigned short>& thumb, int size, const img<unsigned short>& src)
{
    ErrorValue result;
    try
    {
        result = makeThumbnail(thumb, size, src);
    }
    catch (const ErrorValue& ev)
    {
        result = ev;
    }
    catch (const std::exception& e)
    {
        // The text goes through "%s" so that a percent sign in it is not taken for a format.
        result = ErrorValue("%s", e.what());
    }
    if (!result.isError())
        return result;
    Kivo::logErr("failed to create thumbnail image: %s", result.getMsg().c_str());
    try
    {
        thumb.adjust(0, 0, 0, Alignment(), Kivo::Memory::StandardMemAllocator());
    }
    catch (...)
    {
        // emptying allocates nothing; the error above is what the caller needs
    }
    return result;
}

// Picks existing pixels and does no averaging. Equal sizes give a step of 1 and thus a plain copy.
template <class T>
ErrorValue downsample_NN(matrix<T>& dst, const matrix<T>& src)
{
    if (dst.DX() > src.DX() || dst.DY() > src.DY())
        // reported under the down-sampling header, where callers look for it
        return ReturnErrorValue(DataErr, "OstraMatrixIP_downsample.h", __LINE__, __PRETTY_FUNCTION__,
                                "can't downsample since output image size [%ld][%ld] is larger than input image "
                                "size [%ld][%ld]",
                                dst.DY(), dst.DX(), src.DY(), src.DX());
    // One line or column takes source line or column 0 instead of dividing by zero.
    const float ry = dst.DY() > 1 ? static_cast<float>(src.DY() - 1) / static_cast<float>(dst.DY() - 1) : 0.0f;
    // Dividing by the counts less one spreads the picks from the first to the last source pixel: 9
    // columns reduced to 5 give a step of 8 / 4 = 2 and the columns 0, 2, 4, 6, 8.
    const float rx = dst.DX() > 1 ? static_cast<float>(src.DX() - 1) / static_cast<float>(dst.DX() - 1) : 0.0f;
    for (SInt i = 0; i < dst.DY(); ++i)
    {
        // The cast drops the fraction, so a position between two lines takes the upper one.
        const T* s = src[static_cast<SInt>(static_cast<float>(i) * ry)];
        T* d = dst[i];
        for (SInt j = 0; j < dst.DX(); ++j)
            d[j] = s[static_cast<SInt>(static_cast<float>(j) * rx)];
    }
    return ErrorValue();
}

// The template body is visible only in this source file, so another pixel type needs its own
// instantiation here.
template ErrorValue downsample_NN<unsigned short>(matrix<unsigned short>&, const matrix<unsigned short>&);

namespace OldDown
{
namespace
{
// Sixteen taps of one phase filter in 16384-scaled integers.
struct Taps
{
    int64_t t[16];
};

// Expects nine filters of 16 coefficients, three phases for each of three colours, at index 3 *
// colour + phase. A coefficient of 0.5 becomes 8192.
void scaleTaps(float** coef, Taps* out)
{
    for (int f = 0; f < 9; ++f)
        for (int t = 0; t < 16; ++t)
            out[f].t[t] = conv::truncI64(static_cast<double>(coef[f][t]) * 16384.0);
}

// Filtered sum of 16 samples `step` values apart, /16384 toward zero, limited to 16 bits.
inline unsigned short filter16(const unsigned short* p, SInt step, const Taps& k)
{
    // A 16-bit sample times a 64-bit tap can exceed 64 bits, so the sum is kept in 128.
    __int128 sum = 0;
    for (int t = 0; t < 16; ++t)
        sum += static_cast<__int128>(p[t * step]) * k.t[t];
    sum /= 16384;
    if (sum < 0)
        return 0;
    if (sum > 65535)
        return 65535;
    return static_cast<unsigned short>(sum);
}
} // namespace

// Turns every 4 pixels into 3 on both axes, in place. The buffer holds interleaved three-colour
// pixels with no gap between lines. The first pass filters along the lines into work, the second
// filters down the columns back into buffer, packed to the new width.
long OldDownsampleImage_4_3_F16(unsigned short* buffer, long& width, long& height, float** hcoef, float** vcoef)
{
    const long w = width;
    const long h = height;
    // Inputs below 15 pixels would give negative cycle counts: they give no result instead.
    const long n = w > 15 ? (w - 15) / 4 : 0;
    const long m = h > 15 ? (h - 15) / 4 : 0;
    const size_t pixels = w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
    // The extra element keeps the allocation from being empty. As w2 is smaller than w, the
    // narrowed lines fit in the same pixel count.
    unsigned short* work = new (std::nothrow) unsigned short[pixels * 3 + 1];
    if (work == nullptr)
    {
        Kivo::logErr("Cannot allocate memory.");
        // Buffer, width and height are still unchanged at this point.
        return -1;
    }
    Taps hk[9];
    Taps vk[9];
    // When there is nothing to produce, the coefficient tables are not read at all.
    if (n > 0 && m > 0)
    {
        scaleTaps(hcoef, hk);
        scaleTaps(vcoef, vk);
    }
    const long w2 = 3 * n;

    // All h lines are narrowed, not just those that yield output, because the column filter
    // reaches 15 lines below its start.
    if (n > 0 && m > 0)
        for (long y = 0; y < h; ++y)
        {
            const unsigned short* in = buffer + static_cast<size_t>(y) * w * 3;
            unsigned short* out = work + static_cast<size_t>(y) * w2 * 3;
            // Phase p of group k starts at input pixel 4k + p, and the step of 3 stays within one
            // colour.
            for (long k = 0; k < n; ++k)
                for (int p = 0; p < 3; ++p)
                    for (int c = 0; c < 3; ++c)
                        out[(3 * k + p) * 3 + c] = filter16(in + (4 * k + p) * 3 + c, 3, hk[3 * c + p]);
        }

    if (n > 0 && m > 0)
        for (long i = 0; i < w2; ++i)
            for (long j = 0; j < m; ++j)
                for (int p = 0; p < 3; ++p)
                    for (int c = 0; c < 3; ++c)
                    {
                        const unsigned short* col = work + (static_cast<size_t>(4 * j + p) * w2 + i) * 3 + c;
                        // Overwriting buffer is possible because this pass reads only from work.
                        // The step of w2 * 3 values moves down one narrowed line.
                        buffer[(static_cast<size_t>(3 * j + p) * w2 + i) * 3 + c] =
                            filter16(col, w2 * 3, vk[3 * c + p]);
                    }

    width = w2;
    height = 3 * m;
    delete[] work;
    return 0;
}

// Interpolates at position x among 16 samples placed at 0 to 15, weighting each with an unwindowed
// sinc of its distance. At x = 7.5, samples 7 and 8 each weigh about 0.637.
double old_fir_ip(double x, double* samples)
{
    double sum = 0.0;
    for (int i = 0; i < 16; ++i)
    {
        const double d = x - i;
        // At distance 0 the quotient would be 0 / 0; its limit, a weight of 1, is used instead. At
        // a whole x from 0 to 15, the other weights are practically 0 and the sample itself comes
        // out.
        if (std::fabs(d) < 1e-10)
            sum += samples[i];
        else
            sum += samples[i] * (std::sin(M_PI * d) / (M_PI * d));
    }
    return sum;
}
} // namespace OldDown
} // namespace Ravell
