#ifndef FOUNDATION_KIVOMEM_PROCESSHEAP_H
#define FOUNDATION_KIVOMEM_PROCESSHEAP_H

#include <string>

// How the program takes memory from the C library: the settings it starts with, and the give-back
// after work that made large short-lived copies. The program and the benchmarks that show what
// the settings cost use this one place.
namespace ProcessHeap
{
// Every thread takes its memory from one heap: the free top of a heap that glibc gives a thread of
// its own is out of any trim's reach, and each remote request thread kept what its largest request
// had copied. Blocks up to 32 MiB, the most glibc's own adaptive threshold reaches, come from the
// heap, and up to 256 MiB may lie free at its top before glibc gives any back, so that the frames
// that several threads read at once stay in it for the next ones (twice the largest frame, as
// glibc adapts it, gave them back to the system as soon as those threads shared one heap). A
// setting given in the environment (MALLOC_ARENA_MAX, MALLOC_MMAP_THRESHOLD_,
// MALLOC_TRIM_THRESHOLD_) is kept.
void useProgramSettings();

// The settings in words, for a benchmark's header.
std::string programSettingsText();

// Gives what is free inside the heap back to the system, the heap's free top included.
void giveBackFreed();
} // namespace ProcessHeap

#endif
