/*
 * Reads a directory once and offers each entry that can be examined to a chain of handlers, in the
 * order readdir gives them. ScanDirectory wraps a single handler in a chain of one and uses the
 * same walk.
 */
#include "gui/browser/DirectoryScanner.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>

void DirectoryScanner::ScanDirectory(const QString& path, EventHandlerInterface* handler, void* data)
{
    DirScanList one{handler, data, nullptr};
    ScanDirectoryList(path, &one);
}

void DirectoryScanner::ScanDirectoryList(const QString& path, DirScanList* list)
{
    const QByteArray dirPath = path.toLocal8Bit();
    DIR* dir = opendir(dirPath.constData());
    // A directory that cannot be opened ends the walk without a call to a handler.
    if (!dir)
        return;
    unsigned long index = 0;
    std::string entryPath;
    bool stop = false;
    while (!stop)
    {
        const dirent* entry = readdir(dir);
        if (!entry)
            break;
        // Skipped entries use up a number too, so handlers may see gaps.
        const unsigned long thisIndex = index++;
        entryPath.assign(dirPath.constData(), static_cast<size_t>(dirPath.size()));
        entryPath += '/';
        entryPath += entry->d_name;
        // Entries whose path does not fit the walk's 4096-byte limit are skipped, as are those that
        // stat cannot examine (dangling links, entries removed meanwhile).
        if (entryPath.size() >= maxPathLength)
            continue;
        struct stat st;
        if (stat(entryPath.c_str(), &st) != 0)
            continue;
        const QString name = QString::fromLocal8Bit(entry->d_name);
        // The first handler to return true ends the walk at once: handlers after it do not get
        // this entry.
        for (DirScanList* node = list; node; node = node->next)
        {
            if (node->handler && node->handler->OnDirectoryScan(node->data, thisIndex, S_ISDIR(st.st_mode), name,
                                                                static_cast<unsigned long>(st.st_size)))
            {
                stop = true;
                break;
            }
        }
    }
    closedir(dir);
}
