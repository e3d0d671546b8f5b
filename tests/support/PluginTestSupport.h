#ifndef TESTS_SUPPORT_PLUGINTESTSUPPORT_H
#define TESTS_SUPPORT_PLUGINTESTSUPPORT_H

// Log capture and plug-in file staging for the tests of the plug-in loaders.

#include "foundation/LoggerSingleton.h"
#include "tests/support/TestFiles.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport
{
// Keeps every process log line as "TAG: text" (TAG is ERR, WAR, MSG or DBG) while it lives.
class LogLines : public BasicLoggerOutput
{
public:
    LogLines() : BasicLoggerOutput("test-capture")
    {
        LoggerSingleton::Instance()->enableAll(true);
        LoggerSingleton::Instance()->clearOutputModuleList();
        LoggerSingleton::Instance()->addOutputModule(this);
    }
    ~LogLines() override { LoggerSingleton::Instance()->clearOutputModuleList(); }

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

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool has(const std::string& line) const
    {
        std::vector<std::string> l = lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    // Lines containing the text.
    int countContaining(const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : lines())
            if (l.find(text) != std::string::npos)
                ++n;
        return n;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    int m_piece = 0;
    std::string m_tag;
    std::vector<std::string> m_lines;
};

// Copies a built module into a directory under a new name, owner-only writable.
inline std::string stagePlugin(const std::string& builtFile, const std::string& dir, const std::string& name)
{
    std::string target = dir + "/" + name;
    std::filesystem::copy_file(builtFile, target, std::filesystem::copy_options::overwrite_existing);
    chmod(target.c_str(), 0755);
    return target;
}

// Whether the dynamic loader still holds the library.
inline bool libraryLoaded(const std::string& path)
{
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

// A scratch directory made safe for plug-ins (mkdtemp gives 0700; 0755 is the usual mode).
class PluginDir : public ScratchDir
{
public:
    explicit PluginDir(const std::string& prefix = "tintwerk-plugins") : ScratchDir(prefix)
    {
        chmod(path().c_str(), 0755);
    }
};
} // namespace testsupport

#endif
