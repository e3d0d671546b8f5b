// Compressed files: the first byte picks gzip or bzip2 (the file system chooses the library by the
// name's ending) and a seek; the rest is the file, read back in chunks until it ends or fails.

#include "foundation/FileSystem/Bgz/FileSystemBgzFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    const char* name = (mode & 1) ? "in.bz2" : "in.gz";
    fuzz::writeScratch(name, data + 1, size - 1);

    FileSystemBgzFile fs;
    if (fs.openUrl(fuzz::scratchDir(), false, 0).isError())
        return 0;
    if (fs.fileOpen(name, FileSystem::ReadMode, 0).isError())
        return 0;
    if (mode & 2)
        (void)fs.fileSeek((mode >> 2) * 7, (mode & 4) ? SEEK_CUR : SEEK_SET);
    // A small file may expand a thousandfold: a bounded amount is enough to walk the decoder.
    std::vector<char> buffer(4096);
    long total = 0;
    while (total < (1L << 20))
    {
        int count = 0;
        if (fs.fileTryRead(buffer.data(), 0, static_cast<int>(buffer.size()), &count).isError() || count <= 0)
            break;
        total += count;
    }
    (void)fs.fileRead(buffer.data(), 0, 16);
    fs.fileClose();
    return 0;
}
