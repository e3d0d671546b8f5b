#ifndef IMAGEINPUT_IMGTYPENAMES_H
#define IMAGEINPUT_IMGTYPENAMES_H

#include "FileIo/ZRImgType.h"

namespace Kivo
{
namespace Beam
{
// The text name of an image type ("dpx", "kivoraw", ...); "unknown" outside 0 to 18.
const char* getImgTypeName(int type);
// The type of a name, compared exactly (case matters); 0 for any other text.
ZRImgType getImgType(const char* name);
} // namespace Beam
} // namespace Kivo

#endif
