/*
 * Collects an image's basic facts plus a list of label and value texts, formatting each value
 * through a fixed stack buffer.
 */
#include "FileIo/ZRImgInfo.h"

#include <cstdarg>
#include <cstdio>

namespace Kivo
{
namespace Beam
{
ZRImgInfo::ZRImgInfo() : type(ZR_UNKNOWN), width(0), height(0), depth(0) {}

bool ZRImgInfo::addExtInfo(const std::string& label, const char* format, ...)
{
    char buffer[4096];
    buffer[0] = '\0';
    va_list args;
    va_start(args, format);
    // A null format is treated as an empty one, so the entry is still added.
    vsnprintf(buffer, sizeof(buffer), format ? format : "", args);
    va_end(args);
    extInfo.emplace_back(label, buffer);
    return true;
}

void ZRImgInfo::clear()
{
    type = ZR_UNKNOWN;
    width = 0;
    height = 0;
    depth = 0;
    extInfo.clear();
}
} // namespace Beam
} // namespace Kivo
