#ifndef GUI_NODEMATRIX_ZRNODERENAMINGDIALOG_H
#define GUI_NODEMATRIX_ZRNODERENAMINGDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QLineEdit>
#include <QList>

class QAbstractButton;
class QDialogButtonBox;
class QRegExpValidator;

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

private:
    Zr::ZrNode* m_node;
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
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    // Checks the field that sent the signal.
    void validateName();
    void slotButtonClicked(QAbstractButton* button);

private:
    bool fieldAcceptable(const ZrNodeNameEdit* field) const;
    void warnNotAccepted() const;

    QList<Zr::ZrNode*> m_allNodes;
    QList<Zr::ZrNode*> m_selectedNodes;
    QList<Zr::ZrNode*> m_otherNodes;
    QList<Zr::ZrNodeNameEdit*> m_nameEdits;
    QDialogButtonBox* m_buttonBox;
    QRegExpValidator* m_validator;
};
} // namespace Zr

#endif
