#pragma once
// The value of a header field that the writer never set.

#include "FileIo/Kivo/KivoFileHeader.h"

namespace kivotest
{
constexpr Kivo::U32 UNSET = 0xFFFFFFFF;
} // namespace kivotest
