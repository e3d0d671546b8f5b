/*
 * Holds the engine library's version numbers as constants and turns a version record into text.
 * The constants and the record are not linked: the constructor zeroes the numbers, and whoever
 * makes a record fills its public fields before asking for a text. Formatted texts go through one
 * helper that lets the C library size the buffer.
 */
#include "ImagePump/OstraVersion.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
// Formats without a length limit.
std::string asprintfString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string asprintfString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char* text = nullptr;
    int n = vasprintf(&text, format, args);
    va_end(args);
    // A negative count means that formatting or allocation failed. The caller then gets an empty
    // string and no other sign of it.
    if (n < 0 || !text)
        return std::string();
    std::string out(text, static_cast<size_t>(n));
    free(text);
    return out;
}
} // namespace

long GetOstraBuildType()
{
    return 2;
}

long GetOstraBuildNr()
{
    return 16;
}

long GetOstraVersionMajor()
{
    return 1;
}

long GetOstraVersionMinor()
{
    return 8;
}

long GetOstraVersionEdit()
{
    return 1;
}

// A fresh record reads as "0.0.0b0" of type "debug", with valid false.
OstraVersionInfo::OstraVersionInfo() : buildType(0), buildNr(0), major(0), minor(0), edit(0), valid(false) {}

OstraVersionInfo::~OstraVersionInfo() {}

std::string OstraVersionInfo::GetBuildTypeAsText() const
{
    switch (buildType)
    {
        case 0:
            return "debug";
        case 1:
            return "hotfix";
        case 2:
            return "beta";
        case 3:
            return "release";
        default:
            return asprintfString("build type %i", buildType);
    }
}

std::string OstraVersionInfo::GetStdVersionId() const
{
    // Numbers 1, 8 and 1 with build 16 give "1.8.1b16".
    return asprintfString("%lu.%lu.%lub%lu", major, minor, edit, buildNr);
}

std::string OstraVersionInfo::GetVersionString(bool extended) const
{
    if (extended)
        return asprintfString(
            "This is %s, version %lu.%lu.%lu build %lu %s. Source tree: %s, compiler: %s. Build date: %s", name.c_str(),
            major, minor, edit, buildNr, GetBuildTypeAsText().c_str(), sourceTree.c_str(), compiler.c_str(),
            buildDate.c_str());
    return asprintfString("This is %s, version %lu.%lu.%lub%lu %s. Build date: %s", name.c_str(), major, minor, edit,
                          buildNr, GetBuildTypeAsText().c_str(), buildDate.c_str());
}
