#include "ImageOutput/OutImageSequence.h"

OutImageSequence::OutImageSequence() : m_benchmark(false), m_saveRate(-1.0) {}

OutImageSequence::~OutImageSequence() {}

ErrorValue OutImageSequence::init(const OutImageFileName& fileName, Ravell::OstraImgWriteOp<unsigned short>* writeOp,
                                  const std::string& id)
{
    m_fileName = fileName;
    m_writeOp.reset(writeOp);
    m_id = id;
    return ErrorValue();
}
