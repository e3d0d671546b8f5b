/*
 * Gives readers one place where exceptions become returned errors.
 */
#include "FileIo/ReadGuard.h"

#include <new>

#include "foundation/ErrorObject.h"

ErrorValue guardedRead(const ErrorObject& log, const char* format, const std::string& fileName,
                       const std::function<ErrorValue()>& body)
{
    ErrorValue result;
    try
    {
        result = body();
    }
    catch (const ErrorValue& e)
    {
        result = e;
    }
    catch (std::bad_alloc&)
    {
        result = ErrorValue("Out of memory.");
    }
    // Logged before propagate is applied, so the log gets the body's own message, without format
    // and file name.
    if (result.isError())
        log.logError("%s", result.getMsg().c_str());
    return result.propagate("Failed to read %s file %s.", format, fileName.c_str());
}
