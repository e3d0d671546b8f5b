#ifndef GUI_NODEMATRIX_ZRNODEMATRIXEDITORHOOKS_H
#define GUI_NODEMATRIX_ZRNODEMATRIXEDITORHOOKS_H

#include <QString>

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;

// The editor's transfer of a node's panel between its tile and the export view, reached through
// the meta-object; false while the editor has no such slot.
bool transferNodeToView(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode* node, const QString& view);
} // namespace Zr

#endif
