/*
 * Builds a dialog with one name field per selected node and lets only names through that pass
 * ZrNodeNameRules. The constructor takes a snapshot of the scene's nodes and selection, and later
 * checks run over that snapshot. A field is checked when its editing ends and, if changed, again
 * on Apply, which then narrows the field list to the changed ones and asks for confirmation. No
 * node is renamed here: after acceptance the caller reads nameEdits() and takes the node and the
 * new text from each field.
 */
#include "gui/nodematrix/ZrNodeRenamingDialog.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeNameRules.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QUuid>

namespace Zr
{
namespace
{
// Looks the text up in this dialog's translation context; a text without a translation comes back
// as it is.
QString trRenaming(const char* text)
{
    return QCoreApplication::translate("ZrNodeRenamingDialog", text);
}

const char* const DialogTitle = "ZrNodeRenamingDialog";
} // namespace

ZrNodeNameEdit::ZrNodeNameEdit(Zr::ZrNode* node, QWidget* parent) : QLineEdit(parent), m_node(node) {}

ZrNodeNameEdit::~ZrNodeNameEdit() = default;

Zr::ZrNode* ZrNodeNameEdit::node() const
{
    return m_node;
}

// With a null editor, or one without a scene, both node lists stay empty. The dialog then opens
// without name fields and its title counts 0 of 0.
ZrNodeRenamingDialog::ZrNodeRenamingDialog(const Zr::ZrNodeMatrixEditor* editor, const QString& objectName,
                                           QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_buttonBox(nullptr), m_validator(nullptr)
{
    if (editor && editor->scene())
    {
        m_allNodes = editor->scene()->nodes();
        m_selectedNodes = editor->scene()->currentNodeSelection();
    }
    m_otherNodes = m_allNodes;
    for (ZrNode* node : m_selectedNodes)
        m_otherNodes.removeAll(node);

    setObjectName(objectName);
    setMinimumWidth(450);
    setTitle(trRenaming("ZrNodeRenamingDialog: %1 of %2 selected").arg(m_selectedNodes.size()).arg(m_allNodes.size()));

    // One validator serves all the fields. The dialog is its parent, so it lives as long as they
    // can use it.
    m_validator = new QRegExpValidator(QRegExp(ZrNodeNameRules::allowedCharactersPattern(), Qt::CaseSensitive), this);

    QGridLayout* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < m_selectedNodes.size(); ++i)
    {
        ZrNode* node = m_selectedNodes[i];
        grid->addWidget(new QLabel(node->nodeType(), this), i, 0);
        ZrNodeNameEdit* field = new ZrNodeNameEdit(node, this);
        field->setValidator(m_validator);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setText(node->nodeName());
        connect(field, &QLineEdit::editingFinished, this, &ZrNodeRenamingDialog::validateName);
        grid->addWidget(field, i, 1);
        m_nameEdits.append(field);
    }

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("ZrNodeSelectionDialogButtonBox"));
    // slotButtonClicked() tells the buttons apart by role, since they share one object name and
    // their texts may be translated.
    const struct
    {
        const char* text;
        QDialogButtonBox::ButtonRole role;
    } buttons[] = {{"Apply", QDialogButtonBox::ApplyRole},
                   {"Reset", QDialogButtonBox::ResetRole},
                   {"Generate", QDialogButtonBox::ActionRole},
                   {"Cancel", QDialogButtonBox::RejectRole}};
    for (const auto& entry : buttons)
    {
        QPushButton* button = new QPushButton(trRenaming(entry.text), this);
        button->setObjectName(QStringLiteral("ZrNodeSelectionDialogAcceptButton"));
        m_buttonBox->addButton(button, entry.role);
    }
    // With three fields in rows 0 to 2, rowCount() is 3 and the buttons go to row 4, which leaves
    // row 3 empty between them.
    grid->addWidget(m_buttonBox, grid->rowCount() + 1, 0, 1, 3);
    // The clicked() signal is needed because a button box emits neither accepted() nor rejected()
    // for the apply, reset and action roles.
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &ZrNodeRenamingDialog::slotButtonClicked);
    setLayout(grid);
}

ZrNodeRenamingDialog::~ZrNodeRenamingDialog()
{
    qDebug().noquote().nospace() << "~ZrNodeRenamingDialog instance " << objectName();
}

QList<Zr::ZrNodeNameEdit*> ZrNodeRenamingDialog::nameEdits() const
{
    return m_nameEdits;
}

// Gathers the saved names of all other nodes, selected or not, and the texts now in the other
// fields, and leaves the verdict to ZrNodeNameRules. The field's own node is left out so that an
// unchanged name does not clash with itself. If nodes a and b are to swap names, the check of a's
// field gets the text b, the other names [b] and the other texts [a].
bool ZrNodeRenamingDialog::fieldAcceptable(const ZrNodeNameEdit* field) const
{
    QStringList otherNames;
    for (ZrNode* node : m_allNodes)
    {
        if (node != field->node())
            otherNames << node->nodeName();
    }
    QStringList otherTexts;
    for (ZrNodeNameEdit* other : m_nameEdits)
    {
        if (other != field)
            otherTexts << other->text();
    }
    return ZrNodeNameRules::acceptable(field->text(), otherNames, otherTexts);
}

void ZrNodeRenamingDialog::warnNotAccepted() const
{
    KivoMessageBox::warning(nullptr, QString::fromLatin1(DialogTitle),
                            QStringLiteral("Cannot accept. IDs must be unique and non-empty."), QString());
}

// Works only when called through a signal, since sender() is null on a direct call. The list test
// also ignores fields that Apply has dropped as unchanged but that still emit editingFinished.
void ZrNodeRenamingDialog::validateName()
{
    ZrNodeNameEdit* field = qobject_cast<ZrNodeNameEdit*>(sender());
    if (!field || !m_nameEdits.contains(field))
        return;
    if (fieldAcceptable(field))
        return;
    warnNotAccepted();
    field->setFocus();
}

void ZrNodeRenamingDialog::slotButtonClicked(QAbstractButton* button)
{
    switch (m_buttonBox->buttonRole(button))
    {
        case QDialogButtonBox::ApplyRole:
        {
            QList<ZrNodeNameEdit*> changed;
            for (ZrNodeNameEdit* field : m_nameEdits)
            {
                // The trim serves this comparison only: " n1 " counts as unchanged for a node
                // named n1, while the field keeps its text as typed.
                if (field->text().trimmed() != field->node()->nodeName())
                    changed.append(field);
            }
            // A field that failed its check keeps its text; refuse before anything is dropped so that
            // no duplicate or empty name reaches the editor.
            for (ZrNodeNameEdit* field : changed)
            {
                // m_nameEdits still holds every field at this point, so a changed name is also
                // compared with the texts of unchanged fields.
                if (!fieldAcceptable(field))
                {
                    warnNotAccepted();
                    field->setFocus();
                    return;
                }
            }
            // From here on nameEdits() returns the changed fields only, which is what the caller
            // relies on after acceptance.
            m_nameEdits = changed;
            if (m_nameEdits.isEmpty())
            {
                KivoMessageBox::information(nullptr, QString::fromLatin1(DialogTitle),
                                            QStringLiteral("No ID changes applied."), QString());
                // Ending as a rejection spares the caller a rewrite and reload when there is
                // nothing to rename.
                reject();
                return;
            }
            KivoMessageBox box(
                QString::fromLatin1(DialogTitle),
                trRenaming("Apply new IDs to %1 node(s)? The processing setting is going to be rewritten and "
                           "reloaded.")
                    .arg(m_nameEdits.size()),
                QString(), nullptr);
            box.buttonBox()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            // Makes Cancel the default button, so that a stray Return key does not start the
            // rewrite.
            if (QPushButton* cancel = box.buttonBox()->button(QDialogButtonBox::Cancel))
                cancel->setDefault(true);
            // The value 1 equals QDialog::Accepted. Any other result closes the renaming dialog as
            // rejected instead of going back to the fields.
            if (box.exec() == 1)
                accept();
            else
                reject();
            break;
        }
        // Reads each name from its node again, so typed and generated texts are both discarded.
        case QDialogButtonBox::ResetRole:
            for (ZrNodeNameEdit* field : m_nameEdits)
            {
                disconnect(field, &QLineEdit::editingFinished, this, &ZrNodeRenamingDialog::validateName);
                field->setText(field->node()->nodeName());
                connect(field, &QLineEdit::editingFinished, this, &ZrNodeRenamingDialog::validateName);
            }
            break;
        case QDialogButtonBox::ActionRole:
            // Gives every field its own new UUID, also those the user has already edited. The
            // nodes keep their names, and Apply checks these texts like typed ones.
            for (ZrNodeNameEdit* field : m_nameEdits)
                field->setText(QUuid::createUuid().toString());
            break;
        case QDialogButtonBox::RejectRole:
            reject();
            break;
        default:
            break;
    }
}
} // namespace Zr
