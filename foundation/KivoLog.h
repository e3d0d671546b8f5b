#ifndef FOUNDATION_KIVOLOG_H
#define FOUNDATION_KIVOLOG_H

#include <atomic>

#include "foundation/ErrorObject.h"

// Process-wide number of the lines written by Kivo::logDbg and its siblings.
extern std::atomic<long> KivoLoggerCnt;

namespace Kivo
{
// Numbered lines: "[n] DBG: text" and so on; the text keeps at most 2046 characters.
int logDbg(const char* format, ...) KIVO_PRINTF_FMT(1, 2);
int logMsg(const char* format, ...) KIVO_PRINTF_FMT(1, 2);
int logWar(const char* format, ...) KIVO_PRINTF_FMT(1, 2);
int logErr(const char* format, ...) KIVO_PRINTF_FMT(1, 2);

// "TRACE: text" at debug level, text of any length.
void trace(const char* format, ...) KIVO_PRINTF_FMT(1, 2);

// Log object for code without an object of its own; its prefix is "::".
class DummyLogReplacement : public ErrorObject
{
public:
    DummyLogReplacement() : ErrorObject(ErrorObject::Plain, "") {}
};

static DummyLogReplacement logReplacement;
} // namespace Kivo

#endif
