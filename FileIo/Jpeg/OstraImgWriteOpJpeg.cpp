/*
 * Writes an image held in 16-bit planes as a JPEG file, for two ops that differ mainly in how they
 * build the path: one joins the name to the accessor's current directory, the other takes the name
 * as a plain path. Both then call writeJpeg, which throws ErrorValue when a step fails. Each write
 * catches it, adds the requested file name, logs the message and returns the error to its caller.
 */
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"

#include "FileIo/Jpeg/CJpeg.h"
#include "FileIo/Jpeg/OstraImgWriteFileOpJpeg.h"
#include "FileIo/Tiff/PlainFileTarget.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/FileSystem.h"

#include <memory>

namespace Ravell
{
namespace
{
// Case matters: "photo.JPG" doesn't match ".jpg", so it can end up as "photo.JPG.jpg".
bool endsWith(const std::string& name, const std::string& suffix)
{
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Directory and name joined by exactly one "/".
std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    // Leading slashes are dropped, so with a directory even an absolute name lands below it:
    // "out/" and "/a.jpg" give "out/a.jpg".
    std::string n = name;
    while (!n.empty() && n[0] == '/')
        n.erase(0, 1);
    return dir.back() == '/' ? dir + n : dir + "/" + n;
}

// The shared steps of both JPEG ops: open (under a hidden name), quality, the channels, the
// write, and the move into place. Throws ErrorValue.
template <class T>
void writeJpeg(img<T>* image, const std::string& path, const std::string& name, int quality, bool huffman,
               bool countInMessage)
{
    // A null image counts as 0 planes and so ends in the unsupported channels error further down.
    const long planes = image ? static_cast<long>(image->m_dc) : 0;
    const unsigned long height = planes > 0 ? static_cast<unsigned long>(image->m_planes[0].DY()) : 0;
    const unsigned long width = planes > 0 ? static_cast<unsigned long>(image->m_planes[0].DX()) : 0;
    PlainFileTarget target(path);
    // Declared after target so that, when an exception unwinds, the file is closed before target
    // is destroyed.
    CJpeg jpeg;
    ErrorValue ev = jpeg.open(target.tempPath().c_str(), "w");
    if (ev.isError())
        throw ev.propagate("Failed to open file '%s'.", path.c_str());
    // The quality fields of both ops are public, so a value set directly on them gets its range
    // check here.
    ev = jpeg.setQuality(quality);
    if (ev.isError())
        throw ev;
    jpeg.setHuffmanOptimization(huffman);
    // These own the row pointer arrays from getLPA and have to outlive the write call that uses
    // them.
    std::unique_ptr<unsigned short*[]> rows[3];
    // A single plane is passed as red, green and blue, which gives a gray picture in an RGB file.
    if (planes == 1)
    {
        rows[0].reset(image->m_planes[0].getLPA());
        ev = jpeg.writeJpegFromSepRGB16(rows[0].get(), rows[0].get(), rows[0].get(), height, width, nullptr, nullptr,
                                        nullptr, 0);
    }
    else if (planes == 3 || planes == 4)
    {
        // A fourth plane is accepted but not written.
        for (int c = 0; c < 3; ++c)
            rows[c].reset(image->m_planes[c].getLPA());
        ev = jpeg.writeJpegFromSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), height, width, nullptr, nullptr,
                                        nullptr, 0);
    }
    else if (countInMessage)
        throw ErrorValue("unsupported number of channels for JPEG (%ld).", planes);
    else
        throw ErrorValue("unsupported number of channels for JPEG.");
    if (ev.isError())
        throw ev.propagate("Failed to write file '%s'.", name.c_str());
    // Closing flushes the buffered bytes, so it has to come before commit moves the file into
    // place.
    jpeg.close();
    ev = target.commit();
    if (ev.isError())
        throw ev;
}
} // namespace

// The quality starts at 100 here and is handed to CJpeg before each write, so that class's own
// default of 88 doesn't apply.
template <class T>
OstraImgWriteOpJpeg<T>::OstraImgWriteOpJpeg(img<T>& image, MemBlockFileAccessor* accessor)
    : OstraImgWriteOp<T>(image, accessor), ErrorObject(ErrorObject::Plain, "OstraImgWriteOpJpeg"), quality(100),
      huffmanOptimization(false)
{
}

template <class T>
OstraImgWriteOpJpeg<T>::~OstraImgWriteOpJpeg()
{
}

// A refused value leaves the earlier quality in place.
template <class T>
ErrorValue OstraImgWriteOpJpeg<T>::setQuality(int q)
{
    if (static_cast<unsigned>(q) > 100)
        return ErrorValue("Invalid Jpeg quality level %d (must be in 0..100)", q);
    quality = q;
    return ErrorValue();
}

template <class T>
ErrorValue OstraImgWriteOpJpeg<T>::write(const std::string& fileName)
{
    std::string name = fileName;
    // With appendExtension off, the name is used as given, whatever its ending.
    if (!endsWith(name, ".jpg") && this->appendExtension)
        name += ".jpg";
    // Without an accessor or a file system the directory is empty, and the name alone becomes the
    // path.
    FileSystem* fs = this->accessor ? this->accessor->getFileSystem() : nullptr;
    const std::string path = joinPath(fs ? fs->getCurrentDir() : std::string(), name);
    try
    {
        writeJpeg(this->image, path, fileName, quality, huffmanOptimization, true);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        // The name in this message is the one the caller passed, without the directory or an added
        // extension.
        e.propagate("failed to write JPEG file '%s'", fileName.c_str());
        logError(e.getMsg());
        return e;
    }
}

// This op has no quality setter; its public field is checked when writeJpeg runs.
template <class T>
OstraImgWriteFileOpJpeg<T>::OstraImgWriteFileOpJpeg(img<T>& image)
    : OstraImgWriteFileOp<T>(image), ErrorObject(ErrorObject::Plain, "OstraImgWriteFileOpJpeg"), quality(100),
      huffmanOptimization(false)
{
}

template <class T>
OstraImgWriteFileOpJpeg<T>::~OstraImgWriteFileOpJpeg()
{
}

template <class T>
ErrorValue OstraImgWriteFileOpJpeg<T>::write(const std::string& fileName)
{
    const std::string path = endsWith(fileName, ".jpg") ? fileName : fileName + ".jpg";
    try
    {
        writeJpeg(this->image, path, fileName, quality, huffmanOptimization, false);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        e.propagate("failed to write JPEG file '%s'", fileName.c_str());
        logError(e.getMsg());
        return e;
    }
}

// The template bodies live in this source file, so another sample type needs its own line here or
// its users fail to link.
template class OstraImgWriteOpJpeg<unsigned short>;
template class OstraImgWriteFileOpJpeg<unsigned short>;
} // namespace Ravell
