#ifndef IMAGEOUTPUT_OUTIMAGESEQUENCESINGLEFILES_H
#define IMAGEOUTPUT_OUTIMAGESEQUENCESINGLEFILES_H

#include <ace/Thread_Mutex.h>

#include "ImageOutput/OutImageSequence.h"

// An output sequence of one file per frame: frame n is written under the expanded file name with
// n plus the first number in place of its placeholders.
class OutImageSequenceSingleFiles : public OutImageSequence
{
public:
    OutImageSequenceSingleFiles();
    ~OutImageSequenceSingleFiles() override;

    // A first number of -1 is decided by the first image added (its input file's image number
    // plus its position in its sequence).
    ErrorValue init(long firstNumber, const OutImageFileName& fileName,
                    Ravell::OstraImgWriteOp<unsigned short>* writeOp, const std::string& id);

    ErrorValue addImage(const Ravell::img<unsigned short>& image, const MetaDataMap& metaData) override;
    ErrorValue saveImage(long frameNumber, const char* name) override;
    std::string getImageName(long frameNumber) override;
    long getImageCounter(long frameNumber) override;
    std::string getFilePath(long frameNumber) override;

    long getFirstNumber() const { return m_firstNumber; }

private:
    ErrorValue addImageLocked(const Ravell::img<unsigned short>& image, const MetaDataMap& metaData);
    ErrorValue saveImageLocked(long frameNumber);
    std::string filePathLocked(long frameNumber) const;

    long m_firstNumber;
    // Serialises addImage and saveImage: the write operation holds what addImage prepared.
    ACE_Thread_Mutex m_mutex;
    Ravell::img<unsigned short> m_image;
};

#endif
