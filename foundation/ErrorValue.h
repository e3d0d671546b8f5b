#ifndef FOUNDATION_ERRORVALUE_H
#define FOUNDATION_ERRORVALUE_H

#include <atomic>
#include <cstdarg>
#include <string>

#define KIVO_PRINTF_FMT(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))

// Kinds of failure for ReturnErrorValue; the value's code is the kind's number.
enum ErrArtT : int
{
    NoErr = 0,
    SysErr = 1,
    DataErr = 2,
    MathErr = 3,
    ParamErr = 4,
    StateErr = 5,
    InternErr = 6,
    ApplicErr = 7,
    UserErr = 8
};

// Result of every operation that can fail; also thrown as exception object.
class ErrorValue
{
public:
    ErrorValue();
    ErrorValue(int code, const char* format, ...) KIVO_PRINTF_FMT(3, 4);
    ErrorValue(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    ErrorValue(const ErrorValue& other);
    virtual ~ErrorValue();

    ErrorValue& operator=(const ErrorValue& other);

    bool isError() const { return m_isError; }
    int getCode() const { return m_code; }
    const std::string& getMsg() const { return m_msg; }

    ErrorValue setError(int code, const char* format, ...) KIVO_PRINTF_FMT(3, 4);
    ErrorValue setError(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    ErrorValue setError(int code, const std::string& message);
    ErrorValue setError(const std::string& message);

    // Puts the new context in front of the message ("outer\n  - inner"); no effect on a clear value.
    ErrorValue propagate(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    ErrorValue propagate(int code, const char* format, ...) KIVO_PRINTF_FMT(3, 4);

    std::string& fmtPropagate(std::string& text) const;
    void fmtString(std::string& out, const char* format, va_list args) const;

private:
    void propagateV(const char* format, va_list args);

    std::string m_msg;
    int m_code;
    bool m_isError;
};

// The image libraries' name for an ErrorValue result.
typedef ErrorValue EVT;

const char* getErrArtAsText(ErrArtT kind);
std::string getFileNameFromPath(const char* path);
std::string PrettyFunctionToClassMethod(const char* signature);

// A located error: file name, line and Class::method of the caller in the message; code = kind.
ErrorValue ReturnErrorValue(int kind, const char* file, int line, const char* signature, const char* format, ...)
    KIVO_PRINTF_FMT(5, 6);

namespace ErrorMacros
{
void logDbgMessage(const char* signature, const char* format, ...) KIVO_PRINTF_FMT(2, 3);
void logMsgMessage(const char* signature, const char* format, ...) KIVO_PRINTF_FMT(2, 3);
void logWarMessage(const char* signature, const char* format, ...) KIVO_PRINTF_FMT(2, 3);
void logErrMessage(const char* signature, const char* format, ...) KIVO_PRINTF_FMT(2, 3);

// Shared line counter of the functions above; the first line shows 1.
extern std::atomic<long> LoggerCounter;
} // namespace ErrorMacros

#endif
