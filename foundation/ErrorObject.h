#ifndef FOUNDATION_ERROROBJECT_H
#define FOUNDATION_ERROROBJECT_H

#include <string>

#include "foundation/ErrorValue.h"

// Gives an object an id and log operations whose lines begin with the object prefix
// ("Id::", "DEVICE::Id::" or "UNKNOWN::Id::").
class ErrorObject
{
public:
    enum objType : int
    {
        Plain = 0,
        Device = 1
    };

    ErrorObject(objType type, const char* id);
    ErrorObject(int type, const char* id);
    // A copy starts with an empty id.
    ErrorObject(const ErrorObject& other);
    ErrorObject& operator=(const ErrorObject& other) = default;
    virtual ~ErrorObject();

    void setObjId(const char* id);
    void setupMsgID(std::string& out) const;

    void logDebug(const char* format, ...) const KIVO_PRINTF_FMT(2, 3);
    void logWarning(const char* format, ...) const KIVO_PRINTF_FMT(2, 3);
    void logMessage(const char* format, ...) const KIVO_PRINTF_FMT(2, 3);
    void logError(const char* format, ...) const KIVO_PRINTF_FMT(2, 3);

    void logDebug(const std::string& text) const;
    void logWarning(const std::string& text) const;
    void logMessage(const std::string& text) const;
    void logError(const std::string& text) const;

private:
    std::string m_objId;
    objType m_objType;
};

#endif
