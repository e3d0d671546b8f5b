// The main window's shortcut for the sequence browser of the graph's file input.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"

namespace Zr
{
void ZrNodeMatrixEditor::slotManageSequenceBrowserDialog()
{
    if (!m_scene)
        return;
    for (ZrNode* node : m_scene->nodes(QStringLiteral("FileReader")))
    {
        ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
        if (!panel)
            continue;
        if (auto* browser = dynamic_cast<ZrNodeMatrixSequenceBrowser*>(panel->childWidget(QStringLiteral("filename"))))
            browser->toggleDialog();
        return;
    }
}
} // namespace Zr
