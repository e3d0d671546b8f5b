#ifndef OSTRAIP_OSTRAMATRIXLIBMANAGER_H
#define OSTRAIP_OSTRAMATRIXLIBMANAGER_H

// The kernel manager: which library (plain C, scalar block, SSE2) runs the heavy kernels, the
// entry points that check arguments and route to the installed kernel, and the pool of
// temporary buffers that down-sampling locks for one kernel call.

#include <cstddef>
#include <cstdint>

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

namespace Ravell
{
template <class T>
class matrix;
template <class T>
class vec;

class LibManager
{
public:
    enum library_t : int32_t
    {
        LibPureC = 0,
        LibAltivec = 1,
        LibAltivecInC = 2,
        LibSSE = 3
    };

    // All zero at program start: library 0, no kernels installed. Written only while no kernel runs.
    static library_t m_LibID;
    static OstraIPGetInputSizeFn m_GetInputSize0808_24;
    static OstraIPGetInputSizeFn m_GetInputSize0403_16;
    static OstraIPGetInputSizeFn m_GetInputSize0403_24;
    static OstraIPGetInputSizeFn m_GetInputSize0803_24;
    static OstraIPFilter24Fn m_Filter0808_24;
    static OstraIPFilter16Fn m_Downsample0403_16;
    static OstraIPFilter24Fn m_Downsample0403_24;
    static OstraIPFilter24Fn m_Downsample0803_24;
    static bool m_useSIMD;
    static SInt m_DbgLvl;

    static void setLib(library_t id);
    static void setDbgLvl(SInt level);

    static SInt GetInputSize0808(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                 UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize);
    static SInt GetInputSize0403(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                 UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize);
    static SInt GetInputSize0803(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                 UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize);
    static SInt GetInputSize0N03(SInt N, UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                 UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize);

#define LIBMANAGER_KERNEL_ARGS                                                                                         \
    unsigned short *InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY, UInt InMaxX, UInt InMaxY,       \
        unsigned short *OutBuffer, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt OutValidX,            \
        UInt OutValidY, void *Temp, UInt TempSize

    static SInt Filter0808_24(LIBMANAGER_KERNEL_ARGS, double (*FilterA)[24], double (*FilterB)[24]);
    static SInt downsample0403_16(LIBMANAGER_KERNEL_ARGS, double (*FilterA)[16], double (*FilterB)[16]);
    static SInt downsample0403_24(LIBMANAGER_KERNEL_ARGS, double (*FilterA)[24], double (*FilterB)[24]);
    static SInt downsample0803_24(LIBMANAGER_KERNEL_ARGS, double (*FilterA)[24], double (*FilterB)[24]);

    static SInt Filter0808(LIBMANAGER_KERNEL_ARGS, matrix<double>& FilterA, matrix<double>& FilterB);
    static SInt downsample0403(LIBMANAGER_KERNEL_ARGS, matrix<double>& FilterA, matrix<double>& FilterB);
    static SInt downsample0803(LIBMANAGER_KERNEL_ARGS, matrix<double>& FilterA, matrix<double>& FilterB);
    static SInt downsample0N03(SInt N, LIBMANAGER_KERNEL_ARGS, matrix<double>& FilterA, matrix<double>& FilterB);
#undef LIBMANAGER_KERNEL_ARGS

    static SInt MatShade(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                         matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                         matrix<unsigned short>& ShdR, matrix<unsigned short>& ShdG, matrix<unsigned short>& ShdB,
                         double (*Matrix)[3]);
    static SInt MatOffs(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                        matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                        double (*Matrix)[3], double* Offsets);

    static SInt SlowLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut);
    static SInt SlowLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In,
                          const vec<unsigned short>& Lut);
    static SInt FastLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut);
    static SInt FastLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In,
                          const vec<unsigned short>& Lut);
};

// Process-wide pool of 16 temporary buffers, 4096-byte aligned, reused by exact size.
struct DownSampleBuffers
{
    struct Entry
    {
        size_t MemSize;
        void* MemPtr;
        void* BlkPtr;
        bool locked;
    };
    static const SInt NumBufs = 16;
    static Entry bufs[NumBufs];
    static const SInt MinDbgLvl = 2;
};

// Locks a buffer of exactly size bytes for the caller; null when all 16 are locked or memory is short.
void* GetAndLockDownSampleTemp(UInt size, SInt dbg);
// True when the buffer was locked and is now free for the next caller.
bool ReleaseLockedDownSampleTemp(void* buffer, SInt dbg);
// A single unlocked buffer for one thread at a time, valid until the next call with another size.
void* GetDownSampleTemp(UInt size, SInt dbg);
} // namespace Ravell

#endif
