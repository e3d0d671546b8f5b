#ifndef GUI_NODEMATRIX_ZRPORTSELECTIONDIALOG_H
#define GUI_NODEMATRIX_ZRPORTSELECTIONDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QMap>
#include <QString>

namespace Zr
{
class ZrNode;

// Chooses which normal output ports of a node are processing render targets.
class ZrPortSelectionDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrPortSelectionDialog(Zr::ZrNode* node, const QString& objectName, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrPortSelectionDialog() override;

    // Port name to checked state, filled by "Apply".
    QMap<QString, bool> result() const;
};
} // namespace Zr

#endif
