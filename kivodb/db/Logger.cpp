/*
 * Passes a message to the connected sinks, and to standard output once enabled, if its kind's bit
 * is set in the mask; the initial 31 sets the bits of all five kinds.
 */
#include "kivodb/db/Logger.h"

#include <boost/signals2/signal.hpp>
#include <iostream>

namespace db
{

struct Logger::Signal
{
    boost::signals2::signal<void(int, std::string)> signal;
};

Logger::Logger() : mSignal(new Signal), mMask(31), mStdOut(false) {}

// Defaulted here because unique_ptr needs the complete Signal type to delete it.
Logger::~Logger() = default;

void Logger::setLogLevel(int mask)
{
    mMask = mask;
}

void Logger::enableStdOut()
{
    mStdOut = true;
}

void Logger::log(eLogType kind, std::string text)
{
    if ((mMask & kind) != kind)
        return;
    mSignal->signal(kind, text);
    if (mStdOut)
        std::cout << text << std::endl;
}

void Logger::connect(const boost::function2<void, int, std::string>& sink)
{
    mSignal->signal.connect(sink);
}

} // namespace db
