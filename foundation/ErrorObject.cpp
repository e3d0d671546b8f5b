/*
 * Puts an object's prefix in front of its log lines and passes them to the process logger. The log
 * methods wrap their arguments in a va_list and go through logWithPrefix(), which gets the prefix
 * from setupMsgID() and calls the logger method chosen by a member pointer. The std::string
 * variants take a detour through logTextWithPrefix(), so that their text is not read as a format.
 */
#include "foundation/ErrorObject.h"

#include "foundation/LoggerSingleton.h"

ErrorObject::ErrorObject(objType type, const char* id) : m_objId(id ? id : ""), m_objType(type) {}

// Any int can be stored, since objType has int as its fixed underlying type; numbers without an
// enumerator get the UNKNOWN prefix.
ErrorObject::ErrorObject(int type, const char* id) : m_objId(id ? id : ""), m_objType(static_cast<objType>(type)) {}

ErrorObject::ErrorObject(const ErrorObject& other) : m_objId(), m_objType(other.m_objType) {}

ErrorObject::~ErrorObject() {}

void ErrorObject::setObjId(const char* id)
{
    m_objId = id ? id : "";
}

void ErrorObject::setupMsgID(std::string& out) const
{
    switch (static_cast<int>(m_objType))
    {
        case Plain:
            out = m_objId + "::";
            break;
        case Device:
            out = "DEVICE::" + m_objId + "::";
            break;
        default:
            out = "UNKNOWN::" + m_objId + "::";
            break;
    }
}

namespace
{
typedef void (BasicLogger::*LogFnL)(const char*, va_list);

// The prefix goes in front of the format as literal text: every "%" in it is doubled.
void logWithPrefix(const ErrorObject& obj, LogFnL fn, const char* format, va_list args)
{
    std::string prefix;
    obj.setupMsgID(prefix);
    std::string fullFormat;
    fullFormat.reserve(prefix.size() + 16);
    for (char c : prefix)
    {
        // An id of "50%" makes the prefix "50%::" and the format text "50%%::"; a single "%" would
        // be taken for a conversion and could use up one of the caller's arguments.
        fullFormat += c;
        if (c == '%')
            fullFormat += '%';
    }
    // A null format leaves just the prefix as the line.
    if (format)
        fullFormat += format;
    (LoggerSingleton::Instance()->*fn)(fullFormat.c_str(), args);
}

void logTextWithPrefix(const ErrorObject& obj, LogFnL fn, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logWithPrefix(obj, fn, format, args);
    va_end(args);
}
} // namespace

void ErrorObject::logDebug(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    logWithPrefix(*this, &BasicLogger::logDbgL, format, args);
    va_end(args);
}

void ErrorObject::logWarning(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    logWithPrefix(*this, &BasicLogger::logWarL, format, args);
    va_end(args);
}

void ErrorObject::logMessage(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    logWithPrefix(*this, &BasicLogger::logMsgL, format, args);
    va_end(args);
}

void ErrorObject::logError(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    logWithPrefix(*this, &BasicLogger::logErrL, format, args);
    va_end(args);
}

// A string literal picks the format overload instead, so its "%" signs count as conversions.
void ErrorObject::logDebug(const std::string& text) const
{
    logTextWithPrefix(*this, &BasicLogger::logDbgL, "%s", text.c_str());
}

void ErrorObject::logWarning(const std::string& text) const
{
    logTextWithPrefix(*this, &BasicLogger::logWarL, "%s", text.c_str());
}

void ErrorObject::logMessage(const std::string& text) const
{
    logTextWithPrefix(*this, &BasicLogger::logMsgL, "%s", text.c_str());
}

void ErrorObject::logError(const std::string& text) const
{
    logTextWithPrefix(*this, &BasicLogger::logErrL, "%s", text.c_str());
}
