#include "gui/engine/ZrImagePump.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewSfxCrop.h"
#include "gui/viewer/KivoViewSfxGeometry.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QDebug>

namespace Zr
{
ZrNodePort* ZrImagePump::getRenderPort(ZrNodePort* port)
{
    if (!port)
        return nullptr;
    if (port->role() == ZrNodePort::Input)
        return port;
    if (port->role() == ZrNodePort::Output)
    {
        QList<ZrNodeWire*> wires = port->wire();
        if (wires.size() == 1 && wires.front())
            return wires.front()->destPort();
    }
    return nullptr;
}

ZrNodePort* ZrImagePump::engineOutputPort(ZrNodePort* port)
{
    if (!port || port->role() != ZrNodePort::Input)
        return port;
    QList<ZrNodeWire*> wires = port->wire();
    if (wires.size() != 1 || !wires.front())
        return nullptr;
    ZrNodeWire* wire = wires.front();
    return wire->sourcePort() == port ? wire->destPort() : wire->sourcePort();
}

void ZrImagePump::setPreviewNodePort(ZrNodePort* port)
{
    if (port)
    {
        m_previewPort = port;
        ZrNodePort* renderPort = getRenderPort(port);
        m_renderPort = renderPort ? renderPort : port;
        QString type = port->node() ? port->node()->nodeType() : QString();
        bool output = port->role() == ZrNodePort::Output;
        if (m_viewer && m_viewer->control())
        {
            KivoView& view = m_viewer->control()->view();
            if (type == "Crop" && output)
                view.crop().enable();
            else
                view.crop().disable();
            if (type == "LaserRender" && output)
                view.geometry().enable();
            else
                view.geometry().disable();
        }
        enablePreview(true);
        return;
    }
    qDebug() << "ZrImagePump::setPreviewNode: Disabling preview";
    m_previewPort = nullptr;
    m_renderPort = nullptr;
    if (m_viewer)
        clearViewer();
    enablePreview(false);
}

} // namespace Zr
