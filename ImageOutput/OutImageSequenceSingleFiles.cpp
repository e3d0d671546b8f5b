#include "ImageOutput/OutImageSequenceSingleFiles.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include "FileIo/ImageMetaData.h"
#include "SequenceParser/SequenceParser.h"
#include "foundation/FileSystem/FileAccessor.h"
#include "foundation/FileSystem/FileSystem.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "foundation/StringUtil.h"

namespace
{
// Holds the sequence mutex for one operation; reports whether it could be taken.
class Lock
{
public:
    explicit Lock(ACE_Thread_Mutex& mutex) : m_mutex(mutex), m_locked(mutex.acquire() == 0) {}
    ~Lock()
    {
        if (m_locked)
            m_mutex.release();
    }
    bool locked() const { return m_locked; }

private:
    ACE_Thread_Mutex& m_mutex;
    bool m_locked;
};

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

OutImageSequenceSingleFiles::OutImageSequenceSingleFiles() : m_firstNumber(0) {}

OutImageSequenceSingleFiles::~OutImageSequenceSingleFiles() {}

ErrorValue OutImageSequenceSingleFiles::init(long firstNumber, const OutImageFileName& fileName,
                                             Ravell::OstraImgWriteOp<unsigned short>* writeOp, const std::string& id)
{
    m_firstNumber = firstNumber;
    return OutImageSequence::init(fileName, writeOp, id);
}

ErrorValue OutImageSequenceSingleFiles::addImage(const Ravell::img<unsigned short>& image, const MetaDataMap& metaData)
{
    Lock lock(m_mutex);
    if (!lock.locked())
        return ErrorValue("Could not write image.");
    try
    {
        return addImageLocked(image, metaData);
    }
    catch (const ErrorValue& error)
    {
        // Template expansion, numbering and directory creation report their errors by throwing.
        return error;
    }
}

ErrorValue OutImageSequenceSingleFiles::addImageLocked(const Ravell::img<unsigned short>& image,
                                                       const MetaDataMap& metaData)
{
    if (!m_writeOp)
        return ErrorValue("Internal error: No file writer specified.");

    m_image.map(image);
    m_writeOp->setMetaData(metaData);
    m_writeOp->image = &m_image;

    const boost::any entry = metaData.get("ImageMetaData").datum();
    if (entry.empty())
        return ErrorValue("Missing ImageMetaData");
    const boost::shared_ptr<ImageMetaData>* record = boost::any_cast<boost::shared_ptr<ImageMetaData>>(&entry);
    if (!record)
        return ErrorValue("Missing ImageMetaData (cast failed)");
    if (!*record)
        return ErrorValue("Missing ImageMetaData");
    const ImageMetaData& info = **record;

    const std::string format = m_writeOp->getFormatString();
    // The packed BCD value as one number, as the name templates have always shown it.
    const std::string timeCode = asprintf("%u", info.getTimeCodeBCD());
    const bool hasPlane = image.m_dc > 0 && !image.m_planes.empty();
    const int width = hasPlane ? static_cast<int>(image.m_planes[0].DX()) : 0;
    const int height = hasPlane ? static_cast<int>(image.m_planes[0].DY()) : 0;

    m_fileName.decode(width, height, info.getReelName(), info.getSceneName(), info.getTakeName(), info.getFileName(),
                      timeCode, format);
    ErrorValue result = m_fileName.checkExpansion();
    if (result.isError())
        return result;

    if (!m_writeOp->accessor || !m_writeOp->accessor->getFileSystem())
        return ErrorValue("Internal error: No file system for the file writer.");
    FileSystem* fileSystem = m_writeOp->accessor->getFileSystem();
    const std::string directory = m_fileName.getDirectory();
    // A URL file system that was never opened has no current directory to ask for.
    FileSystemUrl* url = dynamic_cast<FileSystemUrl*>(fileSystem);
    const bool isOpen = !url || url->heldFileSystem();
    if (!isOpen || withoutTrailingSlash(directory) != withoutTrailingSlash(fileSystem->getCurrentDir()))
    {
        fileSystem->closeUrl();
        result = fileSystem->openUrl(directory, true, 0666);
        if (result.isError())
            return result;
    }

    if (m_firstNumber == -1)
        m_firstNumber = SequenceParser::getImageNumber(info.getFileName(), 0) + info.getPosInSequence();
    return ErrorValue();
}

ErrorValue OutImageSequenceSingleFiles::saveImage(long frameNumber, const char*)
{
    Lock lock(m_mutex);
    if (!lock.locked())
        return ErrorValue("Could not write image.");
    try
    {
        return saveImageLocked(frameNumber);
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

ErrorValue OutImageSequenceSingleFiles::saveImageLocked(long frameNumber)
{
    if (!m_writeOp)
        return ErrorValue("Internal error: No file writer specified.");
    ErrorValue result = m_writeOp->write(filePathLocked(frameNumber));
    if (result.isError())
        return result;
    if (m_benchmark)
    {
        const double seconds = m_timer.diff_sec_restart();
        m_saveRate = seconds > 0 ? 1.0 / seconds : -1.0;
    }
    return result;
}

std::string OutImageSequenceSingleFiles::filePathLocked(long frameNumber) const
{
    return SequenceParser::parse(m_fileName.getFileName(), static_cast<int>(frameNumber + m_firstNumber), true);
}

long OutImageSequenceSingleFiles::getImageCounter(long frameNumber)
{
    Lock lock(m_mutex);
    return frameNumber + m_firstNumber;
}

std::string OutImageSequenceSingleFiles::getFilePath(long frameNumber)
{
    Lock lock(m_mutex);
    return filePathLocked(frameNumber);
}

std::string OutImageSequenceSingleFiles::getImageName(long frameNumber)
{
    const std::string path = getFilePath(frameNumber);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
