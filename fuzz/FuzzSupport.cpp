/*
 * Gives fuzz targets a per-process folder for inputs that must exist as files, and silences the
 * console. The folder is made on first request and its path kept in g_dir. Later writes reuse it,
 * so a repeated name overwrites the earlier input.
 */
#include "fuzz/FuzzSupport.h"

#include "foundation/LoggerSingleton.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace fuzz
{
namespace
{
std::string g_dir;

void removeScratch()
{
    // With ec, a failed removal does not throw filesystem_error during exit.
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
} // namespace

const std::string& scratchDir()
{
    if (g_dir.empty())
    {
        const char* base = std::getenv("TMPDIR");
        std::string root = base && *base ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        std::string templ = root + "/tintwerk-fuzz-XXXXXX";
        if (!::mkdtemp(&templ[0]))
            throw std::runtime_error("cannot make a scratch folder from " + templ);
        g_dir = templ;
        std::atexit(removeScratch);
    }
    return g_dir;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // Empty input needs no fwrite; fopen has already created or truncated the file.
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
    {
        std::fclose(f);
        throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
    return path;
}

void quietLogs()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    LoggerSingleton::Instance();
    LoggerSingleton::enableConsole(false);
}
} // namespace fuzz
