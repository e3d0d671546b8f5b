#ifndef TESTS_OSTRAIP_SUPPORT_OSTRATESTSUPPORT_H
#define TESTS_OSTRAIP_SUPPORT_OSTRATESTSUPPORT_H

// Helpers the OstraIP test programs share: a log line collector, the text of a thrown error,
// a scratch directory and whole-file reads and writes.

#include <functional>
#include <mutex>
#include <string>

#include "foundation/ErrorValue.h"
#include "foundation/LoggerSingleton.h"
#include "tests/support/TestAllocator.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ThrownBy.h"

namespace ostratest
{
// Collects every log line text while alive.
class LogSink : public BasicLoggerOutput
{
public:
    LogSink() : BasicLoggerOutput("ostra-test")
    {
        enableAll(true);
        LoggerSingleton::Instance()->enableAll(true);
        LoggerSingleton::Instance()->addOutputModule(this);
    }
    ~LogSink() override { LoggerSingleton::Instance()->clearOutputModuleList(); }
    void print(const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text += text;
    }
    std::string text() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text;
    }
    bool contains(const std::string& s) const { return text().find(s) != std::string::npos; }
    size_t count(const std::string& s) const
    {
        const std::string t = text();
        size_t n = 0;
        for (size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1))
            ++n;
        return n;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

// The allocator the test matrices and images take their memory from.
inline Kivo::Memory::StandardMemAllocator& gAlloc = testsupport::allocator;

// Message of the ErrorValue thrown by f, or "<no error>" when nothing is thrown.
inline std::string messageOf(const std::function<void()>& f)
{
    return testsupport::thrownBy(f, "<no error>");
}

inline bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

using TempDir = testsupport::ScratchDir;

constexpr auto slurp = &testsupport::readFile;
constexpr auto spit = &testsupport::writeFile;
} // namespace ostratest

#endif
