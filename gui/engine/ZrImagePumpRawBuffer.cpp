/*
 * Saves buffered input images as numbered raw files and packs 16-bit samples into 12 bits for the
 * kvo form. The save path stops the inputs, finds the buffer for one node and sequence, asks the
 * timeline for the marked range, then writes one file per frame through the header and packing
 * helpers. The extension of the requested name picks the format: norva files take the element's
 * bytes as they are, kvo files take packed samples. A write error or a cancel ends the loop, and
 * files finished by then stay on disk.
 */
#include "gui/engine/ZrImagePump.h"

#include "ImageInput/Buffer.h"
#include "ImageInput/BufferElement.h"
#include "ImageInput/InputManager.h"
#include "ImagePump/RenderManager.h"
#include "foundation/MetaData/MetaDatum.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrNorvaRawBuffer.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <boost/any.hpp>

#include <cstring>
#include <memory>

namespace Zr
{
namespace
{
// The pointer form of any_cast yields null for an empty value or another type, so a parameter that
// is not stored as int reads as 0 and does not throw.
int64_t storedInt(RenderManager* engine, const ElementIdHashedString& node, const char* name)
{
    boost::any value = engine->getNodeParameterStore()->get(node, name);
    const int* stored = boost::any_cast<int>(&value);
    return stored ? *stored : 0;
}

// Fills record and returns true only if the element carries exactly one non-empty entry of the
// expected type. On false, record is left as the caller passed it.
bool pelagornOf(BufferElement& element, PelagornMetaData& record)
{
    MetaDataMap& metaData = element.getMetaData();
    if (metaData.count("PelagornMetaData") != 1)
        return false;
    const MetaDatum& datum = metaData.get("PelagornMetaData");
    if (datum.empty())
        return false;
    boost::any value = datum.datum();
    const PelagornMetaData* held = boost::any_cast<PelagornMetaData>(&value);
    if (!held)
        return false;
    record = *held;
    return true;
}
} // namespace

// Returns the packed size in bytes, not the size of the block. The block comes from new[] and
// belongs to the caller, who must release it with delete[]. iBitDepth enters only the size
// calculation; the packing itself is given just the sample count.
int ZrImagePump::pack16BitTo12BitBayerPattern(U16* lpInBuf, U16*& lpOutBuf, int iWidth, int iHeight, int iBitDepth)
{
    const int64_t samples = static_cast<int64_t>(iWidth) * iHeight;
    // For 1920 x 1080 at 16 bits, 2073600 samples take 4147200 bytes, and 12/16 of that is
    // 3110400. The 64-bit arithmetic keeps the intermediate products from overflowing int.
    const int64_t packed = samples * iBitDepth / 8 * 12 / 16;
    const int64_t capacity = std::max<int64_t>(packed, ZrNorvaRawBuffer::packedCapacity(samples));
    // Zero-filled, so no byte of the block is left undefined.
    lpOutBuf = new U16[(capacity + 1) / 2]();
    ZrNorvaRawBuffer::pack12(lpInBuf, reinterpret_cast<uint8_t*>(lpOutBuf), samples);
    return static_cast<int>(packed);
}

void ZrImagePump::norvaSaveBufferToDisk(ElementIdHashedString nodeId, std::string sequenceId, QString file)
{
    InputManager* inputs = m_renderManager->getInputManager();
    inputs->stopAll();
    Buffer* buffer = inputs->getBuffer(nodeId, sequenceId);
    if (!buffer)
        return;

    // Without a timeline panel these defaults go to frameRange: no in or out mark, position 0 and
    // the full buffer size.
    long in = -1;
    long out = -1;
    long position = 0;
    long count = static_cast<long>(buffer->size());
    NorvaTimelinePanel* panel = m_viewer ? m_viewer->timelinePanel() : nullptr;
    if (panel)
    {
        in = panel->timeline()->timescale()->getIn(true);
        out = panel->timeline()->timescale()->getOut(true);
        position = panel->positionOnTimeline(nodeId, sequenceId);
        count = panel->sequenceFrameCount(nodeId, sequenceId);
    }
    long first = 0;
    long last = 0;
    ZrNorvaRawBuffer::frameRange(in, out, position, count, first, last);
    // Both ends are inclusive, so 10 to 19 is 10 frames. An empty range must come back with last
    // one below first, such as 0 and -1, to be caught by the test for 0.
    const long frames = last - first + 1;

    int64_t offsetX = 0;
    int64_t offsetY = 0;
    if (nodeId.type() == "Norva")
    {
        offsetX = storedInt(m_renderManager, nodeId, "InputImageOffsetX");
        offsetY = storedInt(m_renderManager, nodeId, "InputImageOffsetY");
    }

    // Tested before the wait cursor is set, so this return has no cursor to restore.
    if (frames == 0)
    {
        KivoMessageBox::information(nullptr, "Norva Save Buffer To Disk", "Buffer is empty, nothing to save.",
                                    QString());
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QFileInfo info(file);
    // The comparison is case-sensitive, and any other extension selects kvo. Since baseName ends
    // at the first dot, "shot.v2.norva" gives the base "shot" and the norva format.
    const bool norva = info.suffix() == "norva";
    const QString suffix = norva ? "norva" : "kvo";
    const QString directory = info.absoluteDir().absolutePath();
    const QString baseName = info.baseName();
    // Taken from the highest frame number, so one digit count serves the whole series.
    const int digits = ZrNorvaRawBuffer::digitsOf(last);
    QString frameRate;
    if (nodeId.type() == "HD Input")
    {
        boost::any value = m_renderManager->getNodeParameterStore()->get(nodeId, "FrameRate");
        if (const std::string* text = boost::any_cast<std::string>(&value))
            frameRate = QString::fromStdString(*text);
    }

    QProgressDialog progress("Writing files...", "Cancel", static_cast<int>(first), static_cast<int>(last), &m_window);
    progress.setWindowModality(Qt::WindowModal);

    for (long n = first; n <= last; ++n)
    {
        // For a window-modal dialog setValue also processes events, which is how a click on Cancel
        // gets through before the next line asks for it.
        progress.setValue(static_cast<int>(n));
        if (progress.wasCanceled())
            break;
        const QString shownName = directory + "/" + baseName + "_" + QString::number(n) + "." + suffix;
        try
        {
            QFile output(ZrNorvaRawBuffer::fileName(directory, baseName, digits, n, norva));
            if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
            {
                qCritical().noquote() << "Error writing to" << shownName << ":" << output.errorString();
                break;
            }
            BufferElement* element = buffer->get(static_cast<uint32_t>(n));
            if (!element)
                continue;
            if (norva)
            {
                // Header and image data are joined in one block, so a single length comparison
                // covers both.
                QByteArray block = ZrNorvaRawBuffer::norvaHeader(*element, offsetX, offsetY);
                block.append(reinterpret_cast<const char*>(element->data()), static_cast<int>(element->size()));
                if (output.write(block) != block.size())
                {
                    qCritical().noquote() << "Error writing to" << shownName;
                    break;
                }
                continue;
            }
            PelagornMetaData pelagorn;
            const bool capture = nodeId.type() == "HD Input" && pelagornOf(*element, pelagorn);
            QByteArray header = ZrNorvaRawBuffer::kivoHeader(*element, capture ? &pelagorn : nullptr, frameRate);
            if (output.write(header) != header.size())
            {
                qCritical().noquote() << "Error writing header to" << shownName;
                break;
            }
            // Twelve bits per sample, widened before multiplying. It equals the size the packing
            // function computes for a depth of 16, and it is this size, not the possibly larger
            // allocation, that is written.
            const int64_t dataSize = static_cast<int64_t>(element->width()) * 12 * element->height() / 8;
            const int64_t samples = static_cast<int64_t>(element->width()) * element->height();
            // Never read past the element's own samples.
            std::vector<uint16_t> samplesIn(static_cast<size_t>(samples), 0);
            // Copies two bytes per sample at most. If the element holds less, the remaining
            // samples keep the zeros they were created with.
            std::memcpy(samplesIn.data(), element->data(),
                        static_cast<size_t>(std::min<uint64_t>(element->size(), samples * 2)));
            U16* packed = nullptr;
            pack16BitTo12BitBayerPattern(samplesIn.data(), packed, static_cast<int>(element->width()),
                                         static_cast<int>(element->height()), 16);
            // Takes over the new[] block, so it is freed on the break below as well as at the end
            // of the pass.
            std::unique_ptr<U16[]> owner(packed);
            if (output.write(reinterpret_cast<const char*>(packed), dataSize) != dataSize)
            {
                qCritical().noquote() << "Error writing data to" << shownName;
                break;
            }
        }
        catch (ErrorValue& error)
        {
            qCritical() << error.getMsg().c_str();
            break;
        }
    }
    // Finishing, cancelling, the breaks and a caught ErrorValue all lead here, so the override
    // cursor set above is taken off again.
    progress.setValue(progress.maximum());
    QApplication::restoreOverrideCursor();
    progress.close();
}
} // namespace Zr
