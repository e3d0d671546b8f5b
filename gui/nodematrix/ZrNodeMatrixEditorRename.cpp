// Renaming the selected nodes: the old names are rewritten in the four XML sections the engine
// facade holds; the processing is then saved and reloaded under the new names.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeRenamingDialog.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <memory>

namespace Zr
{
void ZrNodeMatrixEditor::slotExecuteRenameNode()
{
    if (!m_imagePump)
        return;
    QStringList names;
    for (const ZrNode* node : m_scene->currentNodeSelection())
    {
        if (node)
            names.append(node->nodeName());
    }
    for (const QString& name : names)
    {
        if (ZrNode* node = m_scene->node(name))
            m_scene->requestSelection(node, true);
    }

    QList<ZrNodeNameChange> changes;
    {
        std::unique_ptr<ZrNodeRenamingDialog> dialog(
            new ZrNodeRenamingDialog(this, QStringLiteral("ZrNodeRenamingDialog"), this));
        if (dialog->exec() != QDialog::Accepted)
            return;
        for (const ZrNodeNameEdit* edit : dialog->nameEdits())
        {
            // The dialog judged the simplified text; that is the name.
            if (edit && edit->node())
                changes.append(ZrNodeNameChange(edit->node()->nodeName(), edit->text().simplified()));
        }
    }
    if (changes.isEmpty())
        return;
    rewriteNodeNames(m_imagePump->getGraphXmlHandle(), m_imagePump->getOutputXmlHandle(),
                     m_imagePump->getMasterControlXmlHandle(), m_imagePump->getGuiXmlHandle(), changes);
    emit nodeNamesModified();
}
} // namespace Zr
