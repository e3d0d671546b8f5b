#ifndef FOUNDATION_KIVOUTIL_H
#define FOUNDATION_KIVOUTIL_H

#include <cstdio>
#include <string>

#include "foundation/Bench.h"
#include "foundation/ErrorValue.h"
#include "foundation/MovingAverage.h"

// ---- time stamps and user environment

// Local time of t as "YYYY.MM.DD hh:mm:ss".
std::string getKivoTimeStamp(const long& t);
// Current local time through strftime; empty when the result does not fit 10000 bytes.
std::string getTimeStr(const char* format);
std::string as_get_home_directory();
std::string asGetUserName();
std::string asGetNightlyBuildBranch();


// ---- system utilities

// Text of the current errno.
char const* getLastSystemError();
// floor(log2(a)) for 0 < a < 2^24 (exponent of a as float); 0 for a <= 0.
int floor_log2(int a);

namespace Kivo
{
// Milliseconds since program start (whole start second, see the note in the source).
long GetSysTimeInMS();
void sleepMs(int ms);
void sleep(int seconds);
// Whether one more byte can be read; the position is kept. Throws ErrorValue on stream errors.
bool fbytesleft(FILE* file);
ErrorValue getFileSize(FILE* file, long long* size);
std::string cyg2dos(std::string path);
} // namespace Kivo

// ---- path names ("\\" counts as "/" everywhere except in isAbsolutePath/isRelativePath)

int replaceBackslashes(std::string& path);
std::string getFileName(std::string path);
std::string getFileName(char const* path);
// Extension of the last path component, lower case, without the dot.
std::string getFileExtension(std::string path);
// Directory part: "." without "/", "/" for a file in the root directory.
std::string stripPath(std::string path);
// Returns the file name; path keeps the directory ("./" put in front of a bare relative one).
std::string splitOffFileName(std::string& path);
// Returns the extension (lower case) and removes it with its dot from path.
std::string splitOffFileExtension(std::string& path);
// Replaces the extension when it is one of the comma-separated oldExtensions (any when empty).
std::string replaceFileExtension(std::string path, char const* oldExtensions, char const* newExtension);
std::string as_cat_directory(std::string dir, std::string part);

namespace Kivo
{
bool isAbsolutePath(const std::string& path);
bool isRelativePath(const std::string& path);

// Natural order: img2 < img10; runs after "." compare as decimal fractions. Arguments not null.
int as_strnatcmp_intern(char const* a, char const* b, bool foldCase);
int as_strnatcmp(char const* a, char const* b);
int as_strnatcasecmp(char const* a, char const* b);
} // namespace Kivo

#endif
