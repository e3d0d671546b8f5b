#include "foundation/FileSystem/FileAccessor.h"

#include "foundation/FileSystem/FileSystem.h"

FileAccessor::FileAccessor(FileSystem* fileSystem) : m_fileSystem(fileSystem) {}

FileAccessor::~FileAccessor()
{
    m_options.clear();
}

void FileAccessor::setFileSequenceNumber(int number)
{
    if (m_fileSystem)
        m_fileSystem->setFileSequenceNumber(number);
}

int FileAccessor::optionNum(char const* key)
{
    if (!key)
        return 0;
    if (m_fileSystem)
    {
        int value = m_fileSystem->optionNum(key);
        if (value != 0)
            return value;
    }
    return m_options[key];
}

void FileAccessor::setOptionNum(char const* key, int value)
{
    if (key)
        m_options[key] = value;
}
