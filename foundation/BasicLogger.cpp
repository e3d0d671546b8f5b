/*
 * Formats printf-style messages and passes them to a list of output modules, which write them to
 * the console or to a file that can rotate by size. A message passes two filters, the logger's
 * level switches and then the module's own, before the module prints time, tag, text and newline
 * as separate pieces. Formatting and output run under m_printMutex, which also guards adding and
 * clearing modules. The variadic calls take m_loggerMutex first, while the va_list variants ending
 * in L take only m_printMutex.
 */
#include "foundation/BasicLogger.h"

#include "foundation/kivoutil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
// Counts the terminating zero, so it leaves room for 511 characters.
const int kDefaultLineLen = 512;

int lineLengthFromEnvironment()
{
    const char* env = std::getenv("KIVO_LOGGER_LINELEN");
    if (!env)
        return kDefaultLineLen;
    // atoi yields 0 for text that is not a number, so "abc", "0" and "-5" all end up at the
    // default.
    int len = std::atoi(env);
    return len < 1 ? kDefaultLineLen : len;
}
} // namespace

// ---------------------------------------------------------------- BasicLogger

BasicLogger::BasicLogger()
    : m_errOn(true), m_warOn(true), m_msgOn(true), m_dbgOn(true), m_lineLen(lineLengthFromEnvironment())
{
}

// The modules are not deleted here; whoever added them owns them.
BasicLogger::~BasicLogger() {}

void BasicLogger::enableLogErr(bool on)
{
    // Overrides what each registered module had set for itself. The stored value below also serves
    // modules added later.
    for (BasicLoggerOutput* m : m_modules)
        m->enableErr(on);
    m_errOn = on;
}

void BasicLogger::enableLogWar(bool on)
{
    for (BasicLoggerOutput* m : m_modules)
        m->enableWar(on);
    m_warOn = on;
}

void BasicLogger::enableLogMsg(bool on)
{
    for (BasicLoggerOutput* m : m_modules)
        m->enableMsg(on);
    m_msgOn = on;
}

void BasicLogger::enableLogDbg(bool on)
{
    for (BasicLoggerOutput* m : m_modules)
        m->enableDbg(on);
    m_dbgOn = on;
}

void BasicLogger::enableAll(bool on)
{
    enableLogErr(on);
    enableLogWar(on);
    enableLogMsg(on);
    enableLogDbg(on);
}

void BasicLogger::addOutputModule(BasicLoggerOutput* module)
{
    if (!module)
        return;
    // Keeps the list from changing while printLine walks it. The module takes over the logger's
    // current switches, whatever its own were. It must outlive its registration, as only the
    // pointer is kept.
    boost::mutex::scoped_lock lock(m_printMutex);
    module->enableErr(m_errOn);
    module->enableWar(m_warOn);
    module->enableMsg(m_msgOn);
    module->enableDbg(m_dbgOn);
    m_modules.push_back(module);
}

void BasicLogger::clearOutputModuleList()
{
    boost::mutex::scoped_lock lock(m_printMutex);
    // Forgets the modules without deleting them.
    m_modules.clear();
}

bool BasicLogger::levelOn(msgType level) const
{
    switch (level)
    {
        case Err:
            return m_errOn;
        case War:
            return m_warOn;
        case Msg:
            return m_msgOn;
        case Dbg:
            return m_dbgOn;
    }
    // Reached only with a value outside the four levels, which counts as switched off.
    return false;
}

void BasicLogger::printLine(msgType level, const char* format, va_list args)
{
    // Held until the last module has printed, so lines of different threads do not mix. An output
    // module that logs through the same logger from its print would deadlock.
    boost::mutex::scoped_lock lock(m_printMutex);
    // The text is cut to line length - 1 characters; the buffer only grows as far as the
    // text needs, so a huge KIVO_LOGGER_LINELEN costs nothing for short lines.
    va_list probe;
    // A va_list can be walked only once: the measuring pass uses up the copy and leaves args for
    // the real one.
    va_copy(probe, args);
    int needed = format ? std::vsnprintf(nullptr, 0, format, probe) : 0;
    va_end(probe);
    // A negative result means the text could not be formatted; the buffer then shrinks to one byte
    // and the line has an empty text.
    if (needed < 0)
        needed = 0;
    // With a line length of 512, a text of 20 characters takes 21 bytes, and one of 600 is limited
    // to 512 bytes, of which 511 are text.
    size_t bufSize = static_cast<size_t>(needed) + 1;
    if (bufSize > static_cast<size_t>(m_lineLen))
        bufSize = static_cast<size_t>(m_lineLen);
    // The zero fill makes a null format an empty text; the modules still print time and tag for
    // it.
    std::vector<char> buf(bufSize, '\0');
    if (format)
        std::vsnprintf(buf.data(), bufSize, format, args);
    for (BasicLoggerOutput* m : m_modules)
        m->printMessage(level, buf.data());
}

void BasicLogger::logLocked(msgType level, const char* format, va_list args)
{
    // The lock order is m_loggerMutex, then m_printMutex in printLine. Taking them the other way
    // round elsewhere could deadlock.
    boost::mutex::scoped_lock lock(m_loggerMutex);
    if (!levelOn(level))
        return;
    printLine(level, format, args);
}

void BasicLogger::logErr(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocked(Err, format, args);
    va_end(args);
}

void BasicLogger::logWar(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocked(War, format, args);
    va_end(args);
}

void BasicLogger::logMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocked(Msg, format, args);
    va_end(args);
}

void BasicLogger::logDbg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLocked(Dbg, format, args);
    va_end(args);
}

// Works without m_loggerMutex, so it can be called while that mutex is held, where logErr would
// deadlock. The call uses up args; va_end remains with the caller.
void BasicLogger::logErrL(const char* format, va_list args)
{
    if (m_errOn)
        printLine(Err, format, args);
}

void BasicLogger::logWarL(const char* format, va_list args)
{
    if (m_warOn)
        printLine(War, format, args);
}

void BasicLogger::logMsgL(const char* format, va_list args)
{
    if (m_msgOn)
        printLine(Msg, format, args);
}

void BasicLogger::logDbgL(const char* format, va_list args)
{
    if (m_dbgOn)
        printLine(Dbg, format, args);
}

// ---------------------------------------------------------- BasicLoggerOutput

BasicLoggerOutput::BasicLoggerOutput(const char* id)
    : m_errOn(true), m_warOn(true), m_msgOn(true), m_dbgOn(true), m_id(id ? id : "")
{
}

BasicLoggerOutput::~BasicLoggerOutput() {}

// Hook that runs before any piece of a line is printed; BasicLoggerFile uses it to rotate.
void BasicLoggerOutput::startPrintMessage(const char*) {}

void BasicLoggerOutput::enableAll(bool on)
{
    m_errOn = m_warOn = m_msgOn = m_dbgOn = on;
}

void BasicLoggerOutput::writeTimeInfo()
{
    long now = static_cast<long>(std::time(nullptr));
    print(getKivoTimeStamp(now).c_str());
}

void BasicLoggerOutput::printMessage(BasicLogger::msgType level, const char* text)
{
    // Stays null when this module has the level switched off or the level is unknown, and nothing
    // is printed then.
    const char* tag = nullptr;
    switch (level)
    {
        case BasicLogger::Err:
            tag = m_errOn ? " ERR: " : nullptr;
            break;
        case BasicLogger::War:
            tag = m_warOn ? " WAR: " : nullptr;
            break;
        case BasicLogger::Msg:
            tag = m_msgOn ? " MSG: " : nullptr;
            break;
        case BasicLogger::Dbg:
            tag = m_dbgOn ? " DBG: " : nullptr;
            break;
    }
    if (!tag)
        return;
    if (!text)
        text = "";
    // Must come before the time stamp: rotating between two pieces would split a line across two
    // files.
    startPrintMessage(text);
    writeTimeInfo();
    print(tag);
    print(text);
    print("\n");
}

// --------------------------------------------------------- BasicLoggerConsole

BasicLoggerConsole::BasicLoggerConsole() : BasicLoggerOutput("console") {}

void BasicLoggerConsole::print(const char* text)
{
    if (!text)
        return;
    std::fputs(text, stdout);
    // A line arrives in several pieces, so flushing waits for one with a newline, normally the
    // last.
    if (std::strchr(text, '\n'))
        std::fflush(stdout);
}

// ------------------------------------------------------------ BasicLoggerFile

BasicLoggerFile::BasicLoggerFile(const char* path, bool cycling, int maxFiles, int maxBytes)
    : BasicLoggerOutput(path), m_path(path ? path : ""), m_cycling(cycling), m_maxFiles(maxFiles), m_maxBytes(maxBytes),
      m_curSize(0)
{
    // Turns "~/logs/a.log" into the home directory followed by "/logs/a.log". The id given to the
    // base class keeps the path as passed.
    if (!m_path.empty() && m_path[0] == '~')
        m_path = as_get_home_directory() + m_path.substr(1);

    {
        // The size counter starts at the length of an existing file, so the limit also holds
        // across restarts. A file that is missing or cannot be read starts at 0.
        std::ifstream in(m_path.c_str(), std::ios::in | std::ios::binary);
        if (in)
        {
            in.seekg(0, std::ios::end);
            std::streamoff end = in.tellg();
            m_curSize = end > 0 ? static_cast<int>(end) : 0;
        }
    }

    // Opened for appending, so earlier lines stay. If that fails, m_stream remains null and print
    // drops its text silently.
    std::unique_ptr<std::ofstream> out(new std::ofstream(m_path.c_str(), std::ios::out | std::ios::app));
    if (out->is_open())
        m_stream = std::move(out);
}

BasicLoggerFile::~BasicLoggerFile()
{
    if (m_stream)
        m_stream->close();
}

void BasicLoggerFile::print(const char* text)
{
    if (!m_stream || !text)
        return;
    size_t len = std::strlen(text);
    m_stream->write(text, static_cast<std::streamsize>(len));
    m_stream->flush();
    // Counts each piece, so time stamps, tags and newlines are included in the size.
    m_curSize += static_cast<int>(len);
}

void BasicLoggerFile::setFileCycling(bool cycling, int maxFiles, int maxBytes)
{
    // Nothing rotates here; the new limits are first applied at the next message.
    m_cycling = cycling;
    m_maxFiles = maxFiles;
    m_maxBytes = maxBytes;
}

void BasicLoggerFile::startPrintMessage(const char* text)
{
    // A module without a stream does not rotate: a failed reopen must not shift the
    // numbered files again at every further line.
    if (!m_cycling || !m_stream)
        return;
    // The sum is formed in long long so that it cannot overflow int. With a limit of 1,000 and 990
    // bytes written, a text of 10 still fits and one of 11 rotates first.
    long long len = text ? static_cast<long long>(std::strlen(text)) : 0;
    if (static_cast<long long>(m_curSize) + len <= static_cast<long long>(m_maxBytes))
        return;
    rotate();
}

std::string BasicLoggerFile::numberedName(const std::string& dir, const std::string& stem, const std::string& ext,
                                          int index) const
{
    // Index 1 of "/var/log/app.log" becomes "/var/log/app001.log".
    char num[32];
    std::snprintf(num, sizeof(num), "%03d", index);
    return dir + "/" + stem + num + ext;
}

// Moves the current file to number 001, after shifting the older ones up, and starts a new one.
// Needs an open stream, which startPrintMessage has checked. With m_maxFiles of 3, 003 is deleted,
// 002 becomes 003, 001 becomes 002 and the current file becomes 001.
void BasicLoggerFile::rotate()
{
    m_stream->close();
    m_stream.reset();

    size_t slash = m_path.rfind('/');
    if (slash == std::string::npos)
    {
        // A bare "app.log" becomes "./app.log", whose slash is at index 1, so the split below
        // gives "." and "app.log".
        m_path = "./" + m_path;
        slash = 1;
    }
    std::string dir = m_path.substr(0, slash);
    std::string file = m_path.substr(slash + 1);
    // Searched in the file name only, so a dot in a directory name is not taken for an extension.
    size_t dot = file.rfind('.');
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);

    // Runs from the highest number down, so that each target name is free before a file moves to
    // it. Numbers that do not exist yet make the calls fail without effect.
    for (int i = m_maxFiles; i >= 1; --i)
    {
        std::string name = numberedName(dir, stem, ext, i);
        if (i == m_maxFiles)
            std::remove(name.c_str());
        else
            std::rename(name.c_str(), numberedName(dir, stem, ext, i + 1).c_str());
    }
    std::rename(m_path.c_str(), numberedName(dir, stem, ext, 1).c_str());

    // Opened after the rename, so the path names a new file. If opening fails, the module stays
    // without a stream and prints nothing more.
    std::unique_ptr<std::ofstream> out(new std::ofstream(m_path.c_str(), std::ios::out | std::ios::app));
    if (out->is_open())
    {
        m_stream = std::move(out);
        m_curSize = 0;
    }
}
