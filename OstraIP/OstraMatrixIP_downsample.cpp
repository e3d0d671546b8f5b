/*
 * Filters 16-bit planes with separable kernels derived from a short tap table, reducing them by
 * 4:3 or 8:3 or keeping their size. The image functions hand over three planes one at a time; the
 * plane functions build a horizontal and a vertical coefficient bank with one row per output
 * phase, normalise the rows and run a plain C routine or a vector kernel. The vector path first
 * queries the kernel's size demands, then locks a temporary buffer, and copies a scratch output
 * back only after success. Nearest-neighbour scaling and an older in-place 4:3 route bypass these
 * banks.
 */
#include "OstraIP/OstraMatrixIP_downsample.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "OstraIP/OstraMatrixIP_Utils.h"
#include "OstraIP/OstraMatrixIP_downsample_interp.h"
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0403.h"
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0803.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "OstraIP/OstraMatrixLibManager_view.h"
#include "foundation/Bench.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Ravell
{
namespace
{
Alignment bankAlignment()
{
    return Alignment(64, 16, 0, 8, 1);
}

using DownsampleDetail::interp;

// Divides each row by its own sum, so that a constant image keeps its brightness in every output
// phase: 1, 2, 1 becomes 0.25, 0.5, 0.25. Interpolating the taps at fractional positions can
// change the sum from row to row, which would otherwise show as a repeating pattern. A row must
// not sum to zero.
void normaliseRows(matrix<double>& m)
{
    for (SInt k = 0; k < m.DY(); ++k)
    {
        double* row = m[k];
        double sum = 0.0;
        for (SInt j = 0; j < m.DX(); ++j)
            sum += row[j];
        for (SInt j = 0; j < m.DX(); ++j)
            row[j] /= sum;
    }
}

// Filled by the size queries of LibManager. The Min figures are compared with the matrices before
// a kernel runs, and TempSize sizes the locked buffer.
struct KernelSizes
{
    UInt OutMinX = 0, OutMinY = 0, TempSize = 0, InValidX = 0, InValidY = 0, InMinX = 0, InMinY = 0;
};

// A locked pool buffer, released on every path.
class LockedTemp
{
public:
    LockedTemp(UInt size, SInt dbg) : m_ptr(GetAndLockDownSampleTemp(size, dbg)), m_dbg(dbg) {}
    ~LockedTemp()
    {
        if (m_ptr)
            ReleaseLockedDownSampleTemp(m_ptr, m_dbg);
    }
    LockedTemp(const LockedTemp&) = delete;
    LockedTemp& operator=(const LockedTemp&) = delete;
    void* get() const { return m_ptr; }

private:
    void* m_ptr;
    SInt m_dbg;
};

// Output buffer of a vector kernel. The kernels write whole blocks up to OutMinX samples per line;
// where the output is a view whose lines do not have that much of their own (the rest belongs to
// the surrounding frame), the kernel writes into a scratch plane that is copied into the view.
class KernelOutput
{
public:
    // Chooses the target once. The scratch plane has the rows of the view but outMinX columns, and
    // it does not start with the view's pixels. initialize throws an ErrorValue when it cannot
    // allocate.
    KernelOutput(matrix<unsigned short>& out, UInt outMinX) : m_out(out)
    {
        if (writableSamples(out) < SInt(outMinX))
        {
            Kivo::Memory::StandardMemAllocator alloc;
            m_scratch.initialize(out.DY(), SInt(outMinX), bankAlignment(), alloc);
            m_target = &m_scratch;
        }
        else
            m_target = &out;
    }
    unsigned short* buffer() const { return m_target->m_aoi_memstart; }
    // Size and pitch follow the chosen target, so a kernel that gets buffer() must take them from
    // here and not from the view.
    UInt size() const { return UInt(m_target->DY() * m_target->Pitch()); }
    UInt pitch() const { return UInt(m_target->Pitch()); }
    // To be called only after the kernel has succeeded. Copies DX() samples per row, so the
    // surplus written on the right stays in the scratch plane; without a scratch plane there is
    // nothing to do.
    void finish()
    {
        if (m_target == &m_scratch)
            for (SInt r = 0; r < m_out.DY(); ++r)
                memcpy(m_out[r], m_scratch[r], size_t(m_out.DX()) * sizeof(unsigned short));
    }

private:
    matrix<unsigned short>& m_out;
    matrix<unsigned short> m_scratch;
    // Points at m_out or at this object's own m_scratch, so a copy of the object would still aim
    // at the original's plane.
    matrix<unsigned short>* m_target;
};
} // namespace

// Runs one plane through the N:3 reduction; cycle is 4, 8 or 81 and selects both the phases and
// the kernel. Each bank has three rows because the phase pattern repeats after three output
// pixels. Refusals and kernel failures come back as ErrorValue, while a failed matrix allocation
// is thrown by the matrix class.
template <class T>
ErrorValue downsample_N_3(SInt cycle, matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter)
{
    const SInt n = filter.taps.GetSize();
    if (n != 16 && n != 24)
        return DS_ERR(ParamErr, "unsupported filter length %ld (only 16 and 24 are implemented)", n);
    const double* coef = &filter.taps[0];

    // The filter's shift is applied to the taps first, separately for each axis; the banks below
    // then sample these shifted taps at the output phases.
    vec<double> hx(n), hy(n);
    for (SInt i = 0; i < n; ++i)
    {
        hx[i] = interp(coef, n, double(i) + filter.shiftX);
        hy[i] = interp(coef, n, double(i) + filter.shiftY);
    }

    Kivo::Memory::StandardMemAllocator alloc;
    matrix<double> H(3, n, bankAlignment(), alloc);
    matrix<double> V(3, n, bankAlignment(), alloc);

    // Fractional input positions of the three outputs. A 4:3 step is 1 + 1/3 pixels, so the phase
    // runs -1/2, -1/6, 1/6. An 8:3 step is 2 + 2/3: from -1/2 to 1/6 and on to 5/6, which is
    // stored as -1/6 with one more whole pixel. The third set is the second plus 4/3, half an
    // output step further into the input.
    static const double kPhase4[3] = {-0.5, -0.16666666666666666, 0.16666666666666666};
    static const double kPhase8[3] = {-0.5, 0.16666666666666666, -0.16666666666666666};
    static const double kPhase81[3] = {0.8333333333333333, 1.5, 1.1666666666666665};
    const double* value;
    if (cycle == 4)
        value = kPhase4;
    else if (cycle == 8)
        value = kPhase8;
    else if (cycle == 81)
        value = kPhase81;
    else
        return DS_ERR(DataErr, "unsupported downsample cycle %ld:3, only 4:3 and 8:3 are implemented", cycle);

    // Subtracting the phase moves the kernel's centre towards higher taps as the phase grows. At
    // phase -1/2, row 0 samples the taps at 0.5, 1.5, 2.5 and so on.
    for (SInt j = 0; j < n; ++j)
        for (SInt k = 0; k < 3; ++k)
        {
            H[k][j] = interp(&hx[0], n, double(j) - value[k]);
            V[k][j] = interp(&hy[0], n, double(j) - value[k]);
        }
    normaliseRows(H);
    normaliseRows(V);
    if (cycle == 81) // the proxy cycle runs the 8:3 kernels with its own bank rows
        cycle = 8;

    const SInt dbg = LibManager::m_DbgLvl;
    // The plain C path returns from here, without the size checks, the locked buffer and the
    // scratch plane that the vector kernels need.
    if (LibManager::m_LibID == LibManager::LibPureC)
    {
        Kivo::Bench bench(Kivo::Bench::CLEAR);
        if (cycle == 4)
            LibPureC_downsample0403(out, in, H, V);
        else
        {
            // Whole-pixel starts that belong to kPhase8: 0 - 1/2, 2 + 1/6 and 5 - 1/6 lie 8/3
            // apart.
            SInt offsets[3] = {0, 2, 5};
            LibPureC_downsample0803(out, in, H, V, offsets);
        }
        if (dbg > 0)
            Kivo::logDbg("BENCH: Ravell::downsample_N_3() : downsampling itself %.2f ms", bench.diff_sec() * 1000.0);
        return ErrorValue();
    }

    KernelSizes s;
    if (LibManager::GetInputSize0N03(cycle, UInt(out.DX()), UInt(out.DY()), s.OutMinX, s.OutMinY, s.TempSize,
                                     s.InValidX, s.InValidY, s.InMinX, s.InMinY, n) != 0)
        return DS_ERR(DataErr, "failed to get input size for filter size %ld", n);
    if (UInt(out.DY()) < s.OutMinY)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra dummy lines in the output data (out image = %ldx%ld, required=%ldx%ld",
                      out.DX(), out.DY(), long(s.OutMinX), long(s.OutMinY));
    // Offs() is in bytes and a sample takes two, so Offs() / 2 is the room behind the last column:
    // 100 columns and 56 bytes give 128 samples. In a view inside a larger frame this room may
    // hold neighbouring pixels, which is why KernelOutput decides separately whether it may be
    // overwritten.
    if (UInt(out.DX() + out.Offs() / 2) < s.OutMinX)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra pad bytes in the output data  (out image = %ldx%ld, required=%ldx%ld",
                      out.DX(), out.DY(), long(s.OutMinX), long(s.OutMinY));
    if (UInt(in.DY()) < s.InMinY)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra dummy lines in the input data (in image = %ldx%ld, required=%ldx%ld",
                      in.DX(), in.DY(), long(s.InMinX), long(s.InMinY));
    if (UInt(in.DX() + in.Offs() / 2) < s.InMinX)
        return DS_ERR(DataErr, "SIMD unit need extra pad bytes in the input data (in image=%ldx%ld, required=%ldx%ld",
                      in.DX(), in.DY(), long(s.InMinX), long(s.InMinY));
    if (s.InValidX > s.InMinX || s.InValidY > s.InMinY)
        return DS_ERR(DataErr,
                      "internal error: required input valid size is %ldx%ld, larger than required minimun size of "
                      "%ldx%ld",
                      long(s.InValidX), long(s.InValidY), long(s.InMinX), long(s.InMinY));

    // Held until the function returns, so every exit below gives the buffer back.
    LockedTemp temp(s.TempSize, dbg);
    if (!temp.get())
        return DS_ERR(DataErr, "cannot allocate temporary buffer");
    KernelOutput target(out, s.OutMinX);
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    // The extents are those of the view, while buffer, size and pitch belong to the target, which
    // may be the scratch plane.
    const SInt rc = LibManager::downsample0N03(
        cycle, in.m_aoi_memstart, UInt(in.DY() * in.Pitch()), UInt(in.Pitch()), UInt(in.DX()), UInt(in.DY()),
        UInt(in.DX()), UInt(in.DY()), target.buffer(), target.size(), target.pitch(), UInt(out.DX()), UInt(out.DY()),
        UInt(out.DX()), UInt(out.DY()), temp.get(), s.TempSize, H, V);
    if (dbg > 0)
        Kivo::logDbg("BENCH: Ravell::downsample_N_3() : downsampling itself %.2f ms", bench.diff_sec() * 1000.0);
    if (rc != 0)
        return DS_ERR(DataErr, "4:3 downsample failed");
    // Comes after the rc test, so that a failed kernel run leaves a view served by the scratch
    // plane unchanged.
    target.finish();
    return ErrorValue();
}

template <class T>
ErrorValue downsample_4_3(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter)
{
    ErrorValue ev = downsample_N_3(4, out, in, filter);
    if (ev.isError())
        return DS_WRAP(ev);
    return ErrorValue();
}

template <class T>
ErrorValue downsample_8_3(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter)
{
    ErrorValue ev = downsample_N_3(8, out, in, filter);
    if (ev.isError())
        return DS_WRAP(ev);
    return ErrorValue();
}

// 81 is only a selector: it keeps the 8:3 kernels and their offsets but takes the third phase set.
template <class T>
ErrorValue downsample_Proxy(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter)
{
    ErrorValue ev = downsample_N_3(81, out, in, filter);
    if (ev.isError())
        return DS_WRAP(ev);
    return ErrorValue();
}

// Filters planes 0 to 2 in order, each with its own colour's taps and shifts; a fourth plane is
// left alone. The first failing plane ends the call, with the planes before it already written.
// The last argument is ignored.
template <class T>
ErrorValue downsampleRGB_4_3(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters, SInt)
{
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    if (out.m_dc <= 2 || in.m_dc <= 2)
        return ErrorValue().setError("downsampleRGB_4_3 needs images with at least 3 color channels");
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_4_3(out.m_planes[p], in.m_planes[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    Kivo::logDbg("DOWNSAMPLE BENCH: downsampleRGB_4_3() : %.2f ms", bench.diff_sec() * 1000.0);
    return ErrorValue();
}

template <class T>
ErrorValue downsampleRGB_4_3(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters,
                             SInt unused)
{
    // Wraps the planes in img objects to reuse the overload above. Nothing is copied back
    // afterwards, so this relies on o sharing the pixels of out.
    img<T> o(out[0], out[1], out[2]);
    const img<T> i(in[0], in[1], in[2]);
    return downsampleRGB_4_3(o, i, filters, unused);
}

template <class T>
ErrorValue downsampleRGB_8_3(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters)
{
    if (out.m_dc <= 2 || in.m_dc <= 2)
        return ErrorValue().setError("downsampleRGB_8_3() need images with at least 3 color channels");
    const matrix<T>& i0 = in.m_planes[0];
    // The line length stored in the matrix must agree with Pitch(); plane 0 is tested on behalf of
    // all three.
    if (i0.m_aoi_memlinelen != i0.Pitch())
        return ErrorValue().setError("downsampleRGB_8_3() input pitch not consistent : %ld != %ld", i0.m_aoi_memlinelen,
                                     i0.Pitch());
    const matrix<T>& o0 = out.m_planes[0];
    if (o0.m_aoi_memlinelen != o0.Pitch())
        return ErrorValue().setError("downsampleRGB_8_3() output pitch not consistent : %ld != %ld",
                                     o0.m_aoi_memlinelen, o0.Pitch());
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_8_3(out.m_planes[p], in.m_planes[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

template <class T>
ErrorValue downsampleRGB_8_3(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters)
{
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_8_3(out[p], in[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

template <class T>
ErrorValue downsampleRGB_Proxy(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters)
{
    if (out.m_dc <= 2 || in.m_dc <= 2)
        return ErrorValue().setError("downsampleRGB_Proxy needs images with at least 3 color channels");
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_Proxy(out.m_planes[p], in.m_planes[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

template <class T>
ErrorValue downsampleRGB_Proxy(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters)
{
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_Proxy(out[p], in[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

// Filters a plane without reducing it, with eight bank rows for eight neighbouring outputs. Shift
// and phase are applied in one interpolation, where downsample_N_3 takes two. The work is done by
// a vector kernel for 24 taps; with the plain C library selected the call returns an error.
template <class T>
ErrorValue Filter_8_8(matrix<T>& out, const matrix<T>& in, const DownsampleFilter& filter)
{
    Kivo::Bench whole(Kivo::Bench::CLEAR);
    const SInt n = filter.taps.GetSize();
    Kivo::Memory::StandardMemAllocator alloc;
    matrix<double> H(8, n, bankAlignment(), alloc);
    matrix<double> V(8, n, bankAlignment(), alloc);
    Kivo::Bench bankTime(Kivo::Bench::CLEAR);
    const double* coef = n > 0 ? &filter.taps[0] : nullptr;
    for (SInt h = 0; h < 8; ++h)
        for (SInt j = 0; j < n; ++j)
        {
            // This is j + 3.5 - h: row 0 samples at 3.5, 4.5 and so on, row 7 at -3.5, -2.5 and so
            // on. Each row is thus the one before moved by one whole tap, so the eight outputs of
            // a block can share one run of inputs.
            const double x = double(j) + ((4.0 - double(h)) - 0.5);
            H[h][j] = interp(coef, n, x + filter.shiftX);
            V[h][j] = interp(coef, n, x + filter.shiftY);
        }
    normaliseRows(H);
    normaliseRows(V);
    const double bankMs = bankTime.diff_sec() * 1000.0;

    if (LibManager::m_LibID == LibManager::LibPureC)
        return ErrorValue().setError("Filter_8_8() not yet implemented for LibPureC");
    // Other lengths leave as an exception, while the checks below return their errors.
    if (n != 24)
        throw DS_ERR(InternErr, "filter size must be 16 or 24 for SIMD optimization");

    const SInt dbg = LibManager::m_DbgLvl;
    Kivo::Bench sizeTime(Kivo::Bench::CLEAR);
    KernelSizes s;
    if (LibManager::GetInputSize0808(UInt(out.DX()), UInt(out.DY()), s.OutMinX, s.OutMinY, s.TempSize, s.InValidX,
                                     s.InValidY, s.InMinX, s.InMinY, 24) != 0)
        return DS_ERR(DataErr, "failed to get input size for filter88");
    const double sizeMs = sizeTime.diff_sec() * 1000.0;
    if (UInt(out.DY()) < s.OutMinY)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra dummy lines in the output data (out image = %ldx%ld, required=%zdx%zd)",
                      out.DX(), out.DY(), long(s.OutMinX), long(s.OutMinY));
    if (UInt(out.DX() + out.Offs() / 2) < s.OutMinX)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra pad bytes in the output data  (out image = %ldx%ld, required=%zdx%zd)",
                      out.DX(), out.DY(), long(s.OutMinX), long(s.OutMinY));
    if (UInt(in.DY()) < s.InMinY)
        return DS_ERR(DataErr,
                      "SIMD unit needs extra dummy lines in the input data (in image = %ldx%ld, required=%zdx%zd)",
                      in.DX(), in.DY(), long(s.InMinX), long(s.InMinY));
    if (s.InValidX > s.InMinX || s.InValidY > s.InMinY)
        return DS_ERR(DataErr,
                      "internal error: required input valid size is %zdx%zd, larger than required minimun size of "
                      "%zdx%zd)",
                      long(s.InValidX), long(s.InValidY), long(s.InMinX), long(s.InMinY));

    LockedTemp temp(s.TempSize, dbg);
    if (!temp.get())
        return DS_ERR(DataErr, "cannot allocate temporary buffer");
    KernelOutput target(out, s.OutMinX);
    Kivo::Bench kernelTime(Kivo::Bench::CLEAR);
    const SInt rc = LibManager::Filter0808(in.m_aoi_memstart, UInt(in.DY() * in.Pitch()), UInt(in.Pitch()),
                                           UInt(in.DX()), UInt(in.DY()), UInt(in.DX()), UInt(in.DY()), target.buffer(),
                                           target.size(), target.pitch(), UInt(out.DX()), UInt(out.DY()),
                                           UInt(out.DX()), UInt(out.DY()), temp.get(), s.TempSize, H, V);
    const double kernelMs = kernelTime.diff_sec() * 1000.0;
    if (rc != 0)
        return DS_ERR(DataErr, "8:8 filter failed");
    target.finish();
    // IPKernel is the time for filling the banks, Filter0808 that of the kernel call; the total
    // also includes allocation and copying back.
    if (dbg > 0)
        Kivo::logDbg("Ravell::Filter_8_8()=%4.2f,  IPKernel=%4.2f,  GetInputSize=%4.2f,  Filter0808=%4.2f [ms]",
                     whole.diff_sec() * 1000.0, bankMs, sizeMs, kernelMs);
    return ErrorValue();
}

template <class T>
ErrorValue FilterRGB_8_8(img<T>& out, const img<T>& in, const DownsampleRGBFilters& filters)
{
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    if (out.m_dc <= 2 || in.m_dc <= 2)
        return ErrorValue().setError("FilterRGB_8_8() need images with at least 3 color channels");
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = Filter_8_8(out.m_planes[p], in.m_planes[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    // Logged whatever LibManager::m_DbgLvl says, unlike the line in Filter_8_8, which needs a
    // level above 0.
    Kivo::logDbg("BENCH: Ravell::FilterRGB_8_8() : downsampling RGB %.2f ms", bench.diff_sec() * 1000.0);
    return ErrorValue();
}

template <class T>
ErrorValue FilterRGB_8_8(OstraRGBImg<T>& out, const OstraRGBImg<T>& in, const DownsampleRGBFilters& filters)
{
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = Filter_8_8(out[p], in[p], *f[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    Kivo::logDbg("BENCH: Ravell::FilterRGB_8_8() : downsampling RGB %.2f ms", bench.diff_sec() * 1000.0);
    return ErrorValue();
}

// Needs no taps or banks, as downsample_NN picks single source pixels. That function expects an
// output no larger than the input and is instantiated for unsigned short only, so the two
// overloads here are not templates.
ErrorValue downsampleRGB_NN(img<unsigned short>& out, const img<unsigned short>& in)
{
    if (out.m_dc <= 2 || in.m_dc <= 2)
        return ErrorValue().setError("downsampleRGB_NN needs images with a least 3 color channels");
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_NN(out.m_planes[p], in.m_planes[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

ErrorValue downsampleRGB_NN(OstraRGBImg<unsigned short>& out, const OstraRGBImg<unsigned short>& in)
{
    for (int p = 0; p < 3; ++p)
    {
        ErrorValue ev = downsample_NN(out[p], in[p]);
        if (ev.isError())
            return DS_WRAP(ev);
    }
    return ErrorValue();
}

namespace OldDown
{
// Copies the planes into one interleaved buffer, reduces that in place and copies the result out.
// An ErrorValue raised on the way is caught, logged and turned into false. Width and height come
// from plane 0 of in, and the other planes must be at least as large.
bool OldDownsampleRGB4_3_F16(OstraRGBImg<unsigned short>& out, OstraRGBImg<unsigned short>& in,
                             DownsampleRGBFilters& filters)
{
    const SInt kTaps = 16;
    long w = long(in[0].DX()), h = long(in[0].DY());
    // The routine filters in place; released on every path.
    std::unique_ptr<unsigned short[]> buffer;
    std::vector<std::unique_ptr<float[]>> tables;
    try
    {
        const size_t samples = size_t(w) * size_t(h) * 3;
        buffer.reset(new (std::nothrow) unsigned short[samples ? samples : 1]);
        if (!buffer)
            throw DS_ERR(InternErr, "can't allocate interleaved buffer");
        const DownsampleFilter* f[3] = {&filters.red, &filters.green, &filters.blue};
        for (const DownsampleFilter* x : f)
            if (x->taps.GetSize() != kTaps)
                throw DS_ERR(InternErr, "old 4:3 downsampling needs filter of size 16, can't use %ld",
                             long(x->taps.GetSize()));
        // Nine tables for the horizontal pass, then nine for the vertical one. The vector owns
        // them; hcoef and vcoef hold plain pointers into it, so it must outlive the filter call.
        for (int t = 0; t < 18; ++t)
        {
            tables.emplace_back(new (std::nothrow) float[kTaps]);
            if (!tables.back())
                throw DS_ERR(InternErr, "can't allocate kernels");
        }

        // Red and blue are shifted per pass; green is used as it is.
        double rx[16], ry[16], bx[16], by[16];
        const double* red = &filters.red.taps[0];
        const double* green = &filters.green.taps[0];
        const double* blue = &filters.blue.taps[0];
        for (SInt i = 0; i < kTaps; ++i)
        {
            rx[i] = interp(red, kTaps, double(i) + filters.red.shiftX);
            ry[i] = interp(red, kTaps, double(i) + filters.red.shiftY);
            bx[i] = interp(blue, kTaps, double(i) + filters.blue.shiftX);
            by[i] = interp(blue, kTaps, double(i) + filters.blue.shiftY);
        }
        const double* hsrc[3] = {rx, green, bx};
        const double* vsrc[3] = {ry, green, by};
        // The same three sampling points as kPhase4 in downsample_N_3, with the opposite sign
        // because the phase is added here. These tables do not go through normaliseRows.
        static const double kPhase[3] = {0.5, 0.16666666666666666, -0.16666666666666666};
        float* hcoef[9];
        float* vcoef[9];
        for (int c = 0; c < 3; ++c)
            for (int m = 0; m < 3; ++m)
            {
                // Channel 2 in phase 1 uses entry 7: tables[7] horizontally and tables[16]
                // vertically.
                hcoef[3 * c + m] = tables[3 * c + m].get();
                vcoef[3 * c + m] = tables[9 + 3 * c + m].get();
                for (SInt k = 0; k < kTaps; ++k)
                {
                    const double x = double(k) + kPhase[m];
                    hcoef[3 * c + m][k] = float(interp(hsrc[c], kTaps, x));
                    vcoef[3 * c + m][k] = float(interp(vsrc[c], kTaps, x));
                }
            }

        unsigned short* buf = buffer.get();
        // Sample x, y of channel c goes to (y * w + x) * 3 + c, with no gap between rows: for w =
        // 100, channel 1 at x = 5, y = 2 lands at 616.
        for (long y = 0; y < h; ++y)
            for (int c = 0; c < 3; ++c)
            {
                const unsigned short* src = in[c][y];
                for (long x = 0; x < w; ++x)
                    buf[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] = src[x];
            }

        // Rewrites w and h to the reduced size: a width of 100 becomes 3 * (85 / 4) = 63. The copy
        // below depends on that, as the result is packed with the new width, and channel 1 at x =
        // 5, y = 2 is now read from 394. Nonzero means the work buffer could not be allocated.
        if (OldDownsampleImage_4_3_F16(buf, w, h, hcoef, vcoef) != 0)
            return false;

        // Copies the overlap only: samples of out beyond the result keep their old values, and a
        // smaller out crops it on the right and at the bottom. Plane 0 sets the size for all
        // three.
        const long ow = std::min(long(out[0].DX()), w), oh = std::min(long(out[0].DY()), h);
        for (long y = 0; y < oh; ++y)
            for (int c = 0; c < 3; ++c)
            {
                unsigned short* dst = out[c][y];
                for (long x = 0; x < ow; ++x)
                    dst[x] = buf[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)];
            }
        return true;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("old 4:3 downsampling failed: %s", ev.getMsg().c_str());
        return false;
    }
}
} // namespace OldDown

// A template defined in this source needs an entry here before other sources can link to it.
#define DS_INSTANTIATE(T)                                                                                              \
    template ErrorValue downsample_N_3<T>(SInt, matrix<T>&, const matrix<T>&, const DownsampleFilter&);                \
    template ErrorValue downsample_4_3<T>(matrix<T>&, const matrix<T>&, const DownsampleFilter&);                      \
    template ErrorValue downsample_8_3<T>(matrix<T>&, const matrix<T>&, const DownsampleFilter&);                      \
    template ErrorValue downsample_Proxy<T>(matrix<T>&, const matrix<T>&, const DownsampleFilter&);                    \
    template ErrorValue downsampleRGB_4_3<T>(img<T>&, const img<T>&, const DownsampleRGBFilters&, SInt);               \
    template ErrorValue downsampleRGB_4_3<T>(OstraRGBImg<T>&, const OstraRGBImg<T>&, const DownsampleRGBFilters&,      \
                                             SInt);                                                                    \
    template ErrorValue downsampleRGB_8_3<T>(img<T>&, const img<T>&, const DownsampleRGBFilters&);                     \
    template ErrorValue downsampleRGB_8_3<T>(OstraRGBImg<T>&, const OstraRGBImg<T>&, const DownsampleRGBFilters&);     \
    template ErrorValue downsampleRGB_Proxy<T>(img<T>&, const img<T>&, const DownsampleRGBFilters&);                   \
    template ErrorValue downsampleRGB_Proxy<T>(OstraRGBImg<T>&, const OstraRGBImg<T>&, const DownsampleRGBFilters&);   \
    template ErrorValue Filter_8_8<T>(matrix<T>&, const matrix<T>&, const DownsampleFilter&);                          \
    template ErrorValue FilterRGB_8_8<T>(img<T>&, const img<T>&, const DownsampleRGBFilters&);                         \
    template ErrorValue FilterRGB_8_8<T>(OstraRGBImg<T>&, const OstraRGBImg<T>&, const DownsampleRGBFilters&);

// Another element type needs more than a second line: KernelOutput takes unsigned short matrices,
// and the padding tests count two bytes per sample.
DS_INSTANTIATE(unsigned short)
} // namespace Ravell
