/*
 * Resolves names for local file systems against a current directory that exists only as text.
 * openUrl and changeDir set that text; completeFileName, fileGetFileSize and makeDir put it in
 * front of relative paths after turning backslashes into slashes. Work on the disk is handed to
 * the Kivo functions. While no directory is set, a relative path stays relative, so the system
 * looks it up from the process's working directory.
 */
#include "foundation/FileSystem/FileSystemFile.h"

#include "foundation/FileSystem/DirUtils.h"
#include "foundation/FileSystem/FileSystemText.h"

FileSystemFile::FileSystemFile() {}

FileSystemFile::FileSystemFile(const FileSystemFile& other) : FileSystem(other), m_currentDir(other.m_currentDir) {}

FileSystemFile::~FileSystemFile() {}

// The old directory must be dropped first, or changeDir would append a relative url to it.
ErrorValue FileSystemFile::openUrl(const std::string& url, bool create, int access)
{
    ErrorValue ev = closeUrl();
    if (ev.isError())
        return ev;
    if (create)
        return createDirPath(url, access);
    return changeDir(url);
}

// With the current directory "/data", the name "a\b.txt" is stored as "/data/a/b.txt".
ErrorValue FileSystemFile::completeFileName(char const* name, AccessMode mode)
{
    m_accessMode = mode;
    std::string path = name ? name : "";
    if (path.empty())
        return ErrorValue("No file name specified.");
    FileSystemText::replaceBackslashes(path);
    if (FileSystemText::isAbsolutePath(path))
        m_filePath = path;
    else
    {
        if (!m_currentDir.empty() && m_currentDir.back() != '/')
            m_currentDir += '/';
        m_filePath = m_currentDir + path;
    }
    return ErrorValue();
}

ErrorValue FileSystemFile::fileGetFileSize(const std::string& name, unsigned int* size)
{
    if (size)
        *size = 0;
    if (name.empty())
        return ErrorValue("No file name specified.");
    std::string path = name;
    FileSystemText::replaceBackslashes(path);
    if (!FileSystemText::isAbsolutePath(path))
    {
        if (!m_currentDir.empty() && m_currentDir.back() != '/')
            m_currentDir += '/';
        path = m_currentDir + path;
    }
    unsigned int s = Kivo::getFileSize(path);
    if (size)
        *size = s;
    return ErrorValue();
}

ErrorValue FileSystemFile::makeDir(const std::string& path, int)
{
    std::string p = path;
    FileSystemText::replaceBackslashes(p);
    if (p.empty())
        return ErrorValue();
    if (!m_currentDir.empty() && m_currentDir.back() != '/' && p[0] != '/')
        m_currentDir += '/';
    std::string dir = p[0] == '/' ? p : m_currentDir + p;
    return Kivo::makeDir(dir, 0777);
}

bool FileSystemFile::exists(const std::string& path)
{
    return Kivo::exists(path, true);
}

ErrorValue FileSystemFile::removeDir(const std::string& path, bool)
{
    return Kivo::removeDir(path);
}

// Only edits text and does not check that the directory exists. An entered path gets a '/' at its
// end, so the next relative one can simply be appended.
ErrorValue FileSystemFile::changeDir(const std::string& path)
{
    if (path.empty())
        return ErrorValue();
    std::string p = path;
    FileSystemText::replaceBackslashes(p);

    if (p.compare(0, 2, "..") == 0)
    {
        if (m_currentDir.size() > 1)
        {
            // The search starts before the trailing slash: in "/a/b/" it finds the slash at index
            // 2 and keeps "/a/". The size test above leaves "/" as it is.
            size_t slash = m_currentDir.rfind('/', m_currentDir.size() - 2);
            if (slash != std::string::npos)
                m_currentDir.erase(slash + 1);
        }
        if (p.size() == 2 || p[2] != '/')
            return ErrorValue();
        p = p.substr(3);
        // "../" alone leaves nothing to enter.
        if (p.empty())
            return ErrorValue();
    }
    if (p.back() != '/')
        p += '/';
    if (p[0] == '/')
        m_currentDir = p;
    else
        m_currentDir += p;
    return ErrorValue();
}

std::string FileSystemFile::getCurrentDir() const
{
    return m_currentDir;
}
