#include "foundation/FileSystem/FileSystemText.h"

#include "foundation/kivoutil.h"

#include <cstring>
#include <strings.h>

namespace FileSystemText
{
int replaceBackslashes(std::string& path)
{
    return ::replaceBackslashes(path);
}

bool isAbsolutePath(const std::string& path)
{
    return Kivo::isAbsolutePath(path);
}

std::string splitOffFileName(std::string& path)
{
    return ::splitOffFileName(path);
}

bool hasFtpScheme(const std::string& text)
{
    return text.size() >= 6 && strncasecmp(text.c_str(), "ftp://", 6) == 0;
}

const char* lastSystemError()
{
    return getLastSystemError();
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
