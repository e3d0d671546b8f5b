/*
 * Writes an image's planes as a Cineon file with the shift and lookup tables chosen beforehand.
 * setConversion() stores those choices, and write() resolves the file name and runs writeCore()
 * through writeAtomically(), which supplies the name to open. writeCore() settles the channel
 * count, opens the file, hands row pointers to CCineon and closes it. It reports failures by
 * throwing ErrorValue.
 */
#include "FileIo/Cin/OstraImgWriteOpCineon.h"

#include "FileIo/AtomicFileTarget.h"
#include "FileIo/Cin/CCineon.h"
#include "OstraIP/OstraImg.h"

#include <memory>

namespace Ravell
{
template <class T>
OstraImgWriteOpCineon<T>::OstraImgWriteOpCineon(img<T>& image, MemBlockFileAccessor* accessor)
    : OstraImgWriteOp<T>(image, accessor), ErrorObject(ErrorObject::Plain, "OstraImgWriteOpCineon"), lutR(nullptr),
      lutG(nullptr), lutB(nullptr), lutA(nullptr), bitShift(0)
{
}

template <class T>
OstraImgWriteOpCineon<T>::~OstraImgWriteOpCineon()
{
}

// Keeps the pointers without copying the tables, so the caller's arrays must stay valid until
// write() has returned. Without this call the tables are null and the shift is 0.
template <class T>
void OstraImgWriteOpCineon<T>::setConversion(long shift, unsigned short* r, unsigned short* g, unsigned short* b,
                                             unsigned short* a)
{
    bitShift = shift;
    lutR = r;
    lutG = g;
    lutB = b;
    lutA = a;
}

template <class T>
void OstraImgWriteOpCineon<T>::writeCore(CCineon& cin, const std::string& target, const std::string& accessorName)
{
    img<T>* image = this->image;
    // The count is capped by the planes really present, so the indexing below stays in range. A
    // missing image counts as zero channels and ends in the unsupported-channels error.
    unsigned long channels = image ? static_cast<unsigned long>(image->m_dc) : 0;
    if (image && channels > image->m_planes.size())
        channels = image->m_planes.size();
    const unsigned long lines = channels > 0 ? static_cast<unsigned long>(image->m_planes[0].DY()) : 0;
    const unsigned long pixels = channels > 0 ? static_cast<unsigned long>(image->m_planes[0].DX()) : 0;
    // Can lower the count but not raise it: forcing 3 on a four-plane image drops the fourth
    // plane, while forcing 4 on a three-plane image changes nothing.
    if (this->forcedChannels != 0 && this->forcedChannels < channels)
        channels = this->forcedChannels;

    ErrorValue ev = cin.Open(this->accessor, accessorName, "w");
    if (ev.isError())
        throw ev.propagate("Failed to open file '%s'.", target.c_str());
    CCineon::Conv16to10_t mode;
    // Six is the gap between 16-bit samples and 10-bit codes: code 685 moved up by six is 43840.
    if (bitShift == 0)
        mode = CCineon::CONV16TO10_NONE;
    else if (bitShift == 6)
        mode = CCineon::CONV16TO10_SHIFT6;
    else
        throw ErrorValue("Bitshift up of %ld bits not valid for U16 images.", bitShift);

    // Holds the row pointer arrays so that they are freed on a throw as well. They are filled for
    // three or four channels alone, which keeps the index within the four slots.
    std::unique_ptr<unsigned short*[]> rows[4];
    if (channels == 3 || channels == 4)
        for (unsigned long c = 0; c < channels; ++c)
            rows[c].reset(image->m_planes[c].getLPA());
    if (channels == 3)
        ev = cin.WriteCineonFromSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), lines, pixels, Kivo::ByteOrderSGI,
                                         mode, lutR, lutG, lutB);
    else if (channels == 4)
        ev = cin.WriteCineonFromSepRGBA16(rows[0].get(), rows[1].get(), rows[2].get(), rows[3].get(), lines, pixels,
                                          Kivo::ByteOrderSGI, mode, lutR, lutG, lutB, lutA);
    else
        throw ErrorValue("Failed to write file '%s' (unsupported number of channels specified for Cineon file).",
                         target.c_str());
    if (ev.isError())
        throw ev.propagate("Failed to write file '%s'.", target.c_str());
    // A failed close counts as a failed write, so its result is checked like the others.
    ev = cin.Close();
    if (ev.isError())
        throw ev;
}

template <class T>
ErrorValue OstraImgWriteOpCineon<T>::write(const std::string& fileName)
{
    const std::string target = this->checkFileName(fileName);
    logDebug("write: Writing Cineon file '%s'", target.c_str());
    return writeAtomically(*this, this->accessor, target,
                           [&](const std::string& accessorName)
                           {
                               CCineon cin;
                               writeCore(cin, target, accessorName);
                           });
}

template class OstraImgWriteOpCineon<unsigned short>;
} // namespace Ravell
