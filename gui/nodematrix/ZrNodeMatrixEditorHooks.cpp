#include "gui/nodematrix/ZrNodeMatrixEditorHooks.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include <QMetaObject>

namespace Zr
{
bool transferNodeToView(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode* node, const QString& view)
{
    for (const char* nodeTypeName : {"Zr::ZrNode*", "ZrNode*"})
    {
        const QByteArray signature = QByteArray("slotTransferNode(") + nodeTypeName + ",QString)";
        if (editor.metaObject()->indexOfSlot(signature.constData()) < 0)
            continue;
        return QMetaObject::invokeMethod(&editor, "slotTransferNode", Qt::DirectConnection,
                                         QGenericArgument(nodeTypeName, &node), Q_ARG(QString, view));
    }
    return false;
}
} // namespace Zr
