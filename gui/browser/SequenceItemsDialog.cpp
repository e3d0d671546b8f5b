/*
 * Edits one row's name pattern, frame range and increment on a private copy of its model. The
 * constructor fills the line edits from that copy, the two focus slots move the limits of the
 * start and end validators, and accept() reads the edits back into the copy and passes it to the
 * target model in a single call. Until then the target is untouched, so Cancel has nothing to
 * undo.
 */
#include "gui/browser/SequenceItemsDialog.h"

#include "gui/browser/AExtLineEdit.h"
#include "gui/browser/SequencePath.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

SequenceItemsDialog::SequenceItemsDialog(FolderItemModel* model, QWidget* parent)
    : KivoGroupDialog(parent, Qt::WindowFlags()), m_target(model), m_copy(*model)
{
    setTitle(tr("Adjust sequence parameters"));
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setMinimizeEnable(false);
    setCloseEnable(false);

    // A start of -1 takes the end down to -1 too. This has to happen before the validators are
    // built, because their limits come from the copy.
    if (m_copy.start() == -1)
        m_copy.setEnd(-1);

    auto* nameLabel = new QLabel(QStringLiteral("sequence name:"), this);
    m_nameEdit = new AExtLineEdit(this, "sequenceNameEdit");
    // The '#' form is preferred because namePair() can turn it back into a conversion on OK. The
    // stored name is the fallback, and as long as it holds no '#' it passes through namePair() as
    // it is, up to the length limit.
    m_nameEdit->setText(m_copy.changeDialogName().isEmpty() ? m_copy.name() : m_copy.changeDialogName());

    auto* endLabel = new QLabel(QStringLiteral("end frame:"), this);
    m_endEdit = new AExtLineEdit(this, "endFrameEdit");
    // Start and end limit each other: the end runs from the start to 999999, the start from -1 to
    // the end. The focus slots renew these limits after an edit.
    m_endValidator = new IntFixupValidator(m_copy.start(), 999999, this, "endFrameValidator");
    m_endEdit->setValidator(m_endValidator);
    m_endEdit->setText(QString::number(m_copy.end()));

    auto* startLabel = new QLabel(QStringLiteral("start frame:"), this);
    m_startEdit = new AExtLineEdit(this, "startFrameEdit");
    m_startValidator = new IntFixupValidator(-1, m_copy.end(), this, "startFrameValidator");
    m_startEdit->setValidator(m_startValidator);
    m_startEdit->setText(QString::number(m_copy.start()));

    auto* incrementLabel = new QLabel(QStringLiteral("increment:"), this);
    m_incrementEdit = new AExtLineEdit(this, "incrementEdit");
    m_incrementValidator = new IntFixupValidator(1, m_copy.end(), this, "incrementValidator");
    m_incrementEdit->setValidator(m_incrementValidator);
    m_incrementEdit->setText(QString::number(m_copy.increment()));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(m_endEdit, 1, 1);
    grid->addWidget(startLabel, 2, 0);
    grid->addWidget(m_startEdit, 2, 1);
    grid->addWidget(incrementLabel, 3, 0);
    grid->addWidget(m_incrementEdit, 3, 1);

    setMinimumSize(300, 170);
    KivoGroupDialog::setLayout(grid);
    dialogLayout()->addItem(new QSpacerItem(0, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));
    dialogLayout()->addWidget(m_buttons);

    connect(m_startEdit, &QLineEdit::returnPressed, this, &SequenceItemsDialog::changedLineEditSl);
    connect(m_startEdit, &AExtLineEdit::focusOut, this, &SequenceItemsDialog::changedFocusStartSl);
    connect(m_endEdit, &QLineEdit::returnPressed, this, &SequenceItemsDialog::changedLineEditSl);
    connect(m_endEdit, &AExtLineEdit::focusOut, this, &SequenceItemsDialog::changedFocusEndSl);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &SequenceItemsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &SequenceItemsDialog::reject);
}

void SequenceItemsDialog::polish() {}

void SequenceItemsDialog::changedLineEditSl() {}

void SequenceItemsDialog::changedFocusStartSl()
{
    // toInt() gives 0 for text that is not a number, so the lower limit of the end is then 0.
    m_endValidator->setRange(m_startEdit->text().toInt(), 999999);
}

void SequenceItemsDialog::changedFocusEndSl()
{
    m_startValidator->setRange(-1, m_endEdit->text().toInt());
}

void SequenceItemsDialog::namePair(const QString& typed, QString* name, QString* changeDialogName)
{
    // Taken as 8-bit text of at most 1023 characters, as names always were.
    const QString text = QString::fromLocal8Bit(typed.toLocal8Bit().left(maxNameLength));
    // Only the last run of '#' becomes the conversion; earlier ones stay literal. For
    // "shot.####.dpx" last is 8 and first goes back to 5, so digits is 4, the stored name is
    // "shot.%04d.dpx" and the shown name is "shot.####.dpx".
    const int last = text.lastIndexOf(QLatin1Char('#'));
    if (last < 0)
    {
        // Without a '#' the text is stored unescaped, so a conversion typed directly, such as
        // "%04d", keeps working.
        changeDialogName->clear();
        *name = text;
        return;
    }
    int first = last;
    while (first > 0 && text.at(first - 1) == QLatin1Char('#'))
        --first;
    const int digits = last - first + 1;
    const QString prefix = text.left(first);
    const QString suffix = text.mid(last + 1);
    *changeDialogName = prefix + QString(digits, QLatin1Char('#')) + suffix;
    *name = SequencePath::pattern(prefix, digits, suffix);
}

void SequenceItemsDialog::accept()
{
    m_copy.setStart(m_startEdit->text().toInt());
    m_copy.setEnd(m_endEdit->text().toInt());
    m_copy.setIncrement(m_incrementEdit->text().toInt());
    QString name;
    QString changeDialogName;
    namePair(m_nameEdit->text(), &name, &changeDialogName);
    m_copy.setName(name);
    m_copy.setChangeDialogName(changeDialogName);
    // The target is not owned by the dialog and must still exist when OK is pressed.
    m_target->adjust(m_copy);
    QDialog::accept();
}
