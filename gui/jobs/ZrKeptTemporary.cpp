// Temporaries of kept grades: the lock their writer holds, and what a later keep clears.

#include "gui/jobs/ZrKeptTemporary.h"

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zr
{
namespace ZrKeptTemporary
{
const char* const Pattern = ".kept-XXXXXX.part";

namespace
{
const char Prefix[] = ".kept-";
const char Suffix[] = ".part";

// A grade is written in seconds. Where a file system keeps each host's locks to itself (NFS
// mounted with nolock, SMB with nobrl), this age alone protects a writer on another host.
constexpr time_t LeftoverAge = 60 * 60;

bool namedAsTemporary(const char* name)
{
    const size_t length = std::strlen(name);
    const size_t prefix = sizeof(Prefix) - 1;
    const size_t suffix = sizeof(Suffix) - 1;
    return length > prefix + suffix && std::strncmp(name, Prefix, prefix) == 0 &&
           std::strcmp(name + length - suffix, Suffix) == 0;
}

// A lock of the open file, not of the process: it conflicts with every other opening of the file,
// in this process too, and reaches the server on NFS and SMB as every fcntl lock does.
bool lock(int fd, short type)
{
    struct flock whole = {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};
} // namespace

bool holdWhileWriting(int fd)
{
    return lock(fd, F_WRLCK);
}

int clearLeftovers(int folder, const timespec& newest)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return 0;
    DIR* entries = ::fdopendir(listing);
    if (!entries)
    {
        ::close(listing);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries))
    {
        if (!namedAsTemporary(entry->d_name))
            continue;
        // Neither a link followed nor a pipe waited for. Another user's temporary cannot be opened
        // and stays.
        const Descriptor file{::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat opened;
        if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_mtim.tv_sec >= newest.tv_sec - LeftoverAge)
            continue;
        // Its writer's lock refuses this one from before the writer's first byte until its name is
        // gone; one that cannot be locked at all may have a writer too.
        if (!lock(file.fd, F_RDLCK))
            continue;
        // Removed only while the name leads to the file checked. A writer takes its temporary's
        // name away only under its lock, which this one excludes, and a new temporary would have
        // to draw the same random letters, so the name does not pass to another file meanwhile.
        struct stat named;
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != opened.st_dev ||
            named.st_ino != opened.st_ino)
            continue;
        if (::unlinkat(folder, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(entries);
    return removed;
}
} // namespace ZrKeptTemporary
} // namespace Zr
