/*
 * Sends an image sequence name that is typed into a field or picked in a modal dialog. Both ways
 * end in slotEditingFinished, which converts the field's text to the parameter's return type and
 * emits nodeMessage. The field holds the only copy of the name, so it must be filled before that
 * slot runs.
 */
#include "gui/nodematrix/ZrNodeMatrixSequenceEdit.h"

#include "SequenceParser/ImageSequenceInfoInterface.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowserDialog.h"
#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceName.h"
#include "gui/toolkit/KivoSelectionControl.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>

#include <memory>

namespace Zr
{
ZrNodeMatrixSequenceEdit::ZrNodeMatrixSequenceEdit(const QString& parameterName, bool fullSequence, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_path(new KivoSelectionControl(this)),
      m_fullSequence(fullSequence)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    layout->addWidget(m_path);
    setLayout(layout);
    connect(m_path, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    connect(m_path, SIGNAL(clicked()), this, SLOT(execSequenceBrowser()));
}

ZrNodeMatrixSequenceEdit::~ZrNodeMatrixSequenceEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixSequenceEdit instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixSequenceEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixSequenceEdit::currentSetting() const
{
    return QVariant(m_path->text());
}

void ZrNodeMatrixSequenceEdit::preset(const QVariant& value)
{
    fileControls::presetPath(m_path, QStringLiteral("ZrNodeMatrixSequenceEdit"), parameterName(), value);
}

void ZrNodeMatrixSequenceEdit::setEditable(bool editable)
{
    m_path->setReadOnly(!editable);
}

void ZrNodeMatrixSequenceEdit::sendMessage(bool render)
{
    // Holds for one message only, since slotEditingFinished sets the flag back to true after
    // emitting.
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixSequenceEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixSequenceEdit::display(const QVariant& value)
{
    // Blocking the field keeps its editingFinished from reaching slotEditingFinished, so a shown
    // value is not sent back to the node. The earlier block state is restored afterwards.
    const bool blocked = m_path->blockSignals(true);
    preset(value);
    m_path->blockSignals(blocked);
}

void ZrNodeMatrixSequenceEdit::setValidator(const QValidator* validator)
{
    m_path->setValidator(validator);
}

QString ZrNodeMatrixSequenceEdit::getFileName(const ImageSequenceInfoInterface& info) const
{
    return sequenceName(info, m_fullSequence);
}

void ZrNodeMatrixSequenceEdit::slotEditingFinished()
{
    emit nodeMessage(parameterName(), fileControls::typedValue(m_path->text(), returnType()), m_render);
    m_render = true;
}

void ZrNodeMatrixSequenceEdit::execSequenceBrowser()
{
    // The dialog opens where the current name lies: "/a/b.####.dpx" gives "/a". An empty field
    // gives an empty directory.
    const QString directory = m_path->text().isEmpty() ? QString() : QFileInfo(m_path->text()).path();
    std::unique_ptr<KivoImageBrowserDialog> dialog(
        new KivoImageBrowserDialog(KivoDrInterfaceProvider::getKivoDrInterface(), directory, true, QString(), true));
    // Cancelling leaves the text alone and sends nothing; so does accepting without sequence info.
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The dialog lives until the end of this method, so info is read while its source still
    // exists.
    const ImageSequenceInfoInterface* info = dialog->getSequenceInfo();
    if (!info)
        return;
    m_path->setText(getFileName(*info));
    // Called directly, so the pick is sent without waiting for the user to finish an edit in the
    // field.
    slotEditingFinished();
}
} // namespace Zr
