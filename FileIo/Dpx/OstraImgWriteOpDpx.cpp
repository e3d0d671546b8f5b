/*
 * Writes an image held as separate 16-bit planes to a DPX file of 10 or 16 bits per sample through
 * CDPX. write settles the target name and gives writeAtomically a callback, which makes a fresh
 * CDPX and runs writeCore on the file name it receives. writeCore opens the file, sets the header,
 * picks the CDPX writer from channel count, depth and mask flags, and closes it, throwing an
 * ErrorValue on failure. Depth, shift, lookup tables and mask flags are object state, so they must
 * be set before write is called.
 */
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"

#include <memory>

#include "FileIo/AtomicFileTarget.h"
#include "OstraIP/OstraImg.h"
#include "foundation/StringUtil.h"

namespace Ravell
{
namespace
{
// Row-pointer arrays of the planes used by one write; freed whatever happens.
struct PlaneRows
{
    // The array form of unique_ptr is needed because each entry is a whole array of row pointers,
    // released with delete[]. The pixel rows themselves still belong to the image.
    std::unique_ptr<unsigned short*[]> rows[4];
    // A slot that writeCore did not fill gives null.
    unsigned short** get(int plane) const { return rows[plane].get(); }
};
} // namespace

// Without further calls the writer produces big-endian 16-bit files with no shift and no lookup
// tables.
template <class T>
OstraImgWriteOpDpx<T>::OstraImgWriteOpDpx(img<T>& image, MemBlockFileAccessor* accessor)
    : OstraImgWriteOp<T>(image, accessor), ErrorObject(ErrorObject::Plain, "OstraImgWriteOpDpx"), bitDepth(16),
      lutR(nullptr), lutG(nullptr), lutB(nullptr), lutA(nullptr), byteOrder(Kivo::ByteOrderBigEndian), bitShift(0),
      lustreMask4(false), maskElement1(false), mask4Conversion(CDPX::CONVM4_TOPBITS)
{
}

template <class T>
OstraImgWriteOpDpx<T>::~OstraImgWriteOpDpx()
{
}

template <class T>
std::string OstraImgWriteOpDpx<T>::getFormatString() const
{
    return asprintf("dpx_%ldbit", bitDepth);
}

// The table pointers are kept as they are and the destructor does not free them, so the caller
// must keep the tables alive until write has returned.
template <class T>
void OstraImgWriteOpDpx<T>::setConversion(long shift, unsigned short* r, unsigned short* g, unsigned short* b,
                                          unsigned short* a)
{
    bitShift = shift;
    lutR = r;
    lutG = g;
    lutB = b;
    lutA = a;
}

template <class T>
void OstraImgWriteOpDpx<T>::writeCore(CDPX& dpx, const std::string& target, const std::string& accessorName)
{
    // A missing image counts as zero channels and ends in the channel count error at the bottom,
    // not in a null access.
    img<T>* image = this->image;
    unsigned long channels = image ? static_cast<unsigned long>(image->m_dc) : 0;
    // m_dc may claim more channels than there are planes; the smaller number wins, so the plane
    // indexing below stays in range.
    if (image && channels > image->m_planes.size())
        channels = image->m_planes.size();
    // The size comes from plane 0 alone, so the other planes must be at least as large.
    const unsigned long lines = channels > 0 ? static_cast<unsigned long>(image->m_planes[0].DY()) : 0;
    const unsigned long pixels = channels > 0 ? static_cast<unsigned long>(image->m_planes[0].DX()) : 0;
    // forcedChannels can lower the count but not raise it, and 0 means no limit: 4 planes with a
    // forced 3 are written as RGB.
    if (this->forcedChannels != 0 && this->forcedChannels < channels)
        channels = this->forcedChannels;

    // accessorName is the file really opened, possibly a temporary one; the error texts name
    // target, the file the user asked for.
    ErrorValue ev = dpx.Open(this->accessor, accessorName, "w");
    if (ev.isError())
        throw ev.propagate("Failed to open file '%s'.", target.c_str());

    // A shift of 6 is the distance between 16-bit and 10-bit samples (65535 >> 6 = 1023). Values
    // other than 0 and 6 end the write here, whatever the bit depth.
    CDPX::Conv16to10_t conv = CDPX::CONV16TO10_NONE;
    if (bitShift == 0)
        conv = CDPX::CONV16TO10_NONE;
    else if (bitShift == 6)
        conv = CDPX::CONV16TO10_SHIFT6;
    else
        throw ErrorValue("Bitshift up of %ld bits not valid for U16 images.", bitShift);

    const ImageMetaData& md = this->metaData;
    dpx.setHeaderInfo(CDPXHeaderInfo(CDPXHeaderInfo::DpxTypeDefault, md.getTimeCode(), md.getFrameRate(),
                                     md.getTimeCodeBCD(), md.getUserBits(), md.getKeycode(), md.getKeycodeType(),
                                     md.getKeycodeFormat(), md.getKeycodeStatus(), md.getProjectName(),
                                     md.getReelName(), md.getCreator(), md.getPosInSequence(), md.getSequenceLength()));

    PlaneRows rows;
    // With more than four channels no row arrays are fetched, since PlaneRows has four slots; the
    // branch at the end then refuses the image.
    const unsigned long used = channels <= 4 ? channels : 0;
    for (unsigned long c = 0; c < used; ++c)
        rows.rows[c].reset(image->m_planes[c].getLPA());

    const char* full = "Failed to write file '%s'.";
    if (channels == 1)
    {
        if (bitDepth == 10)
            ev = dpx.WriteDPX10FromU16(rows.get(0), lines, pixels, byteOrder, conv, lutR);
        else if (bitDepth == 16)
            ev = dpx.WriteDPX16FromU16(rows.get(0), lines, pixels, byteOrder, lutR);
        else
            throw ErrorValue("Failed to write file '%s' (unsupported bit depth (%d bit)).", target.c_str(),
                             static_cast<int>(bitDepth));
    }
    else if (channels == 3)
    {
        if (bitDepth == 10)
            ev = dpx.WriteDPX10FromSepRGB16(rows.get(0), rows.get(1), rows.get(2), lines, pixels, byteOrder, conv, lutR,
                                            lutG, lutB);
        else if (bitDepth == 16)
        {
            // The 16-bit writer takes no conv argument, so a requested shift could not be carried
            // out and is refused.
            if (bitShift != 0)
                throw ErrorValue("Failed to write file '%s' (bit shift must be 0 for 16bit DPX).", target.c_str());
            ev = dpx.WriteDPX16FromSepRGB16(rows.get(0), rows.get(1), rows.get(2), lines, pixels, byteOrder, lutR, lutG,
                                            lutB);
        }
        else
            throw ErrorValue("Failed to write file '%s' (unsupported DPX bit depth %ld).", target.c_str(), bitDepth);
    }
    else if (channels == 4)
    {
        // The two mask layouts exclude each other: one call has to place the fourth plane either
        // way, so asking for both is an error.
        if (lustreMask4 && maskElement1)
            throw ErrorValue("Cannot write Lustre format with 1bit mask in second image element.");
        // Tested ahead of bitDepth, which plays no part in the choice of this writer.
        if (lustreMask4)
            ev = dpx.WriteDPX10Mask4FromSepRGBA16(rows.get(0), rows.get(1), rows.get(2), rows.get(3), lines, pixels,
                                                  byteOrder, conv, lutR, lutG, lutB, lutA, mask4Conversion);
        else if (bitDepth == 10)
        {
            if (maskElement1)
                ev = dpx.WriteDPX10MaskE1FromSepRGBA16(rows.get(0), rows.get(1), rows.get(2), rows.get(3), lines,
                                                       pixels, byteOrder, conv, lutR, lutG, lutB, lutA);
            else
            {
                ev = dpx.WriteDPX10FromSepRGBA16(rows.get(0), rows.get(1), rows.get(2), rows.get(3), lines, pixels,
                                                 byteOrder, conv, lutR, lutG, lutB, lutA);
                // This text differs from the default only in the missing full stop.
                full = "Failed to write file '%s'";
            }
        }
        else if (bitDepth == 16)
        {
            if (bitShift != 0)
                throw ErrorValue("Failed to write file '%s' (bit shift must be 0 for 16bit DPX).", target.c_str());
            if (maskElement1)
                ev = dpx.WriteDPX16MaskE1FromSepRGBA16(rows.get(0), rows.get(1), rows.get(2), rows.get(3), lines,
                                                       pixels, byteOrder, lutR, lutG, lutB, lutA);
            else
            {
                ev = dpx.WriteDPX16FromSepRGBA16(rows.get(0), rows.get(1), rows.get(2), rows.get(3), lines, pixels,
                                                 byteOrder, lutR, lutG, lutB, lutA);
                full = "Failed to write file '%s'";
            }
        }
        else
            throw ErrorValue("Failed to write file '%s' (unsupported DPX bit depth %ld).", target.c_str(), bitDepth);
    }
    else
        throw ErrorValue("Failed to write file '%s' (unsupported number of channels for DPX).", target.c_str());

    if (ev.isError())
        throw ev.propagate(full, target.c_str());
    // Closed explicitly so that an error reported at this point still reaches the caller as an
    // exception, before the callback returns normally.
    ev = dpx.Close();
    if (ev.isError())
        throw ev;
}

template <class T>
ErrorValue OstraImgWriteOpDpx<T>::write(const std::string& fileName)
{
    const std::string target = this->checkFileName(fileName);
    logDebug("write: Writing DPX file '%s'.", target.c_str());
    // The temporary file sits beside the target: frame writers of a render then need no
    // directory each and rename within one directory; the header still names the target.
    return writeAtomically(
        *this, this->accessor, target,
        [&](const std::string& accessorName)
        {
            // Made inside the callback, so each run of it starts with a clean CDPX and ends with
            // that object destroyed, also when writeCore throws.
            CDPX dpx;
            if (accessorName != target)
            {
                std::string named = target;
                // Backslashes become slashes in the header name only; the path used for writing is
                // left alone.
                for (char& c : named)
                    if (c == '\\')
                        c = '/';
                dpx.setHeaderFileName(named);
            }
            writeCore(dpx, target, accessorName);
        },
        AtomicFileTarget::SameDirectory);
}

// The member definitions live in this .cpp, so this instantiation is what other files link
// against; another sample type needs its own line here and in the header.
template class OstraImgWriteOpDpx<unsigned short>;
} // namespace Ravell
