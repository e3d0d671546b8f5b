#ifndef FOUNDATION_FILESYSTEM_FILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_FILEACCESSOR_H

#include "foundation/ErrorValue.h"

#include <map>
#include <string>

class FileSystem;

// Base of the file accessors: reads and writes files through a file system it
// does not own.
class FileAccessor
{
public:
    explicit FileAccessor(FileSystem* fileSystem);
    virtual ~FileAccessor();

    virtual ErrorValue close() = 0;
    virtual void setFileSequenceNumber(int number);

    FileSystem* getFileSystem() { return m_fileSystem; }
    int optionNum(char const* key);
    void setOptionNum(char const* key, int value);

protected:
    FileSystem* m_fileSystem;
    std::map<std::string, int> m_options;

private:
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;
};

#endif
