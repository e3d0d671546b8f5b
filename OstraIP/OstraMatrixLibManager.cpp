/*
 * Holds the process-wide choice of kernel library and forwards each size query or filter call to
 * the function pointer installed for it. setLib copies one row of a constant table into the static
 * pointers and the SIMD flag, and the entry points read these on each call. A size query first
 * checks the kernel length, then goes through callSizeQuery, while the filters go through
 * callKernel. Both helpers turn a null pointer into a log line and a return of -1, so a library
 * without kernels is a normal state that callers must handle. Nothing here takes a lock, so the
 * library has to be chosen before kernels run.
 */
#include "OstraIP/OstraMatrixLibManager.h"
#include "OstraIP/OstraMatrixLibManager_args.h"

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
// Static storage starts at zero, which equals LibPureC. A first setLib(LibPureC) therefore changes
// nothing and logs nothing.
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

namespace
{
// One row of the selection table: the four size queries and the four filter kernels.
struct KernelSet
{
    // The constant sets below are filled by position. The four size queries share one type, as do
    // the three 24-tap filters, so the compiler will not notice two swapped entries; keep this
    // order and the initialisers in step.
    OstraIPGetInputSizeFn GetInputSize0808_24, GetInputSize0403_16, GetInputSize0403_24, GetInputSize0803_24;
    OstraIPFilter24Fn Filter0808_24;
    OstraIPFilter16Fn Downsample0403_16;
    OstraIPFilter24Fn Downsample0403_24, Downsample0803_24;
};

// All pointers are null. This set serves both LibPureC and invalid ids, so the pointer-based entry
// points return -1 for either.
const KernelSet kNoKernels = {};
const KernelSet kAltivecKernels = {LibAltivec_GetInputSize0808_24, LibAltivec_GetInputSize0403_16,
                                   LibAltivec_GetInputSize0403_24, LibAltivec_GetInputSize0803_24,
                                   LibAltivec_Filter0808_24,       LibAltivec_Downsample0403_16,
                                   LibAltivec_Downsample0403_24,   LibAltivec_Downsample0803_24};
const KernelSet kSSEKernels = {LibSSE_GetInputSize0808_24, LibSSE_GetInputSize0403_16, LibSSE_GetInputSize0403_24,
                               LibSSE_GetInputSize0803_24, LibSSE_Filter0808_24,       LibSSE_Downsample0403_16,
                               LibSSE_Downsample0403_24,   LibSSE_Downsample0803_24};

// The selection table, indexed by library id.
struct Selection
{
    const KernelSet* kernels;
    bool useSIMD;
    const char* line;
};
// The order must follow the values of library_t, since setLib indexes with the id itself.
// LibAltivec and LibAltivecInC share one set of kernels and differ only in the flag handed to
// them: id 2 selects the Altivec functions with useSIMD false.
const Selection kSelection[] = {{&kNoKernels, false, "Using LibPureC functions."},
                                {&kAltivecKernels, true, "Using LibAltivec functions."},
                                {&kAltivecKernels, false, "Using LibAltivecInC functions."},
                                {&kSSEKernels, true, "Using LibSSE functions."}};
} // namespace

void LibManager::setLib(library_t id)
{
    // Choosing the current library again is a silent no-op. That includes repeating an invalid id,
    // whose error is logged only the first time.
    if (id == m_LibID)
        return;
    // Stored before the range check, so an invalid id stays visible in later error messages and to
    // the entry points that test m_LibID themselves.
    m_LibID = id;
    // Guards the table index. An id of 4 fails the test, so all eight pointers become null and the
    // SIMD flag false, and no kernel of the former library stays installed.
    const bool valid = id >= LibPureC && id <= LibSSE;
    const Selection sel = valid ? kSelection[id] : Selection{&kNoKernels, false, nullptr};
    const KernelSet* k = sel.kernels;
    m_GetInputSize0808_24 = k->GetInputSize0808_24;
    m_GetInputSize0403_16 = k->GetInputSize0403_16;
    m_GetInputSize0403_24 = k->GetInputSize0403_24;
    m_GetInputSize0803_24 = k->GetInputSize0803_24;
    m_Filter0808_24 = k->Filter0808_24;
    m_Downsample0403_16 = k->Downsample0403_16;
    m_Downsample0403_24 = k->Downsample0403_24;
    m_Downsample0803_24 = k->Downsample0803_24;
    m_useSIMD = sel.useSIMD;
    if (valid)
        Kivo::logDbg("%s", sel.line);
    else
        Kivo::logErr("LibManager::setLib(): internal error: invalid library ID %ld", long(id));
}

void LibManager::setDbgLvl(SInt level)
{
    m_DbgLvl = level;
}

// The two leading sizes go in by value; the other seven are references for the query to fill.
// SIZE_ARGS must list the same names in the same order, because all of them are UInt and a swap
// would still compile.
#define SIZE_PARAMS                                                                                                    \
    UInt OutValidX, UInt OutValidY, UInt &OutMinX, UInt &OutMinY, UInt &TempSize, UInt &InValidX, UInt &InValidY,      \
        UInt &InMinX, UInt &InMinY
#define SIZE_ARGS OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY, InMinX, InMinY

namespace
{
// Runs the installed size query; nullText takes the library id and the kernel size.
SInt callSizeQuery(OstraIPGetInputSizeFn fn, const char* nullText, SInt KernelSize, SIZE_PARAMS)
{
    // On this path the seven reference arguments are left untouched, so a caller must test the
    // return value before using them. The text needs two %ld fields, for the library id and then
    // the kernel size.
    if (!fn)
    {
        Kivo::logErr(nullText, long(LibManager::m_LibID), KernelSize);
        return -1;
    }
    return fn(SIZE_ARGS, LibManager::m_DbgLvl);
}
} // namespace

SInt LibManager::GetInputSize0808(SIZE_PARAMS, SInt KernelSize)
{
    // The length is checked before the pointer, so a wrong length is reported as such even when no
    // library is installed.
    if (KernelSize != 24)
    {
        Kivo::logErr("LibManager::GetInputSize0808(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    return callSizeQuery(m_GetInputSize0808_24,
                         "LibManager::GetInputSize0808(): not implemented for LibID %ld and kernel size %ld", 24,
                         SIZE_ARGS);
}

SInt LibManager::GetInputSize0803(SIZE_PARAMS, SInt KernelSize)
{
    if (KernelSize != 24)
    {
        Kivo::logErr("LibManager::GetInputSize0803(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    return callSizeQuery(m_GetInputSize0803_24,
                         "LibManager::GetInputSize0803(): not implemented for LibID %ld and kernel size %ld", 24,
                         SIZE_ARGS);
}

SInt LibManager::GetInputSize0403(SIZE_PARAMS, SInt KernelSize)
{
    if (KernelSize != 16 && KernelSize != 24)
    {
        Kivo::logErr("LibManager::GetInputSize0403(): no SIMD implementation for kernel size %ld", KernelSize);
        return -1;
    }
    // Both lengths have a query of their own, and the length is passed on only for the error text.
    // The kernel itself learns it from which pointer was picked.
    return callSizeQuery(KernelSize == 16 ? m_GetInputSize0403_16 : m_GetInputSize0403_24,
                         "LibManager::GetInputSize0403(): not implemented for LibID %ld and kernel size %ld",
                         KernelSize, SIZE_ARGS);
}

SInt LibManager::GetInputSize0N03(SInt N, SIZE_PARAMS, SInt KernelSize)
{
    // N selects the ratio N:3. N = 4 then accepts kernel sizes 16 and 24, while N = 8 accepts only
    // 24; the callee makes that check.
    if (N == 4)
        return GetInputSize0403(SIZE_ARGS, KernelSize);
    if (N == 8)
        return GetInputSize0803(SIZE_ARGS, KernelSize);
    Kivo::logErr("LibManager::GetInputSize0N03() : no implementation of %ld:3 downsampling", N);
    return -1;
}
#undef SIZE_PARAMS
#undef SIZE_ARGS

namespace
{
// Fn and Taps are deduced from the call, so one body serves the 16-tap and the 24-tap kernels.
// Taps is a pointer to rows of double[16] or double[24] and has to match what Fn expects,
// otherwise the call below does not compile.
template <class Fn, class Taps>
SInt callKernel(Fn fn, const char* nullText, KERNEL_PARAMS, Taps FilterA, Taps FilterB)
{
    if (!fn)
    {
        Kivo::logErr(nullText, long(LibManager::m_LibID));
        return -1;
    }
    // The flag and the debug level are read at call time, not stored with the pointer. Since
    // setLib writes pointer and flag one after the other, it must not overlap a call.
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
    return callKernel(m_Downsample0403_16, "LibManager::downsample0403_16() : library function is NULL for LibID %ld",
                      KERNEL_ARGS, FilterA, FilterB);
}

SInt LibManager::downsample0403_24(KERNEL_PARAMS, double (*FilterA)[24], double (*FilterB)[24])
{
    return callKernel(m_Downsample0403_24, "LibManager::downsample0403_24() : library function is NULL for LibID %ld",
                      KERNEL_ARGS, FilterA, FilterB);
}

SInt LibManager::downsample0803_24(KERNEL_PARAMS, double (*FilterA)[24], double (*FilterB)[24])
{
    return callKernel(m_Downsample0803_24, "LibManager::downsample0803_24() : library function is NULL for LibID %ld",
                      KERNEL_ARGS, FilterA, FilterB);
}
} // namespace Ravell
