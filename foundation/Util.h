#ifndef FOUNDATION_UTIL_H
#define FOUNDATION_UTIL_H

#include <cstdint>
#include <cstdio>

// Low-level helpers for tests and buffers.
namespace Util
{
// Clock-tick counts in the layout of the POSIX tms record.
struct tms
{
    long tms_utime;
    long tms_stime;
    long tms_cutime;
    long tms_cstime;
};

extern float TimeMult;
extern uint32_t TimeAnzCyc;

// Ramp start, start + inc, ... wrapping at the width of T.
template <typename T>
void FillTstPat(T* buffer, unsigned long count, T increment, T start, int trace)
{
    if (trace > 0)
        std::printf("FillTstPatB:  Buff = %p,  Size = %zu,  Inc = %u,  Start = %u\n", static_cast<void*>(buffer),
                    static_cast<size_t>(count), static_cast<unsigned>(increment), static_cast<unsigned>(start));
    T value = start;
    for (unsigned long i = 0; i < count; ++i)
    {
        buffer[i] = value;
        value = static_cast<T>(value + increment);
    }
}

extern template void FillTstPat<unsigned char>(unsigned char*, unsigned long, unsigned char, unsigned char, int);
extern template void FillTstPat<unsigned short>(unsigned short*, unsigned long, unsigned short, unsigned short, int);
extern template void FillTstPat<unsigned int>(unsigned int*, unsigned long, unsigned int, unsigned int, int);

// raw = malloc(size + alignment); aligned = raw + alignment rounded down. Free raw with free().
int AllocateAlignedMem(void*& raw, void*& aligned, unsigned long size, unsigned long alignment);

// Hex dump of a window of count bytes around the selected address.
void DumpSelectL(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected);
void DumpSelectW(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected);
void DumpSelectB(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected);

void InitTime();
// Milliseconds of one repetition; 0 while TimeAnzCyc is 0.
float TimeDiff(Util::tms later, Util::tms earlier);

void NOP();
void InitAltivecJavaMode();
} // namespace Util

#endif
