#pragma once

#include <boost/function.hpp>
#include <memory>
#include <string>

namespace db
{

// Hands the library's trace messages, filtered by kind, to the connected sinks.
class Logger
{
public:
    enum eLogType
    {
        eSql = 1,      // statements, connections, library version
        eSchema = 2,   // missing databases, tables and columns being created
        eInfo = 4,     // not written by the library
        eDuration = 8, // statement and import durations
        eRecords = 16  // XML export and import records
    };

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void setLogLevel(int mask);
    void enableStdOut();
    void log(eLogType kind, std::string text);
    void connect(const boost::function2<void, int, std::string>& sink);

private:
    struct Signal;
    std::unique_ptr<Signal> mSignal;
    int mMask;
    bool mStdOut;
};

} // namespace db
