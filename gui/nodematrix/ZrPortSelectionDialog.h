#ifndef GUI_NODEMATRIX_ZRPORTSELECTIONDIALOG_H
#define GUI_NODEMATRIX_ZRPORTSELECTIONDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QMap>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;

namespace Zr
{
class ZrNode;

// Chooses which output ports of a node are processing render targets.
class ZrPortSelectionDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrPortSelectionDialog(Zr::ZrNode* node, const QString& objectName, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrPortSelectionDialog() override;

    // Port name to checked state, filled by "Apply".
    QMap<QString, bool> result() const;
    QList<QCheckBox*> checkBoxes() const { return m_checkBoxes; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    void slotButtonClicked(QAbstractButton* button);

private:
    QDialogButtonBox* m_buttonBox;
    QList<QCheckBox*> m_checkBoxes;
    QMap<QString, bool> m_result;
};
} // namespace Zr

#endif
