#include "foundation/FileSystem/DirUtils.h"

#include "foundation/KivoLog.h"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <strings.h>

namespace fs = boost::filesystem;

namespace Kivo
{
namespace
{
std::string libraryErrorText(const fs::filesystem_error& e)
{
    char buf[2048];
    snprintf(buf, sizeof(buf), "boost:%s (errno = %s).", e.what(), strerror(errno));
    return buf;
}

bool endsWithNoCase(const std::string& text, char const* ending)
{
    size_t n = strlen(ending);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}
} // namespace

unsigned int getFileSize(const fs::path& path)
{
    boost::system::error_code ec;
    boost::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        throw ErrorValue("File not found.");
    if (size > static_cast<boost::uintmax_t>(INT_MAX))
        throw ErrorValue("File size exceeds maxval of int.");
    return static_cast<unsigned int>(size);
}

unsigned int getFileSize(char const* path)
{
    // No name names no file.
    if (!path)
        throw ErrorValue("File not found.");
    return getFileSize(fs::system_complete(fs::path(path)));
}

unsigned int getFileSize(const std::string& path)
{
    return getFileSize(path.c_str());
}

bool exists(const fs::path& path)
{
    try
    {
        boost::system::error_code ec;
        fs::file_status st = fs::status(path, ec);
        if (ec && st.type() == fs::status_error)
            return false;
        return fs::exists(st);
    }
    catch (...)
    {
        return false;
    }
}

bool exists(char const* path, bool)
{
    if (!path)
        return false;
    return Kivo::exists(fs::system_complete(fs::path(path)));
}

bool exists(const std::string& path, bool flag)
{
    return Kivo::exists(path.c_str(), flag);
}

ErrorValue makeDir(const fs::path& path, int)
{
    ErrorValue ev;
    if (path.empty())
        return ev;
    try
    {
        if (!fs::exists(fs::status(path)))
        {
            if (!fs::create_directories(path))
                throw ErrorValue("create_directories(%s) failed.", path.string().c_str());
        }
    }
    catch (const fs::filesystem_error& e)
    {
        ev = ErrorValue("%s (%s).", e.what(), e.code().message().c_str());
    }
    catch (const ErrorValue& e)
    {
        ev = ErrorValue("%s.", e.getMsg().c_str());
    }
    return ev.propagate("makeDir(): Failed to create directory '%s'.", path.string().c_str());
}

ErrorValue makeDir(char const* path, int permissions)
{
    if (!path)
        return ErrorValue();
    return makeDir(fs::system_complete(fs::path(path)), permissions);
}

ErrorValue makeDir(const std::string& path, int permissions)
{
    if (path.empty())
        return ErrorValue();
    return makeDir(path.c_str(), permissions);
}

ErrorValue remove_directories(const fs::path& path)
{
    try
    {
        boost::uintmax_t n = fs::remove_all(path);
        Kivo::logMsg("remove_directories(%s) removed %d dirs and files.", path.string().c_str(), static_cast<int>(n));
    }
    catch (const fs::filesystem_error& e)
    {
        std::string text = libraryErrorText(e);
        Kivo::logErr("%s", text.c_str());
        return ErrorValue("%s", text.c_str());
    }
    return ErrorValue();
}

namespace
{
// stillExists decides after a clean removal whether the path is gone.
template <typename StillExists>
ErrorValue removeDirImpl(const fs::path& abs, StillExists stillExists)
{
    ErrorValue ev;
    try
    {
        ev = remove_directories(abs);
        if (ev.isError())
            Kivo::logErr("removeDir(%s) failed.", abs.string().c_str());
        else
        {
            Kivo::logMsg("removeDir(%s) succeeded.", abs.string().c_str());
            if (stillExists(abs))
                ev = ErrorValue("remove_directories(%s) returned no error but directory still exist.",
                                abs.string().c_str());
        }
    }
    catch (const fs::filesystem_error& e)
    {
        std::string text = libraryErrorText(e);
        Kivo::logErr("%s", text.c_str());
        ev = ErrorValue("%s", text.c_str());
    }
    return ev.propagate("Failed to remove directory '%s'.", abs.string().c_str());
}
} // namespace

ErrorValue removeDir(char const* path)
{
    if (!path)
        return ErrorValue();
    return removeDirImpl(fs::system_complete(fs::path(path)),
                         [](const fs::path& p) { return Kivo::exists(p.string().c_str(), true); });
}

ErrorValue removeDir(const fs::path& path)
{
    return removeDirImpl(fs::system_complete(path),
                         [](const fs::path& p)
                         {
                             try
                             {
                                 boost::system::error_code ec;
                                 fs::file_status st = fs::status(p, ec);
                                 if (st.type() == fs::status_error)
                                     return false;
                                 return fs::exists(st);
                             }
                             catch (...)
                             {
                                 return false;
                             }
                         });
}

ErrorValue removeDir(const std::string& path)
{
    return removeDir(path.c_str());
}

ErrorValue getFileList(const fs::path& start, std::vector<std::string>& list, bool recursive, char const* ending)
{
    ErrorValue ev;
    auto append = [&](const std::string& p)
    {
        if (!ending || endsWithNoCase(p, ending))
            list.push_back(p);
    };

    boost::system::error_code ec;
    fs::file_status st = fs::status(start, ec);
    if (fs::is_directory(st))
    {
        for (fs::directory_iterator it(start), end; it != end; ++it)
        {
            try
            {
                fs::file_status est = fs::status(it->path());
                if (fs::is_directory(est))
                {
                    if (recursive)
                        getFileList(it->path(), list, true, ending);
                }
                else if (fs::is_regular_file(est))
                    append(start.string() + "/" + it->path().filename().string());
            }
            catch (const std::exception& e)
            {
                ev = ErrorValue("%s", e.what());
            }
        }
    }
    else if (fs::is_regular_file(st))
        append(start.string());
    return ev;
}

bool find_file(const fs::path& dir, const std::string& name, fs::path& found, bool flag)
{
    try
    {
        if (!fs::exists(dir))
            return false;
        if (name.empty() || name == ".")
            return true;
        for (fs::directory_iterator it(dir), end; it != end; ++it)
        {
            if (!flag && fs::is_directory(it->status()))
            {
                if (find_file(it->path(), name, found, true))
                    return true;
            }
            else if (it->path().filename().string() == name)
            {
                found = it->path();
                return true;
            }
        }
    }
    catch (const fs::filesystem_error& e)
    {
        Kivo::logErr("%s", libraryErrorText(e).c_str());
    }
    return false;
}
} // namespace Kivo
