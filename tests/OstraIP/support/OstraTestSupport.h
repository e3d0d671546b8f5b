#ifndef TESTS_OSTRAIP_SUPPORT_OSTRATESTSUPPORT_H
#define TESTS_OSTRAIP_SUPPORT_OSTRATESTSUPPORT_H

// Helpers the OstraIP test programs share: a log line collector, the text of a thrown error,
// a scratch directory and whole-file reads and writes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "foundation/ErrorValue.h"
#include "foundation/LoggerSingleton.h"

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

// Message of the ErrorValue thrown by f, or "<no error>" when nothing is thrown.
inline std::string messageOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const ErrorValue& ev)
    {
        return ev.getMsg();
    }
    return "<no error>";
}

inline bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A scratch directory removed with its files at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        char tmpl[] = "/tmp/ostra-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        m_path = made ? made : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
} // namespace ostratest

#endif
