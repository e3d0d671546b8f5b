#ifndef FOUNDATION_LOGGERSINGLETON_H
#define FOUNDATION_LOGGERSINGLETON_H

#include "foundation/BasicLogger.h"

// Owner of the process logger, its console module and the file module added last.
class LoggerSingleton
{
public:
    static BasicLogger* Instance();
    static void init();
    static void addFileModule(const char* path, bool cycling, int maxFiles, int maxBytes);
    static BasicLoggerFile* getFileModule();
    static void enableConsole(bool on);
    static void removeOutputModules();
    static void cleanup();

    static BasicLogger* mInstance;
    static BasicLoggerConsole* mConsole;
    static BasicLoggerFile* mFile;

private:
    static void initLocked();
};

#endif
