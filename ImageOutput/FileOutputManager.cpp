#include "ImageOutput/FileOutputManager.h"

#include <memory>

#include "foundation/kivoutil.h"

FileOutputManager::FileOutputManager(OsState* errorState)
    : ErrorObject(0, "OutputManager"), m_coordinator(2, nullptr, errorState), m_errorState(errorState)
{
}

FileOutputManager::~FileOutputManager() {}

void FileOutputManager::purgeQueue()
{
    m_coordinator.waitForProcessing();
    m_coordinator.purgeQueue();
}

UrlFileAccessHandler* FileOutputManager::createFileAccess(const char* what, std::string path, int option)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    const std::string directory = path.find('/') == std::string::npos ? std::string(".") : stripPath(path);
    const std::string description = what ? what : "";

    std::unique_ptr<UrlFileAccessHandler> handler(new UrlFileAccessHandler);
    ErrorValue result;
    try
    {
        result = handler->m_fileSystem->openUrl(directory, true, option);
    }
    catch (const ErrorValue& error)
    {
        result = error;
    }
    if (result.isError())
    {
        logError("createFileAccess: %s",
                 ("Failed to connect to file system for " + description + " directory (" + directory + ").").c_str());
        throw result;
    }
    logMessage("createFileAccess: %s", ("Created " + description + " directory (" + directory + ").").c_str());
    return handler.release();
}
