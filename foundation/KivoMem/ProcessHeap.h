#ifndef FOUNDATION_KIVOMEM_PROCESSHEAP_H
#define FOUNDATION_KIVOMEM_PROCESSHEAP_H

#include <string>

// How the program takes memory from the C library: the settings it starts with, and the give-back
// after work that made large short-lived copies. The program and the benchmarks that show what
// the settings cost use this one place.
namespace ProcessHeap
{
// Every thread takes its memory from one heap. glibc's own thresholds stay adaptive, so a freed
// frame stays in the heap for the next one; but each thread that the C library gives a heap of its
// own keeps the freed top of that heap up to twice the largest frame, where no trim reaches it:
// the remote request threads each kept what their largest request had copied. A setting given in
// the environment (MALLOC_ARENA_MAX) is kept.
void useProgramSettings();

// The settings in words, for a benchmark's or a log's header.
std::string programSettingsText();

// Gives what is free inside the heap back to the system, the heap's free top included.
void giveBackFreed();
} // namespace ProcessHeap

#endif
