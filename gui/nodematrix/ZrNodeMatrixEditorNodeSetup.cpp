#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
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

void buildPanel(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    Q_UNUSED(editor);
    Q_UNUSED(node);
}

void applyOverrides(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    Q_UNUSED(editor);
    Q_UNUSED(node);
}

void addTypePorts(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    editor.addPorts(node, node->nodeType());
    editor.addStandardSlavePort(node);
}

void finishPanel(ZrNodeMatrixEditor& editor, ZrNode* node)
{
    Q_UNUSED(editor);
    Q_UNUSED(node);
}

bool askOkCancel(const QString& text)
{
    std::unique_ptr<KivoMessageBox> box(new KivoMessageBox(EditorTitle, text, QString(), nullptr));
    box->buttonBox()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->buttonBox()->button(QDialogButtonBox::Ok)->setDefault(true);
    box->setIcon(KivoMessageBox::Question);
    return box->exec() == QDialog::Accepted;
}
} // namespace ZrNodeMatrixEditorNodeSetup
} // namespace Zr
