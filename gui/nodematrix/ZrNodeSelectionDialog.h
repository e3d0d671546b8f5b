#ifndef GUI_NODEMATRIX_ZRNODESELECTIONDIALOG_H
#define GUI_NODEMATRIX_ZRNODESELECTIONDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QPair>
#include <QString>

class NodeCategory;

namespace Zr
{
// Picks node types from the category tree to add nodes.
class ZrNodeSelectionDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrNodeSelectionDialog(const NodeCategory& categories, const QString& objectName, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrNodeSelectionDialog() override;

    // (node type, fresh node name) per selected leaf entry, in selection order.
    QList<QPair<QString, QString>> selectedTypes() const;
};
} // namespace Zr

#endif
