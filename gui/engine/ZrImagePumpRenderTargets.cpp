#include "gui/engine/ZrImagePump.h"

#include "ImagePump/RenderManager.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QDebug>

#include <algorithm>

namespace Zr
{
ErrorValue ZrImagePump::updateRenderTargets(ZrNodeMatrixEditor& editor)
{
    qDebug() << "ZrImagePump::updateRenderTargets";
    m_renderTargets.clear();
    ZrNodeMatrixGraphicsScene* scene = editor.scene();
    if (scene)
    {
        for (ZrNode* node : scene->nodes())
        {
            for (ZrNodePort* port : node->ports())
            {
                if (!port->renderTarget())
                    continue;
                // An output without a single wire (the end of a branch, a viewer node's output) is
                // rendered itself, as the preview does.
                ZrNodePort* renderPort = getRenderPort(port);
                if (!renderPort)
                    renderPort = port;
                // A single input entry would make the engine refuse the whole list.
                renderPort = engineOutputPort(renderPort);
                if (!renderPort || !renderPort->node())
                    continue;
                std::string entry =
                    renderPort->node()->nodeName().toStdString() + "." + renderPort->portName().toStdString();
                if (std::find(m_renderTargets.begin(), m_renderTargets.end(), entry) != m_renderTargets.end())
                    continue;
                qDebug() << QString::asprintf("ZrImagePump::updateRenderTargets: adding %s.%s",
                                              renderPort->node()->nodeType().toStdString().c_str(), entry.c_str());
                m_renderTargets.push_back(entry);
            }
        }
    }
    ErrorValue error = m_renderManager->setRenderTargets(m_renderTargets);
    if (error.isError())
        return ErrorValue("%s", error.getMsg().c_str());
    return ErrorValue();
}

} // namespace Zr
