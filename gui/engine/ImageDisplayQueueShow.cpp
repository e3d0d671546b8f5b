/*
 * Checks a rendered record against the output being previewed and, if they match, puts its picture
 * on the viewer. The preview port is looked up anew for each record, so one rendered for a port
 * the user has since left is dropped. A StereoViewer node takes another path: its picture comes
 * from the two inputs of the engine's node.
 */
#include "gui/engine/ImageDisplayQueue.h"

#include "GpuNodes/NodePortTexture.h"
#include "ImagePump/RenderManager.h"
#include "IpGraph/Node.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QDebug>

namespace Kivo
{
namespace HalvaronLib
{
void ImageDisplayQueue::showRecord(Image& record)
{
    Zr::ZrNodePort* port = m_imagePump.getPreviewNodePort();
    if (!port)
    {
        m_viewer->control()->clear();
        return;
    }
    // A viewed input port shows the image of the output feeding it.
    port = Zr::ZrImagePump::engineOutputPort(port);
    Zr::ZrNode* node = port ? port->node() : nullptr;
    if (!node || node->nodeName() != record.nodeName || port->portName() != record.portName)
        return;
    // Taken over only after the match, so a record of another port leaves metaData() as it was.
    m_metaData = record.metaData;
    if (node->nodeType() != "StereoViewer")
    {
        m_viewer->setImage(record.texture);
        emit renderedImageInfo(record.nodeName, record.portName, record.texture.width(), record.texture.height());
        return;
    }
    RenderManager* engine = m_imagePump.renderManager();
    Node* stereo =
        engine ? engine->findNodeById(ElementIdHashedString("StereoViewer", record.nodeName.toStdString())) : nullptr;
    if (!stereo)
        return;
    NodePortInTexture* left = dynamic_cast<NodePortInTexture*>(stereo->getInPort("left eye"));
    NodePortInTexture* right = dynamic_cast<NodePortInTexture*>(stereo->getInPort("right eye"));
    // A port that is not a NodePortInTexture casts to null; the viewer then keeps its present
    // picture.
    if (left && right)
    {
        try
        {
            m_viewer->setStereoImage(left->getTexture(), right->getTexture());
        }
        catch (ErrorValue& error)
        {
            qWarning() << "!!!queueImageEvent ERROR" << error.getMsg().c_str();
        }
    }
}

} // namespace HalvaronLib
} // namespace Kivo
