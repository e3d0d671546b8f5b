/*
 * Gives a newly made node its panel, override settings, ports and default processor, and supplies
 * the node names and a question box. The functions keep no state of their own: most pass the node
 * on to the editor, which does the work. Morphing runs them in the order buildPanel,
 * applyOverrides, addTypePorts, finishPanel, and connects wires only after that.
 */
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QUuid>

#include <memory>

namespace Zr
{
namespace ZrNodeMatrixEditorNodeSetup
{
const char* const EditorTitle = "ZrNodeMatrixEditor";

QString newNodeName()
{
    return QUuid::createUuid().toString();
}

// Processing nodes get their panel from their node script; master-control types come with no node
// script, their panel is a plain one that holds the control's settings panel.
void buildPanel(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    // A node that already has a panel keeps it, so a second call changes nothing.
    if (!node || node->parameterWidget())
        return;
    if (node->mode() != MasterControlNode)
    {
        editor.createParameterWidget(*node);
        return;
    }
    auto* panel = new ZrNodeMatrixParameterWidget(editor, *node, node->nodeType(),
                                                  QStringLiteral("ZrNodeMatrixParameterWidget_") + node->nodeName());
    panel->setTile(qMakePair(node->nodeType(), node->nodeName()));
    node->setParameterWidget(panel);
}

void applyOverrides(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    editor.applyOverrideSettings(node);
}

void addTypePorts(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    editor.addPorts(node, node->nodeType());
    editor.addStandardSlavePort(node);
}

void finishPanel(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    editor.setAllowEnableDisable(node);
    editor.selectDefaultProcessor(node);
}

bool askOkCancel(const QString& text)
{
    std::unique_ptr<KivoMessageBox> box(new KivoMessageBox(EditorTitle, text, QString(), nullptr));
    // The buttons must be set before button(Ok) is asked for, since it returns null for a button
    // the box does not have.
    box->buttonBox()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->buttonBox()->button(QDialogButtonBox::Ok)->setDefault(true);
    box->setIcon(KivoMessageBox::Question);
    // Cancel and closing the box both count as no.
    return box->exec() == QDialog::Accepted;
}
} // namespace ZrNodeMatrixEditorNodeSetup
} // namespace Zr
