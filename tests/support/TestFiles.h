#ifndef TESTS_SUPPORT_TESTFILES_H
#define TESTS_SUPPORT_TESTFILES_H

// Scratch directories and whole-file reads and writes for the test programs of every library.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport
{
// A fresh directory under /tmp, removed with everything in it when the object goes.
class ScratchDir
{
public:
    explicit ScratchDir(const std::string& prefix = "tintwerk-test")
    {
        std::string templ = "/tmp/" + prefix + "-XXXXXX";
        if (!mkdtemp(&templ[0]))
            throw std::runtime_error("cannot make a scratch directory from " + templ);
        m_path = templ;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The bytes of a file; "" when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content with these bytes.
inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// The bytes this process has read from files so far (its threads' too); 0 when the system does not
// say.
inline unsigned long long bytesReadByThisProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value)
    {
        if (key == "rchar:")
            return value;
    }
    return 0;
}
} // namespace testsupport

#endif
