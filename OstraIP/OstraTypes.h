#ifndef OSTRAIP_OSTRATYPES_H
#define OSTRAIP_OSTRATYPES_H

#include <cstdint>

#include "foundation/ErrorValue.h"

// The image library's own names for sizes and results.
typedef long SInt;
typedef unsigned long UInt;
typedef int16_t S16;
typedef uint16_t U16;
typedef uint32_t U32;

#endif
