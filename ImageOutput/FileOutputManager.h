#ifndef IMAGEOUTPUT_FILEOUTPUTMANAGER_H
#define IMAGEOUTPUT_FILEOUTPUTMANAGER_H

#include <string>

#include "ImageOutput/ImageHandlingStatusUpdater.h"
#include "ImageOutput/SaveCoordinator.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/ErrorObject.h"

class OsState;

// The render manager's saving side: one save coordinator with a window of two frames, reporting
// its errors to the engine's error state.
class FileOutputManager : public ErrorObject
{
public:
    explicit FileOutputManager(OsState* errorState);
    // Destroys the status updater, then the coordinator, which ends its thread and flushes.
    ~FileOutputManager() override;

    SaveCoordinator* saveCoordinator() { return &m_coordinator; }
    // Waits for the saving thread's pass, then discards what is still waiting.
    void purgeQueue();

    // A file system opened (and created) on the directory of the path with an accessor on it, owned
    // by the caller; throws ErrorValue when the directory cannot be opened.
    UrlFileAccessHandler* createFileAccess(const char* what, std::string path, int option);

private:
    FileOutputManager(const FileOutputManager&) = delete;
    FileOutputManager& operator=(const FileOutputManager&) = delete;

    SaveCoordinator m_coordinator;
    ImageHandlingStatusUpdater m_statusUpdater;
    OsState* m_errorState;
};

#endif
