#include "gui/viewer/widget/ZrViewer.h"

// Preview-port handling; the crop link follows once the editor's node and panel types are in.
namespace Zr
{
bool ZrViewer::previewsCropNode() const
{
    return false;
}

void ZrViewer::setNodePort(Zr::ZrNodePort* port)
{
    m_nodePort = port;
    emit sigNodeConnectionChanged(port);
}

void ZrViewer::onNodeValueChanged(QPair<QString, QString>, QString, QVariant, bool) {}

void ZrViewer::onCropAreaChanged(QRect) {}
} // namespace Zr
