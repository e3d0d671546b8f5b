/*
 * Shows one text field per page title and hands the edited texts back by index. The constructor
 * builds the fields and four buttons, and a single slot acts on the role of the clicked button.
 * Saving fills the result and accepts, cancelling leaves the result empty, and the other two
 * buttons only rewrite the fields while the dialog stays open.
 */
#include "gui/nodematrix/ZrNodeMatrixToolViewMenuEditDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Zr
{
namespace
{
QString trMenuEdit(const char* text)
{
    return QCoreApplication::translate("ZrNodeMatrixToolViewMenuEditDialog", text);
}
} // namespace

ZrMenuItemEdit::ZrMenuItemEdit(int index, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), m_index(index)
{
}

ZrNodeMatrixToolViewMenuEditDialog::ZrNodeMatrixToolViewMenuEditDialog(const QMap<int, QString>& titles,
                                                                       QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_titles(titles), m_buttonBox(nullptr)
{
    setTitle(QStringLiteral("User Settings"));
    setMinimumWidth(450);
    QGridLayout* grid = new QGridLayout();
    grid->setColumnStretch(1, 1);

    int row = 0;
    for (auto entry = titles.constBegin(); entry != titles.constEnd(); ++entry, ++row)
    {
        grid->addWidget(new QLabel(QStringLiteral("Page %1").arg(entry.key()), this), row, 0);
        // The field is numbered by its row, while the label shows the map key. The two agree only
        // when the keys run from 0 without gaps, which saving and resetting rely on.
        ZrMenuItemEdit* edit = new ZrMenuItemEdit(row, entry.value(), this);
        edit->setSizePolicy(QSizePolicy::Expanding, edit->sizePolicy().verticalPolicy());
        grid->addWidget(edit, row, 1);
        m_itemEdits.append(edit);
    }

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    const struct
    {
        const char* text;
        QDialogButtonBox::ButtonRole role;
    } buttons[] = {{"Save Settings", QDialogButtonBox::ApplyRole},
                   {"Reset Pages", QDialogButtonBox::ResetRole},
                   {"Paginate", QDialogButtonBox::ActionRole},
                   {"Cancel", QDialogButtonBox::RejectRole}};
    for (const auto& entry : buttons)
        m_buttonBox->addButton(new QPushButton(trMenuEdit(entry.text), this), entry.role);
    grid->addWidget(m_buttonBox, grid->rowCount() + 1, 0, 1, 3);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &ZrNodeMatrixToolViewMenuEditDialog::slotButtonClicked);
    setLayout(grid);
}

void ZrNodeMatrixToolViewMenuEditDialog::slotButtonClicked(QAbstractButton* button)
{
    switch (m_buttonBox->buttonRole(button))
    {
        // The texts are stored before accept() so that the caller can read them once exec()
        // returns.
        case QDialogButtonBox::ApplyRole:
            for (ZrMenuItemEdit* edit : m_itemEdits)
                m_result[edit->index()] = edit->text();
            accept();
            break;
        // Brings back the titles the dialog was opened with, whatever was typed since.
        case QDialogButtonBox::ResetRole:
            for (ZrMenuItemEdit* edit : m_itemEdits)
                edit->setText(m_titles.value(edit->index()));
            break;
        // Each field gets its own number as text, so the third one becomes "2".
        case QDialogButtonBox::ActionRole:
            for (ZrMenuItemEdit* edit : m_itemEdits)
                edit->setText(QString::number(edit->index()));
            break;
        case QDialogButtonBox::RejectRole:
            reject();
            break;
        default:
            break;
    }
}
} // namespace Zr
