/*
 * Derives a hidden sibling name for a target path and, on commit, renames that file over the
 * target; destruction without a successful commit deletes it.
 */
#include "FileIo/Tiff/PlainFileTarget.h"

#include <cstdio>
#include <unistd.h>

namespace Ravell
{
PlainFileTarget::PlainFileTarget(const std::string& target) : mFinalPath(target), mCommitted(false)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // For "out/a.tif" this gives "out/.a.tif.partial"; staying in the target's own directory
    // spares the rename from crossing file systems.
    mTempPath = dir + "." + name + ".partial";
}

PlainFileTarget::~PlainFileTarget()
{
    if (!mCommitted)
        unlink(mTempPath.c_str());
}

ErrorValue PlainFileTarget::commit()
{
    if (rename(mTempPath.c_str(), mFinalPath.c_str()) != 0)
        return ErrorValue("Failed to move '%s' to '%s'.", mTempPath.c_str(), mFinalPath.c_str());
    mCommitted = true;
    return ErrorValue();
}
} // namespace Ravell
