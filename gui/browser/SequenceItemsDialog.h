#ifndef GUI_BROWSER_SEQUENCEITEMSDIALOG_H
#define GUI_BROWSER_SEQUENCEITEMSDIALOG_H

#include "gui/browser/FolderItemModel.h"
#include "gui/toolkit/KivoGroupDialog.h"

class AExtLineEdit;
class IntFixupValidator;
class QDialogButtonBox;

// Adjusts a row's name pattern, frame range and increment; writes them back on OK.
class SequenceItemsDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    SequenceItemsDialog(FolderItemModel* model, QWidget* parent = nullptr);

    // Typed names are taken up to this length.
    static const int maxNameLength = 1023;

    // The name pair of a typed name: '#' runs become a zero-padded frame conversion.
    static void namePair(const QString& typed, QString* name, QString* changeDialogName);

    AExtLineEdit* startEdit() const { return m_startEdit; }
    AExtLineEdit* endEdit() const { return m_endEdit; }
    AExtLineEdit* nameEdit() const { return m_nameEdit; }
    AExtLineEdit* incrementEdit() const { return m_incrementEdit; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }
    const FolderItemModel& workingCopy() const { return m_copy; }

public slots:
    void polish();

protected slots:
    void accept() override;

private slots:
    void changedLineEditSl();
    void changedFocusStartSl();
    void changedFocusEndSl();

private:
    FolderItemModel* m_target;
    FolderItemModel m_copy;
    AExtLineEdit* m_startEdit;
    AExtLineEdit* m_endEdit;
    AExtLineEdit* m_nameEdit;
    AExtLineEdit* m_incrementEdit;
    IntFixupValidator* m_startValidator;
    IntFixupValidator* m_endValidator;
    IntFixupValidator* m_incrementValidator;
    QDialogButtonBox* m_buttons;
};

#endif
