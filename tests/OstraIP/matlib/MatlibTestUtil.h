#ifndef TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H
#define TESTS_OSTRAIP_MATLIB_MATLIBTESTUTIL_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace mt
{
// Collects every log line text while alive.
class LogSink : public BasicLoggerOutput
{
public:
    LogSink() : BasicLoggerOutput("matlib-test")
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
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

template <class T>
Ravell::matrix<T> make(long rows, long cols, T fill = T())
{
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<T> m(rows, cols, Ravell::Alignment(), alloc);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = fill;
    return m;
}

// A scratch directory removed with its files at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        char tmpl[] = "/tmp/matlib-test-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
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
} // namespace mt

#endif
