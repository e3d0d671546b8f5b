#ifndef FILEIO_OSTRAIMGREADOPRAW_H
#define FILEIO_OSTRAIMGREADOPRAW_H

#include <string>

#include "FileIo/OstraImgReadOp.h"
#include "FileIo/Raw/CRaw.h"

namespace Ravell
{
// Reads a headerless raw file whose geometry the caller sets, optionally sizing the target first.
template <class T>
class OstraImgReadOpRaw : public OstraImgReadOp<T>
{
public:
    explicit OstraImgReadOpRaw(img<T>* image = nullptr);
    ~OstraImgReadOpRaw() override;

    ErrorValue read(const std::string& path, bool headerOnly) override;
    // Lines, pixels per line, bits per sample, channels and bytes to skip at the start.
    void setRawGeometry(unsigned long lines, unsigned long pixels, unsigned long bits, unsigned long channels,
                        long headerSize);

    bool mAdaptSize; // resize the target to the raw geometry before reading
    bool mQuiet;     // no debug lines
    Kivo::CRaw mRaw;
};

extern template class OstraImgReadOpRaw<unsigned short>;
} // namespace Ravell

#endif
