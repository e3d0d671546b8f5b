// Which normal outputs of a node the stored processing renders to disk.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrPortSelectionDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QCursor>
#include <QMap>

namespace Zr
{
namespace
{
// A missing engine counts as a refusal naming the operation, as every engine wrapper does.
ErrorValue addTarget(ZrNodeMatrixImagePumpInterface* pump, const ZrNode* node, const QString& port)
{
    if (!pump)
        return ErrorValue("ZrNodeMatrixEditor::slotManageRenderPorts has NULL ImagePump.");
    try
    {
        return pump->addProcessingRenderTarget(node->nodeType(), node->nodeName(), port);
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

ErrorValue removeTarget(ZrNodeMatrixImagePumpInterface* pump, const ZrNode* node, const QString& port)
{
    if (!pump)
        return ErrorValue("ZrNodeMatrixEditor::slotManageRenderPorts has NULL ImagePump.");
    try
    {
        return pump->removeProcessingRenderTarget(node->nodeType(), node->nodeName(), port);
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

QString messageOf(const ErrorValue& error)
{
    return QString::fromStdString(error.getMsg());
}
} // namespace

void ZrNodeMatrixEditor::slotManageRenderPorts(ZrNode* node)
{
    if (!node)
        return;
    const QList<Zr::ZrNodePort*> outputs = node->outputPorts(Zr::NormalPort);
    if (outputs.isEmpty())
        return;

    const QString title = QStringLiteral("ZrNodeMatrixEditor");
    if (outputs.size() == 1)
    {
        const QString port = outputs.first()->portName();
        if (node->isProcessingRenderTarget())
        {
            const ErrorValue error = removeTarget(m_imagePump, node, port);
            if (!error.isError())
                node->setProcessingRenderTarget(false);
            else
                KivoMessageBox::warning(nullptr, title, tr("Error removing render target"),
                                        tr("Failed to remove processing render target: port %1 in node %2 (%3):\n%4")
                                            .arg(port, node->nodeName(), node->nodeType(), messageOf(error)));
        }
        else
        {
            const ErrorValue error = addTarget(m_imagePump, node, port);
            if (!error.isError())
                node->setProcessingRenderTarget(true);
            else
                KivoMessageBox::warning(nullptr, title, tr("Error adding render target"),
                                        tr("Failed to add processing render target: port %1 in node %2 (%3):\n%4")
                                            .arg(port, node->nodeName(), node->nodeType(), messageOf(error)));
        }
        return;
    }

    Zr::ZrPortSelectionDialog dialog(node, QStringLiteral("ZrPortSelectionDialog"), nullptr, Qt::WindowFlags());
    const QPoint cursor = QCursor::pos();
    dialog.setWindowFlags(dialog.windowFlags() | Qt::Window);
    dialog.setGeometry(cursor.x(), cursor.y(), 300, 200);
    // Modal before it shows: a dialog already visible would not become modal in exec.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    if (dialog.exec() != QDialog::Accepted)
        return;

    const QMap<QString, bool> result = dialog.result();
    bool anyTarget = false;
    for (auto it = result.constBegin(); it != result.constEnd(); ++it)
    {
        Zr::ZrNodePort* port = node->outputPort(it.key(), Zr::NormalPort);
        if (!port)
            continue;
        const ErrorValue error =
            it.value() ? addTarget(m_imagePump, node, it.key()) : removeTarget(m_imagePump, node, it.key());
        if (!error.isError() || messageOf(error) == QLatin1String("not found"))
            port->setProcessingRenderTarget(it.value());
        else
            KivoMessageBox::warning(nullptr, title,
                                    tr("Failed to manage processing render target: port %1 in node %2 (%3)")
                                        .arg(it.key(), node->nodeName(), node->nodeType()),
                                    messageOf(error));
        if (port->isProcessingRenderTarget())
            anyTarget = true;
    }
    node->setProcessingRenderTarget(anyTarget);
}
} // namespace Zr
