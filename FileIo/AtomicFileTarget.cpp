#include "FileIo/AtomicFileTarget.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/DirUtils.h"
#include "foundation/FileSystem/FileSystem.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"

namespace
{
std::string dirName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other writer of this or another process uses at the same time: process, thread, a
// counter of this process and a random part. It starts with a dot and ends without the target's
// extension, so directory scans for frames pass it over. The file itself is created by the
// writer's accessor, so it gets the same permissions as a file written under its final name.
std::string uniqueHiddenName(const std::string& base)
{
    static std::atomic<unsigned long> counter(0);
    thread_local std::mt19937 random(std::random_device{}());
    char text[96];
    std::snprintf(text, sizeof(text), ".partial-%ld-%lx-%lu-%08lx", static_cast<long>(getpid()),
                  static_cast<unsigned long>(gettid()), counter.fetch_add(1),
                  static_cast<unsigned long>(random() & 0xFFFFFFFFu));
    return "." + base + text;
}

std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::vector<char> cwd(4096);
    if (!getcwd(cwd.data(), cwd.size()))
        return std::string();
    return std::string(cwd.data()) + "/" + path;
}
} // namespace

AtomicFileTarget::AtomicFileTarget(MemBlockFileAccessor* accessor, const std::string& targetName, Placement placement)
    : mAccessorName(targetName)
{
    if (targetName.empty())
        return;
    std::string name = targetName;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    std::string full;
    if (!accessor)
    {
        // A writer without an accessor makes its own on the local file system, relative to the
        // working directory; it would create a missing directory, so that is done here first.
        full = absolutePath(name);
        if (full.empty() || baseName(full).empty())
            return;
        const std::string dir = dirName(full);
        if (!Kivo::exists(dir, false) && Kivo::makeDir(dir, 0777).isError())
            return;
    }
    else
    {
        FileSystem* fs = accessor->getFileSystem();
        if (!fs)
            return;
        // only local directories: names on an FTP server stay as they are
        const FileSystemUrl* url = dynamic_cast<const FileSystemUrl*>(fs);
        if (url && url->kind() == FileSystemUrl::FtpKind)
            return;
        const std::string dir = fs->getCurrentDir();
        if (strncasecmp(dir.c_str(), "ftp://", 6) == 0)
            return;
        if (name[0] == '/')
            full = name;
        else
        {
            if (dir.empty())
                return;
            full = absolutePath(dir.back() == '/' ? dir + name : dir + "/" + name);
        }
    }
    const std::string base = baseName(full);
    if (full.empty() || base.empty())
        return;
    // A hidden name too long for the directory keeps to the hidden directory.
    const std::string hidden = placement == SameDirectory ? uniqueHiddenName(base) : std::string();
    if (placement == SameDirectory && hidden.size() <= 255)
    {
        mTempFile = dirName(full) + "/" + hidden;
        mFinalPath = full;
        mAccessorName = mTempFile;
        return;
    }
    std::string pattern = dirName(full) + "/.partial-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return;
    mTempDir = buffer.data();
    mTempFile = mTempDir + "/" + base;
    mFinalPath = full;
    mAccessorName = mTempFile;
}

AtomicFileTarget::~AtomicFileTarget()
{
    discard();
}

ErrorValue AtomicFileTarget::commit()
{
    if (mTempFile.empty())
        return ErrorValue();
    if (std::rename(mTempFile.c_str(), mFinalPath.c_str()) != 0)
    {
        ErrorValue ev("Failed to move the written file to '%s' (%s).", mFinalPath.c_str(), std::strerror(errno));
        discard();
        return ev;
    }
    // The file is in place: no name is left to remove, only the hidden directory if there is one.
    if (!mTempDir.empty())
        rmdir(mTempDir.c_str());
    mTempDir.clear();
    mTempFile.clear();
    return ErrorValue();
}

void AtomicFileTarget::discard()
{
    if (mTempFile.empty())
        return;
    std::remove(mTempFile.c_str());
    if (!mTempDir.empty())
        rmdir(mTempDir.c_str());
    mTempDir.clear();
    mTempFile.clear();
}

ErrorValue writeAtomically(const ErrorObject& log, MemBlockFileAccessor* accessor, const std::string& target,
                           const std::function<void(const std::string& accessorName)>& writeCore,
                           AtomicFileTarget::Placement placement)
{
    ErrorValue result;
    // Written under a temporary name and moved into place only when complete.
    AtomicFileTarget file(accessor, target, placement);
    try
    {
        writeCore(file.accessorName());
    }
    catch (const ErrorValue& e)
    {
        result = e;
        log.logError("write: %s", result.getMsg().c_str());
    }
    catch (...)
    {
        log.logError("write: Unexpected exception caught (file '%s').", target.c_str());
        result = ErrorValue("Unexpected excpetion while writing file '%s'.", target.c_str());
    }
    if (!result.isError())
    {
        result = file.commit();
        if (result.isError())
            log.logError("write: %s", result.getMsg().c_str());
    }
    else
        file.discard();
    return result;
}
