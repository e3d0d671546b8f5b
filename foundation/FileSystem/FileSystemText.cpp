#include "foundation/FileSystem/FileSystemText.h"

#include <cerrno>
#include <cstring>
#include <strings.h>

namespace FileSystemText
{
int replaceBackslashes(std::string& path)
{
    int n = 0;
    for (char& c : path)
        if (c == '\\')
        {
            c = '/';
            ++n;
        }
    return n;
}

bool isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string splitOffFileName(std::string& path)
{
    if (path.size() <= 1)
        return std::string();
    replaceBackslashes(path);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        std::string name = path;
        path = ".";
        return name;
    }
    std::string name = path.substr(slash + 1);
    std::string dir = path.substr(0, slash);
    if (slash == 0)
        dir = "/";
    else if (dir[0] != '/' && dir[0] != '.')
        dir = "./" + dir;
    path = dir;
    return name;
}

bool hasFtpScheme(const std::string& text)
{
    return text.size() >= 6 && strncasecmp(text.c_str(), "ftp://", 6) == 0;
}

const char* lastSystemError()
{
    return strerror(errno);
}

std::string maskUrlCredentials(const std::string& url)
{
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    size_t begin = schemeEnd + 3;
    size_t slash = url.find('/', begin);
    size_t at = url.rfind('@', slash == std::string::npos ? std::string::npos : slash);
    if (at == std::string::npos || at < begin)
        return url;
    std::string user = url.substr(begin, at - begin);
    size_t colon = user.find(':');
    if (colon != std::string::npos)
        user.erase(colon);
    return url.substr(0, begin) + user + ":***" + url.substr(at);
}

bool hasLineBreakOrNul(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}
} // namespace FileSystemText
