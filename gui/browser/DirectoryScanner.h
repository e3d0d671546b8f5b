#ifndef GUI_BROWSER_DIRECTORYSCANNER_H
#define GUI_BROWSER_DIRECTORYSCANNER_H

#include <QString>

// One pass over a directory, handing every entry ("." and ".." included) to event handlers.
class DirectoryScanner
{
public:
    class EventHandlerInterface
    {
    public:
        // True stops the walk.
        virtual bool OnDirectoryScan(void* data, unsigned long index, bool isDirectory, const QString& name,
                                     unsigned long size) = 0;

    protected:
        ~EventHandlerInterface() = default;
    };

    struct DirScanList
    {
        EventHandlerInterface* handler;
        void* data;
        DirScanList* next;
    };

    // Longest entry path handed on; longer ones are skipped.
    static const size_t maxPathLength = 4096;

    static void ScanDirectory(const QString& path, EventHandlerInterface* handler, void* data);
    static void ScanDirectoryList(const QString& path, DirScanList* list);
};

#endif
