#ifndef GUI_NODEMATRIX_ZRNODEMATRIXEDITORNODESETUP_H
#define GUI_NODEMATRIX_ZRNODEMATRIXEDITORNODESETUP_H

#include <QString>

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;

// Steps shared by the editor operations that make processing nodes (adding, copying, inserting,
// morphing).
namespace ZrNodeMatrixEditorNodeSetup
{
extern const char* const EditorTitle;
// A freshly created UUID in braces: the name of every node and wire the editor makes.
QString newNodeName();
// Builds the node's panel from its node script.
void buildPanel(ZrNodeMatrixEditor& editor, ZrNode* node);
void applyOverrides(ZrNodeMatrixEditor& editor, ZrNode* node);
void addTypePorts(ZrNodeMatrixEditor& editor, ZrNode* node);
// Enable/disable permission, then the type's default processor.
void finishPanel(ZrNodeMatrixEditor& editor, ZrNode* node);
// Modal box with OK and Cancel; true on OK.
bool askOkCancel(const QString& text);
} // namespace ZrNodeMatrixEditorNodeSetup
} // namespace Zr

#endif
