#pragma once

#include "tests/support/TintwerkTestPaths.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ErrorValue.h"
#include "foundation/LoggerSingleton.h"

// Keeps every line written to the process logger as "TAG: text" (TAG is ERR, WAR, MSG or DBG).
class LutLogCapture : public BasicLoggerOutput
{
public:
    // One capture per test process, registered on first use and kept to the end.
    static LutLogCapture& instance()
    {
        static LutLogCapture* capture = []
        {
            auto* c = new LutLogCapture();
            LoggerSingleton::Instance()->enableAll(true);
            LoggerSingleton::Instance()->addOutputModule(c);
            return c;
        }();
        return *capture;
    }

    void print(const char* text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // pieces per line: time stamp, " TAG: ", text, "\n"
        m_piece = (m_piece + 1) % 4;
        if (m_piece == 2)
            m_tag = text;
        else if (m_piece == 3)
        {
            std::string tag = m_tag;
            tag.erase(0, tag.find_first_not_of(' '));
            m_lines.push_back(tag + text);
        }
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }

    // Number of lines equal to the given "TAG: text".
    int count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : lines())
            n += l == line ? 1 : 0;
        return n;
    }

    int countTag(const std::string& tag) const
    {
        int n = 0;
        for (const std::string& l : lines())
            n += l.compare(0, tag.size(), tag) == 0 ? 1 : 0;
        return n;
    }

private:
    LutLogCapture() : BasicLoggerOutput("lut-test-capture") {}

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::string m_tag;
    int m_piece = 0;
};

// A fresh directory below the system's temporary directory, removed with its contents.
class LutTempDir
{
public:
    LutTempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "lut-test-XXXXXX").string();
        m_path = ::mkdtemp(&templ[0]) ? templ : std::string();
    }
    ~LutTempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The error's message, or "<no error>".
inline std::string message(const ErrorValue& err)
{
    return err.isError() ? err.getMsg() : std::string("<no error>");
}

inline void writeTextFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string testDataFile(const std::string& name)
{
    return std::string(TINTWERK_TEST_DATA) + "/lut/" + name;
}
