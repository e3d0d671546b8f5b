// Node scripts seen from the editor: re-reading changed scripts and the job context as script
// globals.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QFileInfo>

namespace Zr
{
namespace
{
// The panel back in its tile, detached and deleted; the tile forgets it. It leaves the tile's
// proxy first: a proxy whose widget is destroyed destroys itself, and the tile keeps using it.
void dropPanel(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode* node, Zr::ZrNodeMatrixParameterWidget* panel)
{
    editor.reclaimParameterWidget(node);
    node->setParameterWidget(nullptr);
    if (node->hasProxyContent(panel))
        node->unloadProxy();
    delete panel;
}
} // namespace

void ZrNodeMatrixEditor::slotRefreshScripts()
{
    if (!m_imagePump)
        return;
    // Nodes of one type run one script: its fault is told once.
    const KivoMessageBoxOnce once;
    QString report;
    for (Zr::ZrNode* node : m_scene->nodes())
    {
        m_scene->requestSelection(node, false);
        if (node->mode() != Zr::ProcessingNode)
            continue;
        report +=
            QStringLiteral("Checking: ") + node->nodeName() + QLatin1Char('/') + node->nodeType() + QLatin1Char('\n');
        const QString firstPath = deriveScriptPath(node->nodeType());
        const QString secondPath = firstPath + QLatin1Char('n');
        const QFileInfo first(firstPath);
        const QFileInfo second(secondPath);
        Zr::ZrNodeMatrixParameterWidget* panel = node->parameterWidget();

        if (panel && first.exists())
        {
            const bool outdated =
                (second.exists() && second.lastModified() != panel->timeStamp(QStringLiteral(".jsn"))) ||
                first.lastModified() != panel->timeStamp(QStringLiteral(".js"));
            if (!outdated)
                continue;
            report += QStringLiteral("- Updating parameter widget.\n");
            reclaimParameterWidget(node);
            Zr::ZrNodeMatrixParameterWidget* fresh = createParameterWidget(*node);
            if (!fresh)
            {
                // The script made no panel: the node is left without one rather than with a deleted one.
                dropPanel(*this, node, panel);
                continue;
            }
            applyOverrideSettings(node);
            const Zr::ZrNodeMatrixNodeInfo flags = m_nodeInfos.value(node->nodeType());
            fresh->enableProcessorSwitch(flags.cpuImplemented && flags.gpuImplemented);
            setAllowEnableDisable(node);
            const QString renderMode =
                m_imagePump->getNodeParameter(node->nodeType(), node->nodeName(), QStringLiteral("rendermode"))
                    .toString();
            fresh->selectProcessor(renderMode == QLatin1String("cpu") ? Zr::ZrNodeMatrixParameterWidget::CPU
                                                                      : Zr::ZrNodeMatrixParameterWidget::GPU);
            if (fresh != panel)
                delete panel;
        }
        else if (panel)
        {
            report += QStringLiteral("- Removing parameter widget.\n");
            dropPanel(*this, node, panel);
        }
        else if (first.exists())
        {
            report += QStringLiteral("- Creating parameter widget.\n");
            createParameterWidget(*node);
            applyOverrideSettings(node);
        }
        else
        {
            report += QStringLiteral("- No script available for this node.\n");
        }
    }
    if (!report.isEmpty())
        KivoMessageBox::information(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                    QStringLiteral("Node refreshment report"), report);
}

void ZrNodeMatrixEditor::slotSetScriptingContext(const QList<QPair<QString, QVariant>>& context)
{
    for (const QPair<QString, QVariant>& pair : context)
    {
        switch (pair.second.type())
        {
            case QVariant::String:
                setScriptContext<QString>(pair.first, pair.second.toString());
                break;
            case QVariant::Bool:
                setScriptContext<bool>(pair.first, pair.second.toBool());
                break;
            case QVariant::Int:
                setScriptContext<int>(pair.first, pair.second.toInt());
                break;
            case QVariant::UInt:
                setScriptContext<unsigned int>(pair.first, pair.second.toUInt());
                break;
            case QVariant::Double:
                setScriptContext<double>(pair.first, pair.second.toDouble());
                break;
            default:
                break; // other types have no script form here
        }
    }
}
} // namespace Zr
