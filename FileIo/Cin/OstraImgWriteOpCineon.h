/*
 * Declares the Cineon form of the image write operation, which keeps its conversion settings as
 * members between setConversion() and write().
 */
#ifndef FILEIO_CIN_OSTRAIMGWRITEOPCINEON_H
#define FILEIO_CIN_OSTRAIMGWRITEOPCINEON_H

#include "FileIo/OstraImgWriteOp.h"
#include "foundation/ErrorObject.h"

// A forward declaration is enough because CCineon appears here just as a reference.
class CCineon;

namespace Ravell
{
// Writes three- or four-plane images as big-endian 10-bit Cineon files through CCineon.
template <class T>
class OstraImgWriteOpCineon : public OstraImgWriteOp<T>, public ErrorObject
{
public:
    OstraImgWriteOpCineon(img<T>& image, MemBlockFileAccessor* accessor);
    ~OstraImgWriteOpCineon() override;

    const char* getFileExtension() const override { return "cin"; }
    std::string getFormatString() const override { return "cineon"; }
    ErrorValue write(const std::string& fileName) override;
    void setConversion(long bitShift, unsigned short* lutR, unsigned short* lutG, unsigned short* lutB,
                       unsigned short* lutA) override;

    // These tables belong to the caller; the destructor doesn't free them.
    unsigned short* lutR;
    unsigned short* lutG;
    unsigned short* lutB;
    unsigned short* lutA;
    // writeCore() accepts 0 or 6 and throws for other values.
    long bitShift;

private:
    void writeCore(CCineon& cin, const std::string& target, const std::string& accessorName);
};

// Keeps including sources from instantiating the class again; the source file holds the one
// instantiation.
extern template class OstraImgWriteOpCineon<unsigned short>;
} // namespace Ravell

#endif
