/*
 * Builds a modal dialog with an editable text area above a right-aligned pair of Cancel and Ok
 * buttons, and forwards text access to the editor. The buttons end the dialog through accept() and
 * reject(). The text stays readable after either, so the caller has to check the dialog's result
 * before using it.
 */
#include "gui/nodematrix/KivoTextInputDialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

KivoTextInputDialog::KivoTextInputDialog(QWidget* parent)
    : KivoDialog(parent, Qt::WindowFlags()), m_textEdit(nullptr), m_okButton(nullptr), m_cancelButton(nullptr)
{
    setWindowTitle(QStringLiteral("input dialog"));
    setModal(true);

    QVBoxLayout* box = new QVBoxLayout(this);
    box->setContentsMargins(11, 11, 11, 11);

    m_textEdit = new QTextEdit(this);
    m_textEdit->setReadOnly(false);
    box->addWidget(m_textEdit);

    QHBoxLayout* buttons = new QHBoxLayout();
    // The expanding spacer takes the spare width and pushes both buttons to the right.
    buttons->addItem(new QSpacerItem(25, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_okButton = new QPushButton(QStringLiteral("&Ok"), this);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    box->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

KivoTextInputDialog::~KivoTextInputDialog()
{
    qDebug().noquote().nospace() << "~KivoTextInputDialog instance " << objectName();
}

void KivoTextInputDialog::setWindowTitle(const QString& title)
{
    // The qualified call reaches the base version; unqualified, it would call itself.
    QDialog::setWindowTitle(title);
}

void KivoTextInputDialog::setText(const QString& text)
{
    m_textEdit->setText(text);
}

QString KivoTextInputDialog::getText() const
{
    // Formatting is dropped: after setText("<b>a</b>") this returns "a".
    return m_textEdit->toPlainText();
}

void KivoTextInputDialog::selectAll()
{
    m_textEdit->selectAll();
}
