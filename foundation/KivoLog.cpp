#include "foundation/KivoLog.h"

#include "foundation/LoggerSingleton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::atomic<long> KivoLoggerCnt(0);

namespace
{
void numberedLine(BasicLogger::msgType level, const char* format, va_list args)
{
    char buf[2048];
    std::memset(buf, 0, sizeof(buf));
    if (format)
        std::vsnprintf(buf, 2047, format, args);
    long n = KivoLoggerCnt.fetch_add(1);
    BasicLogger* logger = LoggerSingleton::Instance();
    switch (level)
    {
        case BasicLogger::Dbg:
            logger->logDbg("[%ld] DBG: %s", n, buf);
            break;
        case BasicLogger::Msg:
            logger->logMsg("[%ld] MSG: %s", n, buf);
            break;
        case BasicLogger::War:
            logger->logWar("[%ld] WAR: %s", n, buf);
            break;
        case BasicLogger::Err:
            logger->logErr("[%ld] ERR: %s", n, buf);
            break;
    }
}
} // namespace

namespace Kivo
{
int logDbg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    numberedLine(BasicLogger::Dbg, format, args);
    va_end(args);
    return 0;
}

int logMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    numberedLine(BasicLogger::Msg, format, args);
    va_end(args);
    return 0;
}

int logWar(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    numberedLine(BasicLogger::War, format, args);
    va_end(args);
    return 0;
}

int logErr(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    numberedLine(BasicLogger::Err, format, args);
    va_end(args);
    return 0;
}

void trace(const char* format, ...)
{
    char* text = nullptr;
    va_list args;
    va_start(args, format);
    int rc = format ? vasprintf(&text, format, args) : -1;
    va_end(args);
    BasicLogger* logger = LoggerSingleton::Instance();
    if (rc < 0 || !text)
        logger->logDbg("TRACE:");
    else
        logger->logDbg("TRACE: %s", text);
    std::free(text);
}
} // namespace Kivo
