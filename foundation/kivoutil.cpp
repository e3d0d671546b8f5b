#include "foundation/kivoutil.h"

#include "foundation/StringAsList.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string getKivoTimeStamp(const long& t)
{
    time_t tt = static_cast<time_t>(t);
    struct tm lt;
    if (!localtime_r(&tt, &lt))
        return std::string();
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%04d.%02d.%02d %02d:%02d:%02d", lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday,
                  lt.tm_hour, lt.tm_min, lt.tm_sec);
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

// ------------------------------------------------------------ system utilities

namespace
{
// Seconds of the start-up time; a function-local static so that code running in other
// units' static initialisers already sees it, and forced below before main runs.
long startUpSeconds()
{
    static const long seconds = []()
    {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<long>(ts.tv_sec);
    }();
    return seconds;
}
const long sStartUpSeconds = startUpSeconds();
} // namespace

char const* getLastSystemError()
{
    return std::strerror(errno);
}

int floor_log2(int a)
{
    if (a <= 0)
        return 0;
    return std::ilogb(static_cast<float>(a));
}

namespace Kivo
{
long GetSysTimeInMS()
{
    // As the start-up milliseconds are not subtracted, readings lie up to 999 ms above the
    // true elapsed time; callers only use differences.
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (static_cast<long>(ts.tv_sec) - startUpSeconds()) * 1000 + static_cast<long>(ts.tv_nsec / 1000000);
}

void sleepMs(int ms)
{
    if (ms <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR)
    {
    }
}

void sleep(int seconds)
{
    if (seconds <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = seconds;
    ts.tv_nsec = 0;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR)
    {
    }
}

bool fbytesleft(FILE* file)
{
    if (!file)
        throw ErrorValue("fbytesfleft() file = NULL.");
    long pos = std::ftell(file);
    if (pos < 0)
        throw ErrorValue("fbytesfleft(): failed to get file position.");
    bool left = true;
    if (std::fgetc(file) == EOF)
    {
        if (!std::feof(file))
            throw ErrorValue("fbytesfleft(): read error, but not EOF.");
        left = false;
    }
    if (std::fseek(file, pos, SEEK_SET) != 0)
        throw ErrorValue("fbytesfleft(): failed to reposition file pointer.");
    if (std::ftell(file) != pos)
        throw ErrorValue("fbytesfleft():  position error after repositioning file pointer.");
    return left;
}

ErrorValue getFileSize(FILE* file, long long* size)
{
    if (!size)
        return ErrorValue();
    if (!file)
    {
        *size = 0;
        return ErrorValue();
    }
    struct stat st;
    if (fstat(fileno(file), &st) != 0)
        return ErrorValue("failed to get file size. errno is %d", errno);
    *size = static_cast<long long>(st.st_size);
    return ErrorValue();
}

std::string cyg2dos(std::string path)
{
    return path;
}
} // namespace Kivo

// ------------------------------------------------------------------ path names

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

std::string getFileName(std::string path)
{
    replaceBackslashes(path);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    return path.substr(slash + 1);
}

std::string getFileName(char const* path)
{
    if (!path)
        return std::string();
    return getFileName(std::string(path));
}

namespace
{
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

std::string getFileExtension(std::string path)
{
    replaceBackslashes(path);
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && dot < slash)
        return std::string();
    return lower(path.substr(dot + 1));
}

std::string stripPath(std::string path)
{
    if (path.empty())
        return std::string();
    replaceBackslashes(path);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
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
    if (slash == 0)
    {
        // A file directly in the root directory keeps "/" as its directory.
        path = "/";
        return name;
    }
    path.erase(slash);
    if (path[0] != '/' && path[0] != '.')
        path = "./" + path;
    return name;
}

std::string splitOffFileExtension(std::string& path)
{
    if (path.size() <= 1)
        return std::string();
    replaceBackslashes(path);
    std::string ext = getFileExtension(path);
    if (!ext.empty())
        path.erase(path.size() - ext.size() - 1);
    return ext;
}

std::string replaceFileExtension(std::string path, char const* oldExtensions, char const* newExtension)
{
    replaceBackslashes(path);
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);

    Kivo::StringAsList list(oldExtensions ? oldExtensions : "", ',');
    std::string newExt = newExtension ? newExtension : "";
    auto appendNew = [&newExt](std::string s)
    {
        if (!newExt.empty() && newExt[0] != '.')
            s += ".";
        return s + newExt;
    };

    if (list.empty())
        return appendNew(hasExt ? path.substr(0, dot) : path);
    if (!hasExt)
        return appendNew(path);
    std::string ext = lower(path.substr(dot));
    for (int i = 0; i < list.size(); ++i)
    {
        std::string item = lower(list.getItem(i));
        if (item.empty() || item[0] != '.')
            item = "." + item;
        if (item == ext)
            return appendNew(path.substr(0, dot));
    }
    return path;
}

std::string as_cat_directory(std::string dir, std::string part)
{
    replaceBackslashes(dir);
    replaceBackslashes(part);
    if ((dir.empty() && part.empty()) || (dir == "/" && part.empty()))
        return dir;
    if ((dir.empty() || dir == "/") && part == "/")
        return "/";
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir.empty())
        return part;
    if (!part.empty() && part[0] == '/')
        part.erase(0, 1);
    if (part.empty())
        return dir;
    if (dir == "/")
        return "/" + part;
    return dir + "/" + part;
}

namespace Kivo
{
bool isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

bool isRelativePath(const std::string& path)
{
    return !isAbsolutePath(path);
}

namespace
{
inline bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void skipSpace(char const*& p)
{
    while (isSpace(*p))
        ++p;
}
} // namespace

int as_strnatcmp_intern(char const* a, char const* b, bool foldCase)
{
    skipSpace(a);
    skipSpace(b);
    for (;;)
    {
        if (*a == '\0' || isSpace(*a))
        {
            if (*b == '\0' || isSpace(*b))
            {
                skipSpace(a);
                skipSpace(b);
            }
            if (*a == '\0')
                return *b == '\0' ? 0 : -1;
        }
        if (*b == '\0')
            return 1;

        if (*a == '.' && *b == '.')
        {
            ++a;
            ++b;
            if (isDigit(*a) && isDigit(*b))
            {
                // Digits after a dot compare as decimal fractions, from the left.
                while (isDigit(*a) && isDigit(*b))
                {
                    if (*a != *b)
                        return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
                    ++a;
                    ++b;
                }
                if (isDigit(*a))
                    return 1;
                if (isDigit(*b))
                    return -1;
            }
            continue;
        }

        if (isDigit(*a) && isDigit(*b))
        {
            size_t la = 0, lb = 0;
            while (isDigit(a[la]))
                ++la;
            while (isDigit(b[lb]))
                ++lb;
            if (la != lb)
                return la < lb ? -1 : 1;
            for (size_t i = 0; i < la; ++i)
                if (a[i] != b[i])
                    return static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
            a += la;
            b += lb;
            continue;
        }

        int ca = static_cast<unsigned char>(*a);
        int cb = static_cast<unsigned char>(*b);
        if (foldCase)
        {
            ca = std::tolower(ca);
            cb = std::tolower(cb);
        }
        if (ca != cb)
            return ca - cb;
        ++a;
        ++b;
    }
}

int as_strnatcmp(char const* a, char const* b)
{
    return as_strnatcmp_intern(a, b, false);
}

int as_strnatcasecmp(char const* a, char const* b)
{
    return as_strnatcmp_intern(a, b, true);
}
} // namespace Kivo
