#ifndef TESTS_OSTRAIP_IMGOPS_IMGOPSTESTUTIL_H
#define TESTS_OSTRAIP_IMGOPS_IMGOPSTESTUTIL_H

#include <mutex>
#include <string>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace io
{
// Collects every log line text while alive.
class LogSink : public BasicLoggerOutput
{
public:
    LogSink() : BasicLoggerOutput("imgops-test")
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

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

template <class T>
Ravell::matrix<T> makeMatrix(SInt rows, SInt cols)
{
    return Ravell::matrix<T>(rows, cols, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
}

// Fills the whole full frame (view and outside it) with v.
template <class T>
void fillFrame(Ravell::matrix<T>& m, T v)
{
    for (SInt y = 0; y < m.getFullDY(); ++y)
    {
        T* row = reinterpret_cast<T*>(reinterpret_cast<char*>(m.m_full_memstart) + y * m.m_aoi_memlinelen);
        for (SInt x = 0; x < m.getFullDX(); ++x)
            row[x] = v;
    }
}

template <class T, class F>
void fillView(Ravell::matrix<T>& m, F f)
{
    for (SInt y = 0; y < m.DY(); ++y)
        for (SInt x = 0; x < m.DX(); ++x)
            m[y][x] = static_cast<T>(f(y, x));
}
} // namespace io

#endif
