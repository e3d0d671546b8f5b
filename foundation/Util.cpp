/*
 * Supports low-level tests with pattern buffers, aligned memory, hex dumps and timing. The three
 * dump functions share one routine and differ only in how they group the bytes. Timing rests on
 * two globals: InitTime sets TimeMult to the seconds per clock tick, and the caller sets
 * TimeAnzCyc to the number of repetitions before TimeDiff can give a result.
 */
#include "foundation/Util.h"

#include "foundation/KivoLog.h"

#include <cstdlib>
#include <unistd.h>

namespace Util
{
float TimeMult = 0.0f;
uint32_t TimeAnzCyc = 0;

// These are the instantiations that the extern templates in the header refer to; a further element
// type works without an entry here, since the template body is in the header.
template void FillTstPat<unsigned char>(unsigned char*, unsigned long, unsigned char, unsigned char, int);
template void FillTstPat<unsigned short>(unsigned short*, unsigned long, unsigned short, unsigned short, int);
template void FillTstPat<unsigned int>(unsigned int*, unsigned long, unsigned int, unsigned int, int);

int AllocateAlignedMem(void*& raw, void*& aligned, unsigned long size, unsigned long alignment)
{
    // A sum that wraps around would give a block smaller than size.
    raw = size + alignment < size ? nullptr : std::malloc(size + alignment);
    if (!raw)
    {
        Kivo::logErr("Failed to allocate aligned mem ((size = %lu) + (align = %lu)).", size, alignment);
        aligned = nullptr;
        return -1;
    }
    // The mask works only for a power of two. With alignment 16 and raw at 0x1008, the sum 0x1018
    // is rounded down to 0x1010. The result lies at most alignment bytes behind raw, so size bytes
    // still fit. Alignment 0 gives raw itself.
    uintptr_t addr = reinterpret_cast<uintptr_t>(raw) + alignment;
    if (alignment)
        addr &= ~static_cast<uintptr_t>(alignment - 1);
    aligned = reinterpret_cast<void*>(addr);
    return 0;
}

namespace
{
enum GroupForm
{
    Long,
    Word,
    Byte
};

// Prints up to count bytes of the region, with selected near the middle where the region allows
// it. Bytes appear in memory order in all forms; only the blanks between them change.
void dump(GroupForm form, unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected)
{
    unsigned long n = count < length ? count : length;
    if (n == 0)
        return;
    // The window is moved so that it stays inside the region. With length 100 and count 32, offset
    // 5 shows 0 to 31, offset 50 shows 34 to 65 and offset 80 shows 68 to 99. A selected address
    // before the region counts as offset 0.
    unsigned long s = selected >= buffer ? selected - buffer : 0;
    unsigned long start;
    if (s < (n + 1) / 2)
        start = 0;
    else if (s <= length - n)
        start = s - n / 2;
    else
        start = length - n;

    const unsigned char* base = reinterpret_cast<const unsigned char*>(buffer);
    for (unsigned long line = 0; line < n; line += 16)
    {
        unsigned long off = start + line;
        std::printf("%p [+%4.4lx]: ", static_cast<const void*>(base + off), off);
        // The last line shows only the bytes of the window; missing bytes print as blanks.
        for (unsigned long g = 0; g < 16; g += 4)
        {
            unsigned int v[4];
            bool have[4];
            for (int k = 0; k < 4; ++k)
            {
                unsigned long i = line + g + static_cast<unsigned long>(k);
                have[k] = i < n;
                v[k] = have[k] ? base[start + i] : 0;
            }
            // A group whose first byte is missing has no bytes at all, and nor has any group after
            // it.
            if (!have[0])
                break;
            char cell[4][3];
            for (int k = 0; k < 4; ++k)
            {
                if (have[k])
                    std::snprintf(cell[k], sizeof(cell[k]), "%2.2x", v[k]);
                else
                    std::snprintf(cell[k], sizeof(cell[k]), "  ");
            }
            switch (form)
            {
                case Long:
                    std::printf("  %s%s%s%s", cell[0], cell[1], cell[2], cell[3]);
                    break;
                case Word:
                    std::printf("  %s%s %s%s", cell[0], cell[1], cell[2], cell[3]);
                    break;
                case Byte:
                    std::printf("  %s %s %s %s", cell[0], cell[1], cell[2], cell[3]);
                    break;
            }
        }
        std::printf("\n");
    }
}
} // namespace

void DumpSelectL(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected)
{
    dump(Long, buffer, length, count, selected);
}

void DumpSelectW(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected)
{
    dump(Word, buffer, length, count, selected);
}

void DumpSelectB(unsigned long buffer, unsigned long length, unsigned long count, unsigned long selected)
{
    dump(Byte, buffer, length, count, selected);
}

void InitTime()
{
    TimeMult = 1.0f / static_cast<float>(sysconf(_SC_CLK_TCK));
}

float TimeDiff(Util::tms later, Util::tms earlier)
{
    if (TimeAnzCyc == 0)
        return 0.0f;
    // Only user time counts, and the subtraction is unsigned, so later must not be smaller than
    // earlier. At 100 ticks a second, 50 ticks over 10 repetitions give 50 * 0.01 * 1000 / 10 = 50
    // ms.
    uint64_t ticks = static_cast<uint64_t>(later.tms_utime) - static_cast<uint64_t>(earlier.tms_utime);
    return static_cast<float>(ticks) * TimeMult * 1000.0f / static_cast<float>(TimeAnzCyc);
}

void NOP() {}

void InitAltivecJavaMode() {}
} // namespace Util
