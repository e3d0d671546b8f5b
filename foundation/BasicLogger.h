/*
 * Declares the logging front end and its destinations. A BasicLogger turns a printf-style call at
 * one of four levels into a text line for the registered BasicLoggerOutput modules, which deliver
 * it through their own print(). Levels can be switched in two places, in the logger and in each
 * module, and both keep their own set of four flags. The module list holds plain pointers, so a
 * module must stay alive while it is registered.
 */
#ifndef FOUNDATION_BASICLOGGER_H
#define FOUNDATION_BASICLOGGER_H

#include <boost/thread/mutex.hpp>

#include <cstdarg>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ErrorValue.h"

// A forward declaration is enough here because the logger only stores pointers; BasicLoggerOutput
// in turn needs the complete BasicLogger for msgType, which fixes the order of the two classes.
class BasicLoggerOutput;

// The process logger: formats a line once and hands it to every output module.
class BasicLogger
{
public:
    enum msgType
    {
        Err = 0,
        War = 1,
        Msg = 2,
        Dbg = 3
    };

    BasicLogger();
    virtual ~BasicLogger();

    void enableLogErr(bool on);
    void enableLogWar(bool on);
    void enableLogMsg(bool on);
    void enableLogDbg(bool on);
    void enableAll(bool on);

    // The logger does not own its modules.
    void addOutputModule(BasicLoggerOutput* module);
    void clearOutputModuleList();

    // The format is argument 2 for the compiler's check because the implicit this counts as
    // argument 1.
    void logErr(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    void logWar(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    void logMsg(const char* format, ...) KIVO_PRINTF_FMT(2, 3);
    void logDbg(const char* format, ...) KIVO_PRINTF_FMT(2, 3);

    // Without the logger mutex; the print mutex still keeps lines whole.
    void logErrL(const char* format, va_list args);
    // The caller starts and ends args and must treat it as used up after the call; a second pass
    // over the same arguments needs its own va_copy.
    void logWarL(const char* format, va_list args);
    void logMsgL(const char* format, va_list args);
    void logDbgL(const char* format, va_list args);

    int lineLength() const { return m_lineLen; }

private:
    BasicLogger(const BasicLogger&) = delete;
    BasicLogger& operator=(const BasicLogger&) = delete;

    bool levelOn(msgType level) const;
    void logLocked(msgType level, const char* format, va_list args);
    void printLine(msgType level, const char* format, va_list args);

    bool m_errOn;
    bool m_warOn;
    bool m_msgOn;
    bool m_dbgOn;
    int m_lineLen;
    std::vector<BasicLoggerOutput*> m_modules;
    boost::mutex m_loggerMutex;
    boost::mutex m_printMutex;
};

// One destination of log lines.
class BasicLoggerOutput
{
public:
    explicit BasicLoggerOutput(const char* id);
    virtual ~BasicLoggerOutput();

    // Gets the text without its level, so an override cannot treat errors differently from debug
    // lines.
    virtual void print(const char* text) = 0;
    virtual void startPrintMessage(const char* text);

    void enableErr(bool on) { m_errOn = on; }
    void enableWar(bool on) { m_warOn = on; }
    void enableMsg(bool on) { m_msgOn = on; }
    void enableDbg(bool on) { m_dbgOn = on; }
    void enableAll(bool on);

    const std::string& getID() const { return m_id; }

    void printMessage(BasicLogger::msgType level, const char* text);
    void writeTimeInfo();

private:
    bool m_errOn;
    bool m_warOn;
    bool m_msgOn;
    bool m_dbgOn;
    std::string m_id;
};

// Writes lines to standard output.
class BasicLoggerConsole : public BasicLoggerOutput
{
public:
    BasicLoggerConsole();
    void print(const char* text) override;
};

// Appends lines to a file; with cycling on, rotates it into numbered files (stem001.ext, ...).
class BasicLoggerFile : public BasicLoggerOutput
{
public:
    BasicLoggerFile(const char* path, bool cycling, int maxFiles, int maxBytes);
    ~BasicLoggerFile() override;

    void print(const char* text) override;
    void startPrintMessage(const char* text) override;

    // Tells whether a stream object exists, not whether its last write succeeded.
    bool checkFile() const { return m_stream != nullptr; }
    void setFileCycling(bool cycling, int maxFiles, int maxBytes);

private:
    void rotate();
    std::string numberedName(const std::string& dir, const std::string& stem, const std::string& ext, int index) const;

    std::string m_path;
    bool m_cycling;
    int m_maxFiles;
    int m_maxBytes;
    std::unique_ptr<std::ofstream> m_stream;
    int m_curSize;
};

#endif
