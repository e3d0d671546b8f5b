#ifndef FILEIO_ATOMICFILETARGET_H
#define FILEIO_ATOMICFILETARGET_H

#include <functional>
#include <string>

#include "foundation/ErrorValue.h"

class MemBlockFileAccessor;
class ErrorObject;

// Lets a writer produce a file under a hidden temporary name in the target's directory and put it
// under its final name only when it is complete, so a failed write never leaves a truncated file
// in place of the frame (nor destroys an older complete one). Without an accessor the name is a path
// on the local file system (relative to the working directory), where the writer makes its own.
// Accessors on file systems that are not local directories are written under the final name directly.
class AtomicFileTarget
{
public:
    // Where the temporary name lives. A hidden directory keeps the file's own name (for writers
    // that put it into their header); the same directory needs no directory of its own and a
    // rename within one directory, which frame-writing workers do not queue on, but the writer
    // must take the name for its header from headerName().
    enum Placement
    {
        HiddenDirectory,
        SameDirectory
    };

    AtomicFileTarget(MemBlockFileAccessor* accessor, const std::string& targetName,
                     Placement placement = HiddenDirectory);
    // Removes the temporary file unless commit succeeded.
    ~AtomicFileTarget();

    // The name to hand to the accessor's open.
    const std::string& accessorName() const { return mAccessorName; }
    bool usesTemporary() const { return !mTempFile.empty(); }
    // Moves the complete file to its final name; call after the accessor stored it.
    ErrorValue commit();
    // Removes whatever was stored under the temporary name.
    void discard();

private:
    AtomicFileTarget(const AtomicFileTarget&) = delete;
    AtomicFileTarget& operator=(const AtomicFileTarget&) = delete;

    std::string mAccessorName;
    std::string mFinalPath;
    std::string mTempDir;
    std::string mTempFile;
};

// Runs `writeCore` (which throws ErrorValue on failure) against an AtomicFileTarget for `target`,
// logs a failure through `log` as "write: ..." and commits the file only when the core succeeded.
ErrorValue writeAtomically(const ErrorObject& log, MemBlockFileAccessor* accessor, const std::string& target,
                           const std::function<void(const std::string& accessorName)>& writeCore,
                           AtomicFileTarget::Placement placement = AtomicFileTarget::HiddenDirectory);

#endif
