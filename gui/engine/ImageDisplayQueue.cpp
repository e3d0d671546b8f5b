/*
 * Carries rendered images from push() to the viewer through the event loop. push() stores a record
 * and posts an event; customEvent() takes one record per event, uploads its image or reads back a
 * preview where needed, shows the result or the error, and emits the picture and the metadata. It
 * then posts a further event while records remain, so other events get a turn between two images.
 * The mutex guards the list, and the handler runs in the thread this object lives in, whichever
 * thread pushed.
 */
#include "gui/engine/ImageDisplayQueue.h"

#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"
#include "ImagePump/RenderManager.h"
#include "IpGraph/Node.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>


#include <algorithm>
#include <cmath>

namespace Kivo
{
namespace HalvaronLib
{
const QEvent::Type ImageDisplayQueue::ImageInQueueEvent::mType;

namespace
{
// OpenGL values of the display textures.
const unsigned kTextureRectangle = 0x84F5;
const unsigned kNearest = 0x2600;
const unsigned kClampToEdge = 0x812F;

bool hasImage(const ImageDisplayQueue::Image& record)
{
    return record.imagePlanes() > 0 && record.imageWidth() > 0 && record.imageHeight() > 0;
}

QString fixed(double value, int decimals)
{
    return QString("%1").arg(value, 0, 'f', decimals, QChar(' '));
}
} // namespace

ImageDisplayQueue::Image::Image(velora::Gpu& gpu) : texture(gpu), frameNumber(0), m_gpu(&gpu) {}

ImageDisplayQueue::Image& ImageDisplayQueue::Image::operator=(const Image& other)
{
    if (this == &other)
        return *this;
    // Members are taken over one by one. A new member has to be added here too, or push() loses it
    // when it replaces a queued record.
    texture = other.texture;
    image.map(other.image);
    metaData = other.metaData;
    key = other.key;
    frameNumber = other.frameNumber;
    nodeName = other.nodeName;
    nodeType = other.nodeType;
    portName = other.portName;
    processingError = other.processingError;
    processingStatistic = other.processingStatistic;
    m_gpu = other.m_gpu;
    return *this;
}

int ImageDisplayQueue::Image::imagePlanes() const
{
    // Reports 0 while no plane is stored, whatever m_dc says. The width and height methods rely on
    // this before they index the first plane.
    return image.m_planes.empty() ? 0 : static_cast<int>(image.m_dc);
}

long ImageDisplayQueue::Image::imageWidth() const
{
    return imagePlanes() > 0 ? static_cast<long>(image.m_planes[0].DX()) : 0;
}

long ImageDisplayQueue::Image::imageHeight() const
{
    return imagePlanes() > 0 ? static_cast<long>(image.m_planes[0].DY()) : 0;
}

// The mutex has to be recursive, because pop() holds it while it calls queueSize(), which locks it
// again.
ImageDisplayQueue::ImageDisplayQueue(HalvaronApplicationWindow& window, Zr::ZrImagePump& imagePump)
    : QObject(nullptr), m_window(window), m_imagePump(imagePump), m_viewer(nullptr), m_mutex(QMutex::Recursive)
{
    Zr::registerImagePumpMetaTypes();
    // Each of the three signals is forwarded to the pump's signal of the same name, so a listener
    // connected to the pump receives them as well.
    connect(this, SIGNAL(viewerImageReady(QString, QString, QImage)), &imagePump,
            SIGNAL(viewerImageReady(QString, QString, QImage)));
    connect(this, SIGNAL(metaDataReady(QString, QString, MetaDataMap)), &imagePump,
            SIGNAL(metaDataReady(QString, QString, MetaDataMap)));
    connect(this, SIGNAL(renderedImageInfo(QString, QString, int, int)), &imagePump,
            SIGNAL(renderedImageInfo(QString, QString, int, int)));
}

ImageDisplayQueue::~ImageDisplayQueue() = default;

void ImageDisplayQueue::setViewer(Zr::ZrViewer* viewer)
{
    // May be null; customEvent() then reports "No viewer available." for a record that brings no
    // error of its own.
    m_viewer = viewer;
}

void ImageDisplayQueue::push(const Image& record)
{
    QMutexLocker lock(&m_mutex);
    // With no error, no texture and no image there is nothing to show, and the record is dropped
    // together with its metadata.
    if (!record.processingError.isError() && !record.texture.isValid() && !hasImage(record))
        return;
    bool replaced = false;
    for (int i = 0; i < m_list.size(); ++i)
    {
        if (m_list[i].key == record.key)
        {
            // A newer record takes the place of the queued one with the same key, so the list
            // holds at most one per key and the order stays: A, B and then a new A leave the new A
            // in front of B.
            m_list[i] = record;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_list.append(record);
    QCoreApplication::postEvent(this, new ImageInQueueEvent());
}

ImageDisplayQueue::Image ImageDisplayQueue::pop()
{
    QMutexLocker lock(&m_mutex);
    // An event can arrive when the list is already empty; a blank record is returned then, and the
    // call never waits.
    if (queueSize() == 0)
        return Image(m_window.gpu());
    return m_list.takeFirst();
}

int ImageDisplayQueue::queueSize()
{
    QMutexLocker lock(&m_mutex);
    return m_list.size();
}

QSize ImageDisplayQueue::previewSize(int textureWidth, int textureHeight)
{
    // A very wide texture would give a height of 0, and the width is then divided
    // by it.
    int height = static_cast<int>(textureHeight / (textureWidth / 600.0));
    // 1920 x 1080 gives a height of 337 and from that a width of 599. For 6000 x 5 the height of 0
    // is raised to 1 and the width becomes 1200, so 600 is a target and not an upper limit. The
    // texture height must be above 0.
    height = std::max(1, height);
    int width = static_cast<int>(textureWidth / (static_cast<double>(textureHeight) / height));
    width = std::max(1, width);
    return QSize(width, height);
}

ErrorValue ImageDisplayQueue::uploadImage(Image& record)
{
    int planes = record.imagePlanes();
    int width = static_cast<int>(record.imageWidth());
    int height = static_cast<int>(record.imageHeight());
    velora::Texture texture(m_window.gpu());
    // One or two planes keep their number; three or more use a texture with four.
    ErrorValue error = texture.create(width, height, planes <= 2 ? planes : 4, kTextureRectangle, kNearest, kNearest,
                                      kClampToEdge, kClampToEdge);
    if (error.isError())
        return error;
    error = TransitionNode::transitionCpuGpu(record.image, texture);
    if (error.isError())
        return error;
    // Assigned only after creation and transfer have both succeeded, so a failure leaves the
    // record's texture as it was.
    record.texture = texture;
    return ErrorValue();
}

ErrorValue ImageDisplayQueue::makePreviewPicture(Image& record, QImage& picture)
{
    QSize size = previewSize(record.texture.width(), record.texture.height());
    QImage result(size, QImage::Format_ARGB32);
    velora::Texture scaled = record.texture.rescaleLinear(size.width(), size.height());
    void* pointer = nullptr;
    velora::Gpu& gpu = m_window.gpu();
    // The pixels are readable only between this map() and the unmap() below, so the loop must not
    // be left early.
    ErrorValue error = gpu.memoryManager()->map(scaled, pointer, veloraMemoryManager::READ);
    if (error.isError())
        return error;
    int planes = scaled.planes();
    int used = std::min(planes, 3);
    const unsigned char* source = static_cast<const unsigned char*>(pointer);
    for (int y = 0; y < size.height(); ++y)
    {
        unsigned char* row = result.scanLine(y);
        // Channels take two bytes and rows follow each other without padding: with 4 planes and a
        // width of 599 a row is 4792 bytes.
        const unsigned char* sourceRow = source + static_cast<size_t>(planes) * 2 * size.width() * y;
        for (int x = 0; x < size.width(); ++x)
        {
            const unsigned char* pixel = sourceRow + static_cast<size_t>(planes) * 2 * x;
            unsigned char bytes[3];
            for (int c = 0; c < 3; ++c)
            {
                // High bytes of the first channels in reverse order; fewer planes
                // repeat the first.
                int channel = used >= 3 ? used - 1 - c : 0;
                if (used < 3 && c < used)
                    channel = used - 1 - c;
                bytes[c] = pixel[channel * 2 + 1];
            }
            // One plane gives the same byte three times, a grey. With two planes the bytes come
            // from channels 1 and 0, and the third repeats bytes[0], which is channel 1.
            if (used < 3)
            {
                for (int c = used; c < 3; ++c)
                    bytes[c] = bytes[0];
            }
            // Format_ARGB32 lies in memory as blue, green, red, alpha on a little-endian machine,
            // hence the reversed channel order. Alpha is set to opaque.
            row[4 * x + 0] = bytes[0];
            row[4 * x + 1] = bytes[1];
            row[4 * x + 2] = bytes[2];
            row[4 * x + 3] = 255;
        }
    }
    error = gpu.memoryManager()->unmap(scaled, veloraMemoryManager::READ);
    if (error.isError())
        return error;
    picture = result;
    return ErrorValue();
}

// Builds the table for one frame and also adds its times to the running sums per node name, so
// calling it twice for the same frame would count that frame twice. The mean and deviation cover
// all frames since the last reset, the total only this one.
QString ImageDisplayQueue::statisticsText(const Graph::ProcessStatistic& statistic)
{
    QString text = "<table style=\"border-style: none;\">";
    double total = 0.0;
    for (const Graph::NodeStatistic& entry : statistic.nodeTimes)
    {
        double t = entry.seconds;
        total += t * 1000.0;
        text += "<tr><td>" + QString::fromStdString(entry.nodeName) + "</td><td align=\"right\">" +
                QString("%1 ms").arg(fixed(t * 1000.0, 2)) + "</td>";
        Graph::NodeStatisticAccumulator& accumulator = m_statistics[entry.nodeName];
        accumulator.sum += t;
        accumulator.sumOfSquares += t * t;
        accumulator.count += 1;
        double mean = accumulator.sum / accumulator.count;
        double variance = 0.0;
        // Sample variance from the running sums, which needs at least two values. Times of 10 ms
        // and 14 ms give a sum of 0.024 and squares of 0.000296, so the variance is 0.000008 and
        // the row shows 12.00 ± 2.828 ms.
        if (accumulator.count > 1)
            variance = (accumulator.sumOfSquares - accumulator.sum * accumulator.sum / accumulator.count) /
                       (accumulator.count - 1);
        // Rounding can push the variance of nearly equal times slightly below 0, and the square
        // root would then be NaN.
        double deviation = std::sqrt(std::max(0.0, variance));
        text += QString("<td>&nbsp;&nbsp;[</td><td "
                        "align=\"right\">%1</td><td>&plusmn;</td><td>%2</td><td "
                        "align=\"left\">ms / %3 fr.]</td></tr>")
                    .arg(fixed(mean * 1000.0, 2), fixed(deviation * 1000.0, 3))
                    .arg(accumulator.count, 0, 10, QChar(' '));
    }
    text += "<tr><td></td><td align=\"right\"></td></tr>";
    text += "<tr><td>total</td><td align=\"right\">" + QString("%1 ms").arg(fixed(total, 2));
    // No frame rate can be given for a total of 0 ms.
    text += total > 0.0 ? QString(" / %1 fps").arg(fixed(1000.0 / total, 2)) : QString(" / - fps");
    text += "</td></tr>";
    text += "</table>";
    return text;
}

void ImageDisplayQueue::resetProcessingStats()
{
    // The next frame starts again with a count of 1 for each node.
    m_statistics.clear();
    m_imagePump.processStatisticDisplay()->setDetailText(QString());
}

void ImageDisplayQueue::customEvent(QEvent* event)
{
    if (event->type() != ImageInQueueEvent::mType || !dynamic_cast<ImageInQueueEvent*>(event))
    {
        event->ignore();
        return;
    }
    Image record = pop();
    // Read before any upload, so it tells whether the record arrived with a texture. The preview
    // depends on this value, whereas the test before showRecord() asks again and so includes an
    // image uploaded here.
    bool textureValid = record.texture.isValid();
    qDebug() << "ImageDisplayQueue::customEvent: texture" << record.frameNumber
             << (textureValid ? QString("%1x%2").arg(record.texture.width()).arg(record.texture.height())
                              : QString("0x0"))
             << (textureValid ? record.texture.planes() : 0) << "(valid" << (textureValid ? "yes" : "no") << ")"
             << "for" << record.nodeType << "finished";
    qDebug() << "ImageDisplayQueue::customEvent: image" << record.frameNumber << record.imagePlanes() << "x"
             << (record.imageHeight()) << "x" << (record.imageWidth()) << "for" << record.nodeType << "finished";

    ErrorValue error;
    QImage picture;
    if (record.processingError.isError())
        error = record.processingError;
    else if (!m_viewer)
        error = ErrorValue("No viewer available.");
    else
    {
        velora::Gpu& gpu = m_window.gpu();
        if (gpu.contextManager())
        {
            gpu.contextManager()->requestContext(nullptr);
            gpu.contextManager()->useContext(nullptr);
        }
        try
        {
            if (!textureValid && record.imagePlanes() > 0)
                error = uploadImage(record);
            // Only a record of type "Viewer" that came with a texture is read back into a picture.
            if (!error.isError() && textureValid && record.nodeType == "Viewer")
                error = makePreviewPicture(record, picture);
        }
        catch (ErrorValue& thrown)
        {
            error = thrown;
        }
    }

    if (error.isError())
    {
        qWarning() << "!!!queueImageEvent ERROR" << error.getMsg().c_str();
        if (m_viewer && m_viewer->control())
        {
            // The error takes the place of the picture before it, as when the viewed port changes:
            // a frame that failed must leave no older picture for the viewer or Save Image.
            m_viewer->control()->clear();
            m_viewer->control()->view().setError(error);
        }
        // The error image goes out through the same signal as a normal picture, whatever the node
        // type.
        picture = m_imagePump.createErrorImage(error);
    }
    else if (record.texture.isValid())
        showRecord(record);

    // A default QImage has width 0, so records without a preview or an error send only their
    // metadata.
    if (picture.width() > 0)
        emit viewerImageReady(record.nodeName, record.portName, picture);
    emit metaDataReady(record.nodeName, record.portName, record.metaData);

    if (!record.processingStatistic.nodeTimes.empty())
        m_imagePump.processStatisticDisplay()->setDetailText(statisticsText(record.processingStatistic));

    // The order matters. If the size were tested first, a push() in between could have its event
    // removed here, and its record would wait until the next push. This way round there is at
    // worst one event too many, which pop() answers with a blank record.
    QCoreApplication::removePostedEvents(this, ImageInQueueEvent::mType);
    if (queueSize() > 0)
        QCoreApplication::postEvent(this, new ImageInQueueEvent());
    event->accept();
}
} // namespace HalvaronLib
} // namespace Kivo
