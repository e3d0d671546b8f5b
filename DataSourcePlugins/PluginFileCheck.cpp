/*
 * Decides which files may become plug-ins and walks a directory to hand them to a loader.
 * forEachPluginFile checks the directory first, then each entry by name and by owner and mode, and
 * calls the loader's callback for those that pass. Both stat-based checks share checkOwnerAndMode,
 * and refusals travel as ErrorValue texts to the log and the refusal callback.
 * defaultPluginDirectory takes the directory from the environment or derives it from the program's
 * location.
 */
#include "DataSourcePlugins/PluginFileCheck.h"

#include "foundation/ErrorObject.h"

#include <boost/filesystem.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
ErrorValue checkOwnerAndMode(const struct stat& st, const std::string& path, const char* what)
{
    // The effective user counts, so a set-user-ID program accepts files of the user it acts as.
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return ErrorValue("%s '%s' is owned by another user (uid %u)", what, path.c_str(),
                          static_cast<unsigned>(st.st_uid));
    // The two bits together are 022 octal: mode 0755 passes, while 0775 is refused for its group
    // write bit.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return ErrorValue("%s '%s' is writable by group or others (mode %03o)", what, path.c_str(),
                          static_cast<unsigned>(st.st_mode & 0777));
    return ErrorValue();
}
} // namespace

namespace PluginFileCheck
{
bool isPluginFileName(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The size test keeps a file named just ".so" from counting as a plug-in.
    return name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0;
}

ErrorValue checkDirectory(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return ErrorValue("plugin directory '%s': %s", path.c_str(), strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return ErrorValue("plugin directory '%s' is not a directory", path.c_str());
    return checkOwnerAndMode(st, path, "plugin directory");
}

ErrorValue checkFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return ErrorValue("plugin file '%s': %s", path.c_str(), strerror(errno));
    if (!S_ISREG(st.st_mode))
        return ErrorValue("plugin file '%s' is not a regular file", path.c_str());
    return checkOwnerAndMode(st, path, "plugin file");
}

std::string defaultPluginDirectory()
{
    const char* env = getenv("HALVARON_NODE_PLUGINS");
    if (env && *env)
        return env;
    // readlink writes no terminating NUL, so the string below is built from the returned length.
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return std::string();
    std::string exe(buf.data(), static_cast<size_t>(n));
    std::string::size_type slash = exe.rfind('/');
    // A program at /opt/app/run gives /opt/app/plugins.
    return (slash == std::string::npos ? std::string() : exe.substr(0, slash)) + "/plugins";
}

ErrorValue forEachPluginFile(const ErrorObject& log, const std::string& directory,
                             const std::function<void(const ErrorValue& refusal)>& refused,
                             const std::function<void(const std::string& path)>& load)
{
    namespace fs = boost::filesystem;
    fs::path dir = fs::absolute(directory);
    try
    {
        if (!fs::exists(dir))
            return ErrorValue("loadPlugins: Not found: %s", dir.string().c_str());
        if (!fs::is_directory(dir))
            return ErrorValue("loadPlugins: '%s' exists but is not a directory.", dir.string().c_str());
        ErrorValue unsafe = checkDirectory(dir.string());
        if (unsafe.isError())
        {
            log.logWarning("loadPlugins: refusing %s", unsafe.getMsg().c_str());
            refused(unsafe);
            return unsafe.propagate("loadPlugins:");
        }
        // The walk does not descend into subdirectories, and its order is unspecified, so a loader
        // where the first claim wins must not count on file order.
        for (fs::directory_iterator it(dir), end; it != end; ++it)
        {
            if (fs::is_directory(it->status()))
                continue;
            std::string path = fs::absolute(it->path()).string();
            // Only files named "*.so" are plug-in candidates; others are passed over silently.
            if (!isPluginFileName(path))
                continue;
            ErrorValue refusal = checkFile(path);
            if (refusal.isError())
            {
                log.logWarning("loadPlugins: refusing %s", refusal.getMsg().c_str());
                refused(refusal);
                continue;
            }
            load(path);
        }
    }
    catch (const fs::filesystem_error& e)
    {
        // File system errors from the tests above or from advancing the iterator end the walk
        // here; files already passed to load stay loaded.
        return ErrorValue("loadPlugins: %s", e.what());
    }
    return ErrorValue();
}
} // namespace PluginFileCheck
