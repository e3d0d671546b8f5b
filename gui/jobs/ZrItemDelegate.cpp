/*
 * Copies values between model cells and form widgets, with the column number choosing the
 * conversion. In both directions the widget's class is checked as well, and a widget that does not
 * fit the column's kind drops to the general fallback at the end. Where writing back sends
 * changedByDelegate after a write, the model has been set first, so a listener reads the new cell.
 * ZrJobEditor installs this delegate on its widget mapper.
 */
#include "gui/jobs/ZrItemDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSpinBox>

namespace Zr
{
namespace
{
enum EditorKind
{
    LineEditKind,
    SpinBoxKind,
    ProcessingKind,
    CheckBoxKind,
    EnumKind,
    DefaultKind
};

// A column not listed here gets DefaultKind, whose value is not converted. A new form field needs
// its column number here, or it is handled by the fallback code.
EditorKind kindOf(int column)
{
    switch (column)
    {
        case 4:
        case 5:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
            return LineEditKind;
        case 7:
        case 8:
        case 9:
        case 10:
            return SpinBoxKind;
        case 11:
            return ProcessingKind;
        case 17:
        case 18:
        case 19:
        case 20:
        case 25:
            return CheckBoxKind;
        case 23:
        case 24:
            return EnumKind;
        default:
            return DefaultKind;
    }
}

bool hasUserProperty(const QWidget* editor)
{
    // The user property is the one QItemDelegate itself reads and writes.
    return editor->metaObject()->userProperty().isValid();
}
} // namespace

ZrItemDelegate::ZrItemDelegate(QObject* parent) : QItemDelegate(parent) {}

void ZrItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant cell = index.data(Qt::DisplayRole);
    switch (kindOf(index.column()))
    {
        case LineEditKind:
            if (auto* line = qobject_cast<QLineEdit*>(editor))
            {
                line->setText(cell.toString());
                emit changedToolTipColumn(index);
                return;
            }
            break;
        case SpinBoxKind:
            if (auto* spin = qobject_cast<QSpinBox*>(editor))
            {
                spin->setValue(cell.toInt());
                return;
            }
            break;
        case ProcessingKind:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
            {
                // The cell is matched against the entries' user data, not their text. A value
                // missing from the list gives index -1, which leaves the box without a selection.
                combo->setCurrentIndex(combo->findData(cell, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
                return;
            }
            break;
        case CheckBoxKind:
            if (auto* check = qobject_cast<QCheckBox*>(editor))
            {
                // Any number other than 0 counts as checked.
                check->setCheckState(cell.toInt() != 0 ? Qt::Checked : Qt::Unchecked);
                return;
            }
            break;
        case EnumKind:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
            {
                // Here the cell holds the entry's text, so the search goes by text; no match again
                // gives -1 and an empty selection.
                combo->setCurrentIndex(combo->findText(cell.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
                return;
            }
            break;
        case DefaultKind:
            break;
    }
    if (!hasUserProperty(editor) && editor->property("currentIndex").isValid())
    {
        editor->setProperty("currentIndex", cell);
        return;
    }
    QItemDelegate::setEditorData(editor, index);
}

void ZrItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // An invalid index has row -1 and ends here. Column 0 is refused too, so a form cannot
    // overwrite it.
    if (index.row() < 0 || index.column() == 0 || index.row() >= model->rowCount(QModelIndex()))
    {
        qDebug() << "ZrItemDelegate::setModelData. Given Index violating model bounds.";
        return;
    }
    const QVariant cell = model->data(index, Qt::EditRole);
    QVariant value;
    bool handled = false;
    switch (kindOf(index.column()))
    {
        case LineEditKind:
            if (auto* line = qobject_cast<QLineEdit*>(editor))
            {
                const QVariant text(line->text());
                model->setData(index, text, Qt::EditRole);
                if (model->data(index, Qt::EditRole) != text)
                {
                    emit changedToolTipColumn(index);
                    emit changedByDelegate(index, index);
                }
                return;
            }
            break;
        case SpinBoxKind:
            if (auto* spin = qobject_cast<QSpinBox*>(editor))
            {
                // Turns text that is still being typed into a value before value() is read.
                spin->interpretText();
                value = QVariant(spin->value());
                handled = true;
            }
            break;
        case ProcessingKind:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
            {
                // Writes the same user data that setEditorData searches for, so a stored choice is
                // found again.
                value = combo->currentData(Qt::UserRole);
                handled = true;
            }
            break;
        case CheckBoxKind:
            if (auto* check = qobject_cast<QCheckBox*>(editor))
            {
                switch (check->checkState())
                {
                    case Qt::Unchecked:
                        value = QVariant(false);
                        break;
                    case Qt::Checked:
                        value = QVariant(true);
                        break;
                    default:
                        // A partly checked box is written as a null bool, neither true nor false.
                        value = QVariant(QVariant::Bool);
                        break;
                }
                handled = true;
            }
            break;
        case EnumKind:
            if (auto* combo = qobject_cast<QComboBox*>(editor))
            {
                value = QVariant(combo->currentText());
                handled = true;
            }
            break;
        case DefaultKind:
            break;
    }
    if (handled)
    {
        // An unchanged value ends here with no write and no signal. The editor stores a job row in
        // the database when the data model reports a change, so this also spares needless database
        // writes.
        if (value == cell)
            return;
        model->setData(index, value, Qt::EditRole);
        emit changedByDelegate(index, index);
        return;
    }

    qDebug() << " ZrDataItem has no editor for setModelData in index.column: " << index.column();
    if (hasUserProperty(editor))
    {
        // Columns without an editor kind are not written back; only the change is told.
        emit changedByDelegate(index, index);
        return;
    }
    const QVariant current = editor->property("currentIndex");
    if (current.isValid())
    {
        // This path tells nobody through changedByDelegate; the model's own change notice has to
        // do.
        if (cell != current)
            model->setData(index, current, Qt::EditRole);
        return;
    }
    QItemDelegate::setModelData(editor, model, index);
    emit changedByDelegate(index, index);
}
} // namespace Zr
