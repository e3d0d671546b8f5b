#include "gui/nodematrix/ZrNodeMatrixDataCheckDialog.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Zr
{
ZrNodeMatrixDataCheckDialog::ZrNodeMatrixDataCheckDialog(const QString& objectName, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags | Qt::FramelessWindowHint), m_textEdit(new QTextEdit(this)),
      m_buttonBox(new QDialogButtonBox(Qt::Horizontal, this))
{
    setObjectName(objectName);
    setMinimumWidth(800);

    QPushButton* close = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("ZrNodeSelectionDialogAcceptButton"));
    m_buttonBox->setObjectName(QStringLiteral("ZrNodeSelectionDialogButtonBox"));

    auto* layout = new QVBoxLayout;
    layout->addWidget(m_textEdit);
    layout->addWidget(m_buttonBox);
    setLayout(layout);

    connect(m_buttonBox, SIGNAL(clicked(QAbstractButton*)), this, SLOT(slotButtonClicked(QAbstractButton*)));
}

ZrNodeMatrixDataCheckDialog::~ZrNodeMatrixDataCheckDialog()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixDataCheckDialog instance " << objectName();
}

void ZrNodeMatrixDataCheckDialog::setText(const QString& text)
{
    m_textEdit->setPlainText(text);
}

void ZrNodeMatrixDataCheckDialog::slotButtonClicked(QAbstractButton*)
{
    accept();
}
} // namespace Zr
