#ifndef GUI_NODEMATRIX_ZRNODERENAMINGDIALOG_H
#define GUI_NODEMATRIX_ZRNODERENAMINGDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QLineEdit>
#include <QList>

namespace Zr
{
class ZrNode;
class ZrNodeMatrixEditor;

// A name edit that knows its node.
class ZrNodeNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    ZrNodeNameEdit(Zr::ZrNode* node, QWidget* parent = nullptr);
    ~ZrNodeNameEdit() override;

    Zr::ZrNode* node() const;
};

// Renames the selected nodes with checked, unique names.
class ZrNodeRenamingDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrNodeRenamingDialog(const Zr::ZrNodeMatrixEditor* editor, const QString& objectName, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrNodeRenamingDialog() override;

    // After acceptance: the edits whose text differs from their node's name.
    QList<Zr::ZrNodeNameEdit*> nameEdits() const;
};
} // namespace Zr

#endif
