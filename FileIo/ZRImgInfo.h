#ifndef FILEIO_ZRIMGINFO_H
#define FILEIO_ZRIMGINFO_H

#include <list>
#include <string>

#include "FileIo/ZRImgType.h"
#include "foundation/ErrorValue.h"

namespace Kivo
{
namespace Beam
{
// One header field as label and value text.
class ZRExtImgInfo
{
public:
    ZRExtImgInfo() {}
    ZRExtImgInfo(const std::string& label, const std::string& value) : mLabel(label), mValue(value) {}
    std::string mLabel;
    std::string mValue;
};

// Image information returned by every read operation.
class ZRImgInfo
{
public:
    ZRImgInfo();

    // Appends one entry whose value is formatted printf-style (at most 4095 characters).
    bool addExtInfo(const std::string& label, const char* format, ...) KIVO_PRINTF_FMT(3, 4);
    void clear();

    ZRImgType type;
    int width;
    int height;
    int depth;
    std::list<ZRExtImgInfo> extInfo; // in the order added
};
} // namespace Beam
} // namespace Kivo

#endif
