#ifndef TESTS_SUPPORT_TESTALLOCATOR_H
#define TESTS_SUPPORT_TESTALLOCATOR_H

// The plain heap allocator that test images and buffers take their memory from: one per
// program, whichever of its sources use it.

#include "foundation/KivoMem/StandardMemAllocator.h"

namespace testsupport
{
inline Kivo::Memory::StandardMemAllocator allocator;
} // namespace testsupport

#endif
