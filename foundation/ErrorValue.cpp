/*
 * Builds error values and located log lines from printf-style input. An ErrorValue carries a
 * message, a code and a separate error flag; setError() overwrites all three, while propagate()
 * adds outer context to a value already in error. ReturnErrorValue() combines the caller's text
 * with its method and usually file and line, and the ErrorMacros functions send similar text to
 * the process logger under a shared running number. Both of these first format the caller's text
 * without the length limit that formatLimited() sets.
 */
#include "foundation/ErrorValue.h"

#include "foundation/LoggerSingleton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const size_t kMsgBufSize = 2048;

// Formats into a zeroed 2048-byte buffer: at most 2047 characters survive.
std::string formatLimited(const char* format, va_list args)
{
    char buf[kMsgBufSize];
    std::memset(buf, 0, sizeof(buf));
    if (format)
        std::vsnprintf(buf, sizeof(buf), format, args);
    return std::string(buf);
}

// Formats a text of any length; false when it cannot be formatted.
bool formatUnlimited(std::string& out, const char* format, va_list args)
{
    if (!format)
    {
        out.clear();
        return true;
    }
    char* text = nullptr;
    if (vasprintf(&text, format, args) < 0 || !text)
        return false;
    // The string takes its own copy, so the buffer that vasprintf allocated can be freed right
    // after.
    out = text;
    std::free(text);
    return true;
}
} // namespace

ErrorValue::ErrorValue() : m_code(0), m_isError(false) {}

ErrorValue::ErrorValue(int code, const char* format, ...) : m_code(code), m_isError(true)
{
    va_list args;
    va_start(args, format);
    m_msg = formatLimited(format, args);
    va_end(args);
}

// Code 0 does not mean success here: callers must ask isError(), not getCode().
ErrorValue::ErrorValue(const char* format, ...) : m_code(0), m_isError(true)
{
    va_list args;
    va_start(args, format);
    m_msg = formatLimited(format, args);
    va_end(args);
}

ErrorValue::ErrorValue(const ErrorValue& other) : m_msg(other.m_msg), m_code(other.m_code), m_isError(other.m_isError)
{
}

ErrorValue::~ErrorValue() {}

ErrorValue& ErrorValue::operator=(const ErrorValue& other)
{
    if (this != &other)
    {
        m_isError = other.m_isError;
        m_msg = other.m_msg;
        m_code = other.m_code;
    }
    return *this;
}

// Changes this object and returns a copy, so later changes to the returned value do not reach this
// one.
ErrorValue ErrorValue::setError(int code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is complete before m_msg is replaced, so an argument may point into the old
    // message.
    m_msg = formatLimited(format, args);
    va_end(args);
    m_code = code;
    m_isError = true;
    return *this;
}

ErrorValue ErrorValue::setError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_msg = formatLimited(format, args);
    va_end(args);
    m_code = 0;
    m_isError = true;
    return *this;
}

ErrorValue ErrorValue::setError(int code, const std::string& message)
{
    // Taken as it is: no format parsing and no length limit.
    m_msg = message;
    m_code = code;
    m_isError = true;
    return *this;
}

ErrorValue ErrorValue::setError(const std::string& message)
{
    return setError(0, message);
}

// Only the new context is limited to 2047 characters; the message behind it stays whole. With
// either part empty the separator is left out.
void ErrorValue::propagateV(const char* format, va_list args)
{
    std::string text = formatLimited(format, args);
    if (!text.empty() && !m_msg.empty())
        text += "\n  - ";
    text += m_msg;
    m_msg.swap(text);
}

ErrorValue ErrorValue::propagate(const char* format, ...)
{
    if (!m_isError)
        return *this;
    va_list args;
    va_start(args, format);
    propagateV(format, args);
    va_end(args);
    return *this;
}

ErrorValue ErrorValue::propagate(int code, const char* format, ...)
{
    if (!m_isError)
        return *this;
    va_list args;
    va_start(args, format);
    propagateV(format, args);
    va_end(args);
    // Only this overload replaces the code; the one without a code argument keeps the inner one.
    m_code = code;
    return *this;
}

std::string& ErrorValue::fmtPropagate(std::string& text) const
{
    if (!text.empty() && !m_msg.empty())
        text += "\n  - ";
    text += m_msg;
    return text;
}

void ErrorValue::fmtString(std::string& out, const char* format, va_list args) const
{
    out = formatLimited(format, args);
}

const char* getErrArtAsText(ErrArtT kind)
{
    static const char* const texts[] = {"NoErr",    "SysErr",   "DataErr",   "MathErr",
                                        "ParamErr", "StateErr", "InternErr", "ApplicErr"};
    int k = static_cast<int>(kind);
    // The table covers 0 to 7 in enum order; the two checks keep other numbers from indexing
    // outside it.
    if (k < 0)
        return "UnknErr";
    if (k > 7)
        return "UserErr";
    return texts[k];
}

std::string getFileNameFromPath(const char* path)
{
    if (!path)
        return std::string();
    const char* name = path;
    // Both kinds of slash count, and the last one wins: "src/io/a.cpp" gives "a.cpp", and "src/"
    // gives an empty name.
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return std::string(name);
}

std::string PrettyFunctionToClassMethod(const char* signature)
{
    if (!signature)
        return std::string();
    const size_t kScanLimit = 10000;
    size_t start = 0;
    for (size_t i = 0; i < kScanLimit && signature[i]; ++i)
    {
        // Each space before the first "(" moves the start, which drops the return type: "void
        // Foo::bar(int)" gives "Foo::bar". Without a "(" in the first 10000 characters the whole
        // signature comes back.
        if (signature[i] == ' ')
            start = i + 1;
        else if (signature[i] == '(')
            return std::string(signature + start, i - start);
    }
    return std::string(signature);
}

ErrorValue ReturnErrorValue(int kind, const char* file, int line, const char* signature, const char* format, ...)
{
    std::string fileName = getFileNameFromPath(file);
    std::string method = PrettyFunctionToClassMethod(signature);
    std::string text;
    va_list args;
    va_start(args, format);
    bool ok = formatUnlimited(text, format, args);
    va_end(args);
    // A fallback text lets the error still tell its kind and method when the caller's message is
    // lost.
    if (!ok)
        text = "(message could not be formatted)";

    ErrorValue ev;
    if (kind == 7)
        ev.setError(kind, "%s failed: %s", method.c_str(), text.c_str());
    else if (kind > 7)
        ev.setError(kind, "%s:%d %s error(%d) %s", fileName.c_str(), line, method.c_str(), kind, text.c_str());
    else
        ev.setError(kind, "%s:%d %s: <%s>  %s", fileName.c_str(), line, method.c_str(),
                    getErrArtAsText(static_cast<ErrArtT>(kind)), text.c_str());
    return ev;
}

namespace ErrorMacros
{
std::atomic<long> LoggerCounter(0);

namespace
{
enum class Level
{
    Dbg,
    Msg,
    War,
    Err
};

void logLocated(Level level, const char* signature, const char* format, va_list args)
{
    std::string text;
    if (!formatUnlimited(text, format, args))
        text = "(message could not be formatted)";
    std::string method = PrettyFunctionToClassMethod(signature);
    // The atomic increment gives concurrent callers different numbers. It comes before the call to
    // the logger, so a number is used up whether or not the line is output.
    long n = ++LoggerCounter;
    BasicLogger* logger = LoggerSingleton::Instance();
    // The finished text goes in as a "%s" argument, so a "%" in it is not interpreted again.
    const char* fmt = "[%03ld] ERR %s(): %s";
    switch (level)
    {
        case Level::Dbg:
            logger->logDbg(fmt, n, method.c_str(), text.c_str());
            break;
        case Level::Msg:
            logger->logMsg(fmt, n, method.c_str(), text.c_str());
            break;
        case Level::War:
            logger->logWar(fmt, n, method.c_str(), text.c_str());
            break;
        case Level::Err:
            logger->logErr(fmt, n, method.c_str(), text.c_str());
            break;
    }
}
} // namespace

void logDbgMessage(const char* signature, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocated(Level::Dbg, signature, format, args);
    va_end(args);
}

void logMsgMessage(const char* signature, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocated(Level::Msg, signature, format, args);
    va_end(args);
}

void logWarMessage(const char* signature, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocated(Level::War, signature, format, args);
    va_end(args);
}

void logErrMessage(const char* signature, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocated(Level::Err, signature, format, args);
    va_end(args);
}
} // namespace ErrorMacros
