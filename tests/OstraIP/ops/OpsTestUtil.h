#ifndef TESTS_OSTRAIP_OPS_OPSTESTUTIL_H
#define TESTS_OSTRAIP_OPS_OPSTESTUTIL_H

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace opstest
{
inline Kivo::Memory::StandardMemAllocator &alloc()
{
    static Kivo::Memory::StandardMemAllocator a;
    return a;
}

template <class T> Ravell::matrix<T> make(long rows, long cols)
{
    return Ravell::matrix<T>(rows, cols, Ravell::Alignment(), alloc());
}

// A view with rows x cols elements where one of them may be 0 (allocation gives 0 x 0 for those).
template <class T> Ravell::matrix<T> emptyView(long rows, long cols)
{
    Ravell::matrix<T> m = make<T>(rows > 0 ? rows : 1, cols > 0 ? cols : 1);
    m.m_aoi.dy = m.m_aoi_dy = rows;
    m.m_aoi.dx = m.m_aoi_dx = cols;
    return m;
}

template <class T> Ravell::matrix<T> filled(long rows, long cols, std::initializer_list<T> values)
{
    Ravell::matrix<T> m = make<T>(rows, cols);
    auto it = values.begin();
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = it != values.end() ? *it++ : T(0);
    return m;
}

template <class T> Ravell::matrix<T> constant(long rows, long cols, T v)
{
    Ravell::matrix<T> m = make<T>(rows, cols);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = v;
    return m;
}

template <class T> std::vector<T> elements(const Ravell::matrix<T> &m)
{
    std::vector<T> v;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            v.push_back(m[r][c]);
    return v;
}

// Collects the text of every log line while alive.
class LogSink : public BasicLoggerOutput
{
public:
    LogSink() : BasicLoggerOutput("ops-test")
    {
        enableAll(true);
        LoggerSingleton::Instance()->enableAll(true);
        LoggerSingleton::Instance()->addOutputModule(this);
    }
    ~LogSink() override { LoggerSingleton::Instance()->clearOutputModuleList(); }
    void print(const char *text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text += text;
    }
    bool contains(const std::string &s) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text.find(s) != std::string::npos;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

// Message of the ErrorValue thrown by f, or "" when nothing is thrown.
inline std::string thrown(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const ErrorValue &ev)
    {
        return ev.getMsg();
    }
    return "";
}
} // namespace opstest

#endif
