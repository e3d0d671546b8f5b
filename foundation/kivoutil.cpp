#include "foundation/kivoutil.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>
#include <vector>

std::string getKivoTimeStamp(const long& t)
{
    time_t tt = static_cast<time_t>(t);
    struct tm lt;
    if (!localtime_r(&tt, &lt))
        return std::string();
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%04d.%02d.%02d %02d:%02d:%02d", lt.tm_year + 1900, lt.tm_mon + 1,
                  lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
    return std::string(buf);
}

std::string getTimeStr(const char* format)
{
    if (!format)
        return std::string();
    time_t now = std::time(nullptr);
    struct tm lt;
    if (!localtime_r(&now, &lt))
        return std::string();
    std::vector<char> buf(10000, '\0');
    size_t n = std::strftime(buf.data(), buf.size(), format, &lt);
    return std::string(buf.data(), n);
}

std::string as_get_home_directory()
{
    if (const char* home = std::getenv("HOME"))
        return std::string(home);
    if (struct passwd* pw = getpwuid(geteuid()))
        if (pw->pw_dir)
            return std::string(pw->pw_dir);
    std::vector<char> cwd(4096, '\0');
    if (getcwd(cwd.data(), cwd.size()))
        return std::string(cwd.data());
    std::fputs("Warning: $HOME not found.\n", stderr);
    return ".";
}

std::string asGetUserName()
{
    if (const char* user = std::getenv("USER"))
        return std::string(user);
    if (const char* login = getlogin())
        return std::string(login);
    return "UnknownUser";
}

std::string asGetNightlyBuildBranch()
{
    if (const char* v = std::getenv("OSTRA_VERSION"))
        return std::string(v);
    return "UnknownBranch";
}
