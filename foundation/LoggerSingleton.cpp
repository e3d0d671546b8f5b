/*
 * Creates the process logger on first use, attaches console and file output to it, and tears
 * everything down in cleanup. The public methods take one mutex around the shared static pointers.
 * A pointer obtained from Instance or getFileModule is good only until cleanup.
 */
#include "foundation/LoggerSingleton.h"

#include <mutex>
#include <vector>

BasicLogger* LoggerSingleton::mInstance = nullptr;
BasicLoggerConsole* LoggerSingleton::mConsole = nullptr;
BasicLoggerFile* LoggerSingleton::mFile = nullptr;

namespace
{
// A function-local static is constructed on first call, so the lock works even for logging during
// static initialization.
std::recursive_mutex& singletonMutex()
{
    static std::recursive_mutex m;
    return m;
}

// File modules added before the last one: still in the logger's list, freed by cleanup.
std::vector<BasicLoggerFile*>& earlierFileModules()
{
    static std::vector<BasicLoggerFile*> modules;
    return modules;
}
} // namespace

// The caller must hold singletonMutex. An existing console module is reused, so a repeated call
// adds no second one.
void LoggerSingleton::initLocked()
{
    if (mInstance)
        return;
    mInstance = new BasicLogger();
    if (!mConsole)
        mConsole = new BasicLoggerConsole();
    mInstance->addOutputModule(mConsole);
}

BasicLogger* LoggerSingleton::Instance()
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    initLocked();
    return mInstance;
}

void LoggerSingleton::init()
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    initLocked();
}

void LoggerSingleton::addFileModule(const char* path, bool cycling, int maxFiles, int maxBytes)
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    initLocked();
    // An earlier file module stays in the logger's list and keeps receiving lines.
    if (mFile)
        earlierFileModules().push_back(mFile);
    mFile = new BasicLoggerFile(path, cycling, maxFiles, maxBytes);
    mInstance->addOutputModule(mFile);
}

BasicLoggerFile* LoggerSingleton::getFileModule()
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    return mFile;
}

void LoggerSingleton::enableConsole(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    if (mConsole)
        mConsole->enableAll(on);
}

// Detaches the file modules without deleting them: mFile keeps its value and cleanup still frees
// it. The console is attached again, so the logger is left with that one output.
void LoggerSingleton::removeOutputModules()
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    if (!mInstance)
        return;
    mInstance->clearOutputModuleList();
    if (!mConsole)
        mConsole = new BasicLoggerConsole();
    mInstance->addOutputModule(mConsole);
}

// The logger goes first, while the modules in its list still exist. A later Instance call builds a
// new logger with a console only; file modules have to be added again.
void LoggerSingleton::cleanup()
{
    std::lock_guard<std::recursive_mutex> lock(singletonMutex());
    delete mInstance;
    mInstance = nullptr;
    delete mFile;
    mFile = nullptr;
    for (BasicLoggerFile* f : earlierFileModules())
        delete f;
    earlierFileModules().clear();
    delete mConsole;
    mConsole = nullptr;
}
