#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMTEXT_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMTEXT_H

#include <string>

// Small path and URL text helpers shared by the file systems.
namespace FileSystemText
{
int replaceBackslashes(std::string& path);
bool isAbsolutePath(const std::string& path);

// Returns the file name and leaves the directory in path ("." when there is none).
std::string splitOffFileName(std::string& path);

// True when the text begins with "ftp://" in any letter case.
bool hasFtpScheme(const std::string& text);

// The system's text for the current errno.
const char* lastSystemError();

// The URL with any password replaced: "ftp://user:***@host/...".
std::string maskUrlCredentials(const std::string& url);

// True when the text holds CR, LF or NUL (never allowed in a protocol command).
bool hasLineBreakOrNul(const std::string& text);
} // namespace FileSystemText

#endif
