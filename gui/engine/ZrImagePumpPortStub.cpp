// Port-dependent parts until the editor's ports land.
#include "gui/engine/ImageDisplayQueue.h"
#include "gui/engine/ZrImagePump.h"

namespace Zr
{
ZrNodePort* ZrImagePump::getRenderPort(ZrNodePort* port)
{
    return port;
}

void ZrImagePump::setPreviewNodePort(ZrNodePort* port)
{
    m_previewPort = port;
    m_renderPort = port;
    enablePreview(port != nullptr);
}

ErrorValue ZrImagePump::updateRenderTargets(ZrNodeMatrixEditor&)
{
    return ErrorValue();
}
} // namespace Zr

namespace Kivo
{
namespace HalvaronLib
{
void ImageDisplayQueue::showRecord(Image&) {}
} // namespace HalvaronLib
} // namespace Kivo
