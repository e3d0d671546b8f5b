#ifndef FILEIO_TIFF_PLAINFILETARGET_H
#define FILEIO_TIFF_PLAINFILETARGET_H

#include <string>

#include "foundation/ErrorValue.h"

namespace Ravell
{
// A file written by path under a hidden name beside its target and renamed when complete, so a
// failed write leaves no truncated file under the final name.
class PlainFileTarget
{
public:
    explicit PlainFileTarget(const std::string& target);
    // Removes the hidden file unless commit succeeded.
    ~PlainFileTarget();

    const std::string& tempPath() const { return mTempPath; }
    ErrorValue commit();

private:
    PlainFileTarget(const PlainFileTarget&) = delete;
    PlainFileTarget& operator=(const PlainFileTarget&) = delete;

    std::string mFinalPath;
    std::string mTempPath;
    bool mCommitted;
};
} // namespace Ravell

#endif
