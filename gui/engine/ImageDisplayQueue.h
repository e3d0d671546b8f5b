#ifndef GUI_ENGINE_IMAGEDISPLAYQUEUE_H
#define GUI_ENGINE_IMAGEDISPLAYQUEUE_H

#include "IpGraph/Graph.h"
#include "gui/engine/ZrImagePumpMetaTypes.h"
#include "OstraIP/OstraImg.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/texture/Texture.h"

#include <QEvent>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <string>

class KivoGPUMainWindow;

namespace velora
{
class Gpu;
}

namespace Zr
{
class ZrImagePump;
class ZrViewer;
} // namespace Zr

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;

// Brings rendered outputs from the engine's worker thread to the screen. At most one record per
// node waits; each pass of the interface thread's event loop shows one record.
class ImageDisplayQueue : public QObject
{
    Q_OBJECT

public:
    // One rendered output on its way to the screen; copies share texture, planes and strings.
    class Image
    {
    public:
        explicit Image(velora::Gpu& gpu);
        Image(const Image& other) = default;
        // Shares the other record's planes: image assignment would copy pixels between sizes.
        Image& operator=(const Image& other);

        velora::Gpu& gpu() const { return *m_gpu; }
        // Planes and size of the CPU image; 0 when it is empty.
        int imagePlanes() const;
        long imageWidth() const;
        long imageHeight() const;

        velora::Texture texture;
        Ravell::img<unsigned short> image;
        MetaDataMap metaData;
        // The node id as text: "ElementID(" type ":" name ")".
        QString key;
        uint32_t frameNumber;
        QString nodeName;
        QString nodeType;
        QString portName;
        ErrorValue processingError;
        Graph::ProcessStatistic processingStatistic;

    private:
        velora::Gpu* m_gpu;
    };

    class ImageInQueueEvent : public QEvent
    {
    public:
        static const QEvent::Type mType = static_cast<QEvent::Type>(1000);
        ImageInQueueEvent() : QEvent(mType) {}
    };

    ImageDisplayQueue(HalvaronApplicationWindow& window, Zr::ZrImagePump& imagePump);
    ~ImageDisplayQueue() override;

    void setViewer(Zr::ZrViewer* viewer);
    // Any thread.
    void push(const Image& record);
    Image pop();
    int queueSize();
    const MetaDataMap& metaData() const { return m_metaData; }

    // The statistics table of one frame's entries; also adds them to the per-node accumulators.
    QString statisticsText(const Graph::ProcessStatistic& statistic);
    // The preview picture size for a texture: about 600 pixels wide, never below 1 x 1.
    static QSize previewSize(int textureWidth, int textureHeight);

public slots:
    void resetProcessingStats();

signals:
    void viewerImageReady(QString nodeName, QString portName, QImage image);
    void metaDataReady(QString nodeName, QString portName, MetaDataMap value);
    void renderedImageInfo(QString nodeName, QString portName, int width, int height);

protected:
    void customEvent(QEvent* event) override;

private:
    ErrorValue uploadImage(Image& record);
    ErrorValue makePreviewPicture(Image& record, QImage& picture);
    void showRecord(Image& record);

    KivoGPUMainWindow& m_window;
    Zr::ZrImagePump& m_imagePump;
    Zr::ZrViewer* m_viewer;
    QMutex m_mutex;
    QList<Image> m_list;
    std::map<std::string, Graph::NodeStatisticAccumulator> m_statistics;
    MetaDataMap m_metaData;
};
} // namespace HalvaronLib
} // namespace Kivo

#endif
