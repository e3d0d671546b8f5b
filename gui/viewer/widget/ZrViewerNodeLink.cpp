/*
 * Ties the viewer to the node whose output it previews. setNodePort() moves the parameter
 * connection to the new node, loads a crop node's rectangle into the overlay and shows the tool
 * panels that fit the node type. After that, edits in the parameter panel reach the overlay
 * through onNodeValueChanged(), and a changed overlay rectangle reaches the parameters through
 * onCropAreaChanged(). Both directions compare before they write, so a value that is already in
 * place isn't sent round again.
 */
#include "gui/viewer/widget/ZrViewer.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewerCropPanel.h"
#include "gui/viewer/widget/ZrViewerMaskPanel.h"
#include "gui/viewer/widget/ZrViewerStereoPanel.h"

#include <QApplication>
#include <QCursor>

// The crop node's four integer parameters and the crop overlay's inclusive rectangle, both ways.
namespace Zr
{
namespace
{
// Null when the port, its node or the node's parameter widget is missing, so callers need just one
// check.
ZrNodeMatrixParameterWidget* panelOf(ZrNodePort* port)
{
    return port && port->node() ? port->node()->parameterWidget() : nullptr;
}

// QRect's corner points are inclusive, hence the -1: x = 10 and dx = 100 give left 10 and right
// 109.
QRect cropRect(int x, int y, int dx, int dy)
{
    return QRect(QPoint(x, y), QPoint(x + dx - 1, y + dy - 1));
}
} // namespace

// Also guarantees that m_nodePort and its parameter widget exist, which onCropAreaChanged() relies
// on.
bool ZrViewer::previewsCropNode() const
{
    return m_nodePort && panelOf(m_nodePort) && m_nodePort->node()->nodeType().contains("Crop");
}

void ZrViewer::setNodePort(Zr::ZrNodePort* port)
{
    // only the previewed node's panel feeds onNodeValueChanged
    if (m_nodeValueConnection)
        disconnect(m_nodeValueConnection);
    // Cleared at once because the early returns below make no new connection.
    m_nodeValueConnection = QMetaObject::Connection();
    m_nodePort = port;
    // Sent for a null port too, and before the panels below are updated.
    emit sigNodeConnectionChanged(port);
    if (!port)
    {
        if (m_control)
            m_control->clear();
        if (m_maskPanel)
            m_maskPanel->hide();
        if (m_cropPanel)
            m_cropPanel->hide();
        if (m_stereoPanel)
            m_stereoPanel->hide();
        return;
    }
    ZrNodeMatrixParameterWidget* panel = panelOf(port);
    if (!panel)
        return;
    // Kept so that the next call can cut exactly this connection.
    m_nodeValueConnection =
        connect(panel, &ZrNodeMatrixParameterWidget::nodeMessage, this, &ZrViewer::onNodeValueChanged);
    const QString type = port->node()->nodeType();
    if (type.contains("Crop") && m_control)
    {
        const QRect area =
            cropRect(panel->currentSetting("setCropX").toInt(), panel->currentSetting("setCropY").toInt(),
                     panel->currentSetting("setCropDX").toInt(), panel->currentSetting("setCropDY").toInt());
        m_control->view().crop().setArea(area, false);
        if (m_cropPanel)
            m_cropPanel->reset();
    }
    if (m_maskPanel)
        m_maskPanel->setVisible(type.contains("LaserRender"));
    if (m_cropPanel)
        m_cropPanel->setVisible(type.contains("Crop"));
    if (m_stereoPanel)
        m_stereoPanel->setVisible(type.contains("StereoViewer"));
}

void ZrViewer::onNodeValueChanged(QPair<QString, QString> strTypeAndName, QString strParameter, QVariant varValue,
                                  bool render)
{
    Q_UNUSED(render);
    // The sender must be a crop node as well as the previewed one.
    if (!m_control || !previewsCropNode() || !strTypeAndName.first.contains("Crop"))
        return;
    KivoViewSfxCrop& crop = m_control->view().crop();
    const QRect current = crop.area();
    QRect area = current;
    const int value = varValue.toInt();
    // moveLeft and moveTop shift the whole rectangle and keep its size, so a new X or Y leaves DX
    // and DY alone. The size cases move just the far edge: with left 10, a DX of 50 sets right to
    // 59.
    if (strParameter == "setCropX")
        area.moveLeft(value);
    else if (strParameter == "setCropY")
        area.moveTop(value);
    else if (strParameter == "setCropDX")
        area.setRight(area.left() + value - 1);
    else if (strParameter == "setCropDY")
        area.setBottom(area.top() + value - 1);
    if (area != current)
        crop.setArea(area, true);
}

void ZrViewer::onCropAreaChanged(QRect rect)
{
    if (!previewsCropNode())
        return;
    ZrNodeMatrixParameterWidget* panel = panelOf(m_nodePort);
    // Override cursors form a stack, so each set needs its restore; don't return between here and
    // the end.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const int x = panel->currentSetting("setCropX").toInt();
    const int y = panel->currentSetting("setCropY").toInt();
    const int dx = panel->currentSetting("setCropDX").toInt();
    const int dy = panel->currentSetting("setCropDY").toInt();
    if (rect.left() != x || rect.right() != x + dx - 1 || rect.top() != y || rect.bottom() != y + dy - 1)
    {
        // Size is counted with both edges included: left 10 and right 109 give 109 - 10 + 1 = 100.
        // All four values are preset before the single execPresets().
        panel->preset("setCropX", rect.left());
        panel->preset("setCropY", rect.top());
        panel->preset("setCropDX", rect.right() - rect.left() + 1);
        panel->preset("setCropDY", rect.bottom() - rect.top() + 1);
        panel->execPresets();
    }
    QApplication::restoreOverrideCursor();
}
} // namespace Zr
