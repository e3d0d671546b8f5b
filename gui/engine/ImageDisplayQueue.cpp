// Placeholder bodies until the display queue lands; lets the library link.
#include "gui/engine/ImageDisplayQueue.h"
#include "gui/engine/ZrImagePump.h"

#include "gui/app/HalvaronApplicationWindow.h"

namespace Kivo
{
namespace HalvaronLib
{
ImageDisplayQueue::Image::Image(velora::Gpu& gpu) : texture(gpu), frameNumber(0), m_gpu(&gpu) {}
ImageDisplayQueue::ImageDisplayQueue(HalvaronApplicationWindow& window, Zr::ZrImagePump& imagePump)
    : QObject(nullptr), m_window(window), m_imagePump(imagePump), m_viewer(nullptr)
{
}
ImageDisplayQueue::~ImageDisplayQueue() = default;
void ImageDisplayQueue::setViewer(Zr::ZrViewer* viewer)
{
    m_viewer = viewer;
}
void ImageDisplayQueue::push(const Image&) {}
ImageDisplayQueue::Image ImageDisplayQueue::pop()
{
    return Image(m_window.gpu());
}
int ImageDisplayQueue::queueSize()
{
    return 0;
}
QString ImageDisplayQueue::statisticsText(const Graph::ProcessStatistic&)
{
    return QString();
}
QSize ImageDisplayQueue::previewSize(int, int)
{
    return QSize(1, 1);
}
void ImageDisplayQueue::resetProcessingStats() {}
void ImageDisplayQueue::customEvent(QEvent*) {}
} // namespace HalvaronLib
} // namespace Kivo

