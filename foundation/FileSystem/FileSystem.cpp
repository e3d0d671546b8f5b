#include "foundation/FileSystem/FileSystem.h"

#include "foundation/FileSystem/FileSystemText.h"

FileSystem::FileSystem() : m_accessMode(ReadMode), m_directIo(false), m_currOffset(0), m_fileSequenceNumber(-1) {}

FileSystem::FileSystem(const FileSystem& other)
    : m_filePath(other.m_filePath), m_accessMode(other.m_accessMode), m_directIo(other.m_directIo),
      m_currOffset(other.m_currOffset), m_fileSequenceNumber(other.m_fileSequenceNumber), m_options(other.m_options)
{
}

FileSystem::~FileSystem() {}

FileSystem::AccessMode FileSystem::getAccessMode() const
{
    return m_accessMode;
}

ErrorValue FileSystem::fileGetFileSize(const std::string&, unsigned int* size)
{
    if (size)
        *size = 0;
    return ErrorValue("Not supported for this FileSystem.");
}

ErrorValue FileSystem::createDirPath(const std::string& path, int access)
{
    std::string text = path;
    FileSystemText::replaceBackslashes(text);

    if (FileSystemText::hasFtpScheme(text))
    {
        size_t slash = text.find('/', 7);
        // A URL without a path names no directory to create.
        if (slash == std::string::npos)
            return ErrorValue();
        text = text.substr(slash);
    }
    if (text.empty())
        return ErrorValue();

    size_t begin = 0;
    for (;;)
    {
        size_t end = text.find('/', begin + 1);
        std::string piece = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!piece.empty())
        {
            ErrorValue ev = makeDir(piece, access);
            if (ev.isError())
                throw ev;
            ev = changeDir(piece);
            if (ev.isError())
                throw ev;
        }
        if (end == std::string::npos || end + 1 >= text.size())
            break;
        begin = end + 1;
    }
    return ErrorValue();
}

ErrorValue FileSystem::setDirectIo(bool flag)
{
    m_directIo = flag;
    return ErrorValue();
}

void FileSystem::setFileSequenceNumber(int number)
{
    m_fileSequenceNumber = number;
}

std::string FileSystem::getFilePath()
{
    return m_filePath;
}

int FileSystem::optionNum(char const* key)
{
    // No key names no option; a null pointer must not reach std::string.
    if (!key)
        return 0;
    return m_options[key];
}

void FileSystem::setOptionNum(char const* key, int value)
{
    if (key)
        m_options[key] = value;
}
