#include "gui/nodematrix/ZrNodeMatrixDirectoryNameEdit.h"

#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoSelectionControl.h"

#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>

namespace Zr
{
ZrNodeMatrixDirectoryNameEdit::ZrNodeMatrixDirectoryNameEdit(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_path(new KivoSelectionControl(this))
{
    fileControls::installCompleter(m_path, this, true);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    layout->addWidget(m_path);
    setLayout(layout);
    connect(m_path, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    connect(m_path, SIGNAL(clicked()), this, SLOT(execFileBrowser()));
}

ZrNodeMatrixDirectoryNameEdit::~ZrNodeMatrixDirectoryNameEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixDirectoryNameEdit instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixDirectoryNameEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixDirectoryNameEdit::currentSetting() const
{
    return QVariant(m_path->text());
}

void ZrNodeMatrixDirectoryNameEdit::preset(const QVariant& value)
{
    fileControls::presetPath(m_path, QStringLiteral("ZrNodeMatrixDirectoryNameEdit"), parameterName(), value);
}

void ZrNodeMatrixDirectoryNameEdit::setEditable(bool editable)
{
    m_path->setReadOnly(!editable);
}

void ZrNodeMatrixDirectoryNameEdit::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixDirectoryNameEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixDirectoryNameEdit::display(const QVariant& value)
{
    const bool blocked = m_path->blockSignals(true);
    preset(value);
    m_path->blockSignals(blocked);
}

void ZrNodeMatrixDirectoryNameEdit::slotEditingFinished()
{
    emit nodeMessage(parameterName(), fileControls::typedValue(m_path->text(), returnType()), m_render);
    m_render = true;
}

void ZrNodeMatrixDirectoryNameEdit::execFileBrowser()
{
    KivoFileIconProvider icons;
    QFileDialog dialog(nullptr, tr("Select directory"), m_path->displayText());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_path->setText(dialog.selectedFiles().first());
    slotEditingFinished();
}
} // namespace Zr
