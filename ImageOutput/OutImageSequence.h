#ifndef IMAGEOUTPUT_OUTIMAGESEQUENCE_H
#define IMAGEOUTPUT_OUTIMAGESEQUENCE_H

#include <memory>
#include <string>

#include "FileIo/OstraImgWriteOp.h"
#include "ImageOutput/OutImageFileName.h"
#include "OstraIP/OstraImg.h"
#include "foundation/ErrorValue.h"
#include "foundation/HighPerfTimer.h"

class MetaDataMap;

// An output sequence: a file-name template, the write operation that writes its frames (owned)
// and the id of the OutImages entry it saves.
class OutImageSequence
{
public:
    OutImageSequence();
    virtual ~OutImageSequence();

    // Copies the template and takes ownership of the write operation.
    ErrorValue init(const OutImageFileName& fileName, Ravell::OstraImgWriteOp<unsigned short>* writeOp,
                    const std::string& id);

    // Prepares a frame: the image and metadata go to the write operation, the template is expanded.
    virtual ErrorValue addImage(const Ravell::img<unsigned short>& image, const MetaDataMap& metaData) = 0;
    // Writes the frame prepared by the last addImage.
    virtual ErrorValue saveImage(long frameNumber, const char* name) = 0;
    virtual std::string getImageName(long frameNumber) = 0;
    virtual long getImageCounter(long frameNumber) = 0;
    // The file name of a frame, relative to the expanded directory; throws ErrorValue when the
    // number does not fit the name's range.
    virtual std::string getFilePath(long frameNumber) = 0;

    const std::string& getId() const { return m_id; }
    void setFramerateBenchmarkOn(bool on) { m_benchmark = on; }
    // Frames per second of the last save with the benchmark on; -1.0 when not measured.
    double getSaveRate() const { return m_saveRate; }
    const OutImageFileName& getOutImageFileName() const { return m_fileName; }
    Ravell::OstraImgWriteOp<unsigned short>* getWriteOp() const { return m_writeOp.get(); }

protected:
    OutImageFileName m_fileName;
    std::unique_ptr<Ravell::OstraImgWriteOp<unsigned short>> m_writeOp;
    std::string m_id;
    Kivo::HighPerfTimer m_timer;
    bool m_benchmark;
    double m_saveRate;

private:
    OutImageSequence(const OutImageSequence&) = delete;
    OutImageSequence& operator=(const OutImageSequence&) = delete;
};

#endif
