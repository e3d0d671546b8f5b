#ifndef FOUNDATION_FILESYSTEM_DIRUTILS_H
#define FOUNDATION_FILESYSTEM_DIRUTILS_H

#include "foundation/ErrorValue.h"

#include <boost/filesystem/path.hpp>

#include <string>
#include <vector>

// Directory and file helpers over the local disk. Text paths are made
// absolute against the process's working directory.
namespace Kivo
{
// Throw ErrorValue "File not found." / "File size exceeds maxval of int.".
unsigned int getFileSize(const boost::filesystem::path& path);
unsigned int getFileSize(char const* path);
unsigned int getFileSize(const std::string& path);

bool exists(const boost::filesystem::path& path);
bool exists(char const* path, bool unused);
bool exists(const std::string& path, bool unused);

ErrorValue makeDir(const boost::filesystem::path& path, int permissions);
ErrorValue makeDir(char const* path, int permissions);
ErrorValue makeDir(const std::string& path, int permissions);

ErrorValue remove_directories(const boost::filesystem::path& path);
ErrorValue removeDir(char const* path);
ErrorValue removeDir(const boost::filesystem::path& path);
ErrorValue removeDir(const std::string& path);

ErrorValue getFileList(const boost::filesystem::path& start, std::vector<std::string>& list, bool recursive,
                       char const* ending);
bool find_file(const boost::filesystem::path& dir, const std::string& name, boost::filesystem::path& found, bool flag);
} // namespace Kivo

#endif
