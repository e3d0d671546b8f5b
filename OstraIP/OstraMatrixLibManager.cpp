#include "OstraIP/OstraMatrixLibManager.h"

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds83_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds83_24.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
LibManager::library_t LibManager::m_LibID;
OstraIPGetInputSizeFn LibManager::m_GetInputSize0808_24;
OstraIPGetInputSizeFn LibManager::m_GetInputSize0403_16;
OstraIPGetInputSizeFn LibManager::m_GetInputSize0403_24;
OstraIPGetInputSizeFn LibManager::m_GetInputSize0803_24;
OstraIPFilter24Fn LibManager::m_Filter0808_24;
OstraIPFilter16Fn LibManager::m_Downsample0403_16;
OstraIPFilter24Fn LibManager::m_Downsample0403_24;
OstraIPFilter24Fn LibManager::m_Downsample0803_24;
bool LibManager::m_useSIMD;
SInt LibManager::m_DbgLvl;

void LibManager::setLib(library_t id)
{
    if (id == m_LibID)
        return;
    m_LibID = id;
    switch (id)
    {
    case LibPureC:
        m_GetInputSize0808_24 = nullptr;
        m_GetInputSize0403_16 = nullptr;
        m_GetInputSize0403_24 = nullptr;
        m_GetInputSize0803_24 = nullptr;
        m_Filter0808_24 = nullptr;
        m_Downsample0403_16 = nullptr;
        m_Downsample0403_24 = nullptr;
        m_Downsample0803_24 = nullptr;
        m_useSIMD = false;
        Kivo::logDbg("Using LibPureC functions.");
        break;
    case LibAltivec:
    case LibAltivecInC:
        m_GetInputSize0808_24 = LibAltivec_GetInputSize0808_24;
        m_GetInputSize0403_16 = LibAltivec_GetInputSize0403_16;
        m_GetInputSize0403_24 = LibAltivec_GetInputSize0403_24;
        m_GetInputSize0803_24 = LibAltivec_GetInputSize0803_24;
        m_Filter0808_24 = LibAltivec_Filter0808_24;
        m_Downsample0403_16 = LibAltivec_Downsample0403_16;
        m_Downsample0403_24 = LibAltivec_Downsample0403_24;
        m_Downsample0803_24 = LibAltivec_Downsample0803_24;
        m_useSIMD = (id == LibAltivec);
        Kivo::logDbg(id == LibAltivec ? "Using LibAltivec functions." : "Using LibAltivecInC functions.");
        break;
    case LibSSE:
        m_GetInputSize0808_24 = LibSSE_GetInputSize0808_24;
        m_GetInputSize0403_16 = LibSSE_GetInputSize0403_16;
        m_GetInputSize0403_24 = LibSSE_GetInputSize0403_24;
        m_GetInputSize0803_24 = LibSSE_GetInputSize0803_24;
        m_Filter0808_24 = LibSSE_Filter0808_24;
        m_Downsample0403_16 = LibSSE_Downsample0403_16;
        m_Downsample0403_24 = LibSSE_Downsample0403_24;
        m_Downsample0803_24 = LibSSE_Downsample0803_24;
        m_useSIMD = true;
        Kivo::logDbg("Using LibSSE functions.");
        break;
    default:
        m_GetInputSize0808_24 = nullptr;
        m_GetInputSize0403_16 = nullptr;
        m_GetInputSize0403_24 = nullptr;
        m_GetInputSize0803_24 = nullptr;
        m_Filter0808_24 = nullptr;
        m_Downsample0403_16 = nullptr;
        m_Downsample0403_24 = nullptr;
        m_Downsample0803_24 = nullptr;
        m_useSIMD = false;
        Kivo::logErr("LibManager::setLib(): internal error: invalid library ID %ld", long(id));
        break;
    }
}

void LibManager::setDbgLvl(SInt level) { m_DbgLvl = level; }

#define SIZE_ARGS OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY, InMinX, InMinY

SInt LibManager::GetInputSize0808(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                  UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize)
{
    if (KernelSize != 24)
    {
        Kivo::logErr("LibManager::GetInputSize0808(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    OstraIPGetInputSizeFn fn = m_GetInputSize0808_24;
    if (!fn)
    {
        Kivo::logErr("LibManager::GetInputSize0808(): not implemented for LibID %ld and kernel size %ld",
                     long(m_LibID), 24L);
        return -1;
    }
    return fn(SIZE_ARGS, m_DbgLvl);
}

SInt LibManager::GetInputSize0803(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                  UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize)
{
    if (KernelSize != 24)
    {
        Kivo::logErr("LibManager::GetInputSize0803(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    OstraIPGetInputSizeFn fn = m_GetInputSize0803_24;
    if (!fn)
    {
        Kivo::logErr("LibManager::GetInputSize0803(): not implemented for LibID %ld and kernel size %ld",
                     long(m_LibID), 24L);
        return -1;
    }
    return fn(SIZE_ARGS, m_DbgLvl);
}

SInt LibManager::GetInputSize0403(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                  UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt KernelSize)
{
    OstraIPGetInputSizeFn fn;
    if (KernelSize == 16)
        fn = m_GetInputSize0403_16;
    else if (KernelSize == 24)
        fn = m_GetInputSize0403_24;
    else
    {
        Kivo::logErr("LibManager::GetInputSize0403(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    if (!fn)
    {
        Kivo::logErr("LibManager::GetInputSize0403(): not implemented for LibID %ld and kernel size %ld",
                     long(m_LibID), KernelSize);
        return -1;
    }
    return fn(SIZE_ARGS, m_DbgLvl);
}

SInt LibManager::GetInputSize0N03(SInt N, UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY,
                                  UInt& TempSize, UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY,
                                  SInt KernelSize)
{
    if (N == 4)
        return GetInputSize0403(SIZE_ARGS, KernelSize);
    if (N == 8)
        return GetInputSize0803(SIZE_ARGS, KernelSize);
    Kivo::logErr("LibManager::GetInputSize0N03() : no implementation of %ld:3 downsampling", N);
    return -1;
}
#undef SIZE_ARGS

#define KERNEL_PARAMS                                                                                                \
    unsigned short *InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY, UInt InMaxX, UInt InMaxY,     \
        unsigned short *OutBuffer, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt OutValidX,          \
        UInt OutValidY, void *Temp, UInt TempSize
#define KERNEL_ARGS                                                                                                  \
    InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize, OutPitch, OutMaxX, OutMaxY,   \
        OutValidX, OutValidY, Temp, TempSize

namespace
{
template <class Fn, class Taps>
SInt callKernel(Fn fn, const char* nullText, KERNEL_PARAMS, Taps FilterA, Taps FilterB)
{
    if (!fn)
    {
        Kivo::logErr(nullText, long(LibManager::m_LibID));
        return -1;
    }
    return fn(KERNEL_ARGS, FilterA, FilterB, LibManager::m_useSIMD, LibManager::m_DbgLvl);
}
} // namespace

SInt LibManager::Filter0808_24(KERNEL_PARAMS, double (*FilterA)[24], double (*FilterB)[24])
{
    return callKernel(m_Filter0808_24, "LibManager::downsample0808_24() : library function is NULL for LibID %ld",
                      KERNEL_ARGS, FilterA, FilterB);
}

SInt LibManager::downsample0403_16(KERNEL_PARAMS, double (*FilterA)[16], double (*FilterB)[16])
{
    return callKernel(m_Downsample0403_16,
                      "LibManager::downsample0403_16() : library function is NULL for LibID %ld", KERNEL_ARGS,
                      FilterA, FilterB);
}

SInt LibManager::downsample0403_24(KERNEL_PARAMS, double (*FilterA)[24], double (*FilterB)[24])
{
    return callKernel(m_Downsample0403_24,
                      "LibManager::downsample0403_24() : library function is NULL for LibID %ld", KERNEL_ARGS,
                      FilterA, FilterB);
}

SInt LibManager::downsample0803_24(KERNEL_PARAMS, double (*FilterA)[24], double (*FilterB)[24])
{
    return callKernel(m_Downsample0803_24,
                      "LibManager::downsample0803_24() : library function is NULL for LibID %ld", KERNEL_ARGS,
                      FilterA, FilterB);
}
} // namespace Ravell
