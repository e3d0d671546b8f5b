/*
 * Shared helpers for the file system tests: a scratch directory, repeatable test bytes, a capture
 * of the process log and memory aligned for uncached transfers. The directory and the log capture
 * tie setup and cleanup to an object's life, so a test declares them as local variables and needs
 * no cleanup of its own.
 */
#ifndef TESTS_FOUNDATION_FILESYSTEM_FSTESTSUPPORT_H
#define TESTS_FOUNDATION_FILESYSTEM_FSTESTSUPPORT_H

#include "foundation/BasicLogger.h"
#include "foundation/LoggerSingleton.h"
#include "tests/support/TestFiles.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/vfs.h>
#include <vector>

namespace fstest
{
// A fresh directory on a disk file system (uncached transfers need one; tmpfs
// may refuse them), removed again at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // Tried in order; a base on tmpfs, which /tmp often is, gets skipped.
        const char* bases[] = {"/var/tmp", ".", "/tmp"};
        for (const char* base : bases)
        {
            struct statfs st;
            if (statfs(base, &st) != 0 || st.f_type == 0x01021994 /* tmpfs */)
                continue;
            std::string templ = std::string(base) + "/tintwerk-fs-XXXXXX";
            std::vector<char> buf(templ.begin(), templ.end());
            buf.push_back('\0');
            if (mkdtemp(buf.data()))
            {
                // An absolute path without links, even for the base ".", so tests can compare it
                // as text with getCurrentDir().
                m_path = boost::filesystem::canonical(buf.data()).string();
                return;
            }
        }
        throw std::runtime_error("no temporary directory on a disk file system");
    }
    ~TempDir()
    {
        // The error_code form reports failure without throwing, which a destructor must not do.
        boost::system::error_code ec;
        boost::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

using testsupport::readFile;
using testsupport::writeFile;

// The same n and seed give the same bytes. The product wraps at 32 bits and bits 16 to 23 become
// the byte: seed 1 gives 0x41C67EA6 and so 0xC6.
inline std::string pattern(size_t n, unsigned seed = 1)
{
    std::string s(n, '\0');
    unsigned v = seed;
    for (size_t i = 0; i < n; ++i)
    {
        v = v * 1103515245u + 12345u;
        s[i] = static_cast<char>(v >> 16);
    }
    return s;
}

// Collects the lines the process logger writes while it lives.
class LogCapture : public BasicLoggerOutput
{
public:
    LogCapture() : BasicLoggerOutput("capture")
    {
        BasicLogger* logger = LoggerSingleton::Instance();
        logger->enableLogDbg(true);
        logger->enableLogMsg(true);
        logger->enableLogErr(true);
        logger->addOutputModule(this);
    }
    // Clears the logger's whole module list, so only one capture should live at a time.
    ~LogCapture() override { LoggerSingleton::Instance()->clearOutputModuleList(); }

    void print(const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_text += text;
    }
    bool contains(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text.find(part) != std::string::npos;
    }
    std::string text()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text;
    }

private:
    std::mutex m_mutex;
    std::string m_text;
};

// Memory with a 512-aligned start and room behind it to look for stray writes.
class AlignedBuffer
{
public:
    explicit AlignedBuffer(size_t n) : m_raw(n + 4096, '\0')
    {
        uintptr_t p = reinterpret_cast<uintptr_t>(m_raw.data());
        // Rounds up to the next multiple of 512: 1000 becomes 1511 / 512 * 512 = 1024. That uses
        // up at most 511 of the 4096 extra bytes.
        m_start = reinterpret_cast<char*>((p + 511) / 512 * 512);
    }
    char* data() { return m_start; }

private:
    std::vector<char> m_raw;
    char* m_start;
};
} // namespace fstest

#endif
