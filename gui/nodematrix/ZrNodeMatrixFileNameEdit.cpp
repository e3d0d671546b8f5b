/*
 * Lets the user type or browse for a file and reports it to the node. Typing, browsing and
 * sendMessage all end in slotEditingFinished, which converts the text, points the watcher at it
 * and emits nodeMessage. A change on disk comes back through slotFileChanged and goes out as
 * nodeAction, but only while watching is switched on. The setters preset and display change the
 * text without sending a message.
 */
#include "gui/nodematrix/ZrNodeMatrixFileNameEdit.h"

#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/toolkit/KivoSelectionControl.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>

namespace Zr
{
namespace
{
const char* const Title = "ZrNodeMatrixFileNameEdit";
}

ZrNodeMatrixFileNameEdit::ZrNodeMatrixFileNameEdit(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_path(new KivoSelectionControl(this)),
      m_watcher(new QFileSystemWatcher(this)), m_watchBox(new QCheckBox(this)),
      m_filter(QStringLiteral("3D-lut files (*.lut);;all files (*.*)"))
{
    m_watchBox->setToolTip(tr("Toggle file watching"));
    // Hidden until displayWatchControl shows it; setWatched works either way.
    m_watchBox->hide();
    fileControls::installCompleter(m_path, this, false);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    layout->addWidget(m_path);
    layout->addWidget(m_watchBox);
    setLayout(layout);
    // String-based connections are matched at run time, so renaming one of these slots still
    // compiles but cuts the link.
    connect(m_path, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    connect(m_path, SIGNAL(clicked()), this, SLOT(execFileBrowser()));
    connect(m_watcher, SIGNAL(fileChanged(QString)), this, SLOT(slotFileChanged(QString)));
    connect(m_watchBox, SIGNAL(stateChanged(int)), this, SLOT(slotCheckFileSystemWatcher(int)));
}

ZrNodeMatrixFileNameEdit::~ZrNodeMatrixFileNameEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixFileNameEdit instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixFileNameEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixFileNameEdit::currentSetting() const
{
    return QVariant(m_path->text());
}

// Sets the text but leaves the watcher where it was; only slotEditingFinished moves it. The result
// is dropped, since presetPath has its own messages.
void ZrNodeMatrixFileNameEdit::preset(const QVariant& value)
{
    fileControls::presetPath(m_path, QLatin1String(Title), parameterName(), value);
}

void ZrNodeMatrixFileNameEdit::setEditable(bool editable)
{
    m_path->setReadOnly(!editable);
}

void ZrNodeMatrixFileNameEdit::sendMessage(bool render)
{
    // Stored, not just passed on: later edits and file changes send this flag too.
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixFileNameEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixFileNameEdit::display(const QVariant& value)
{
    // The former blocking states are kept and put back, so a caller that had already blocked the
    // signals finds them still blocked.
    const bool pathBlocked = m_path->blockSignals(true);
    const bool watcherBlocked = m_watcher->blockSignals(true);
    preset(value);
    m_watcher->blockSignals(watcherBlocked);
    m_path->blockSignals(pathBlocked);
}

// QLineEdit does not take ownership, so the caller must keep the validator alive. Until one is
// set, preset rejects its values.
void ZrNodeMatrixFileNameEdit::setValidator(const QValidator* validator)
{
    m_path->setValidator(validator);
}

void ZrNodeMatrixFileNameEdit::setFilter(const QString& filter)
{
    m_filter = filter.trimmed();
}

void ZrNodeMatrixFileNameEdit::setWatched(bool watched)
{
    m_watched = watched;
    const Qt::CheckState wanted = watched ? Qt::Checked : Qt::Unchecked;
    // Setting the box calls slotCheckFileSystemWatcher, which comes back here. On that second pass
    // the states agree and the circle ends.
    if (m_watchBox->checkState() != wanted)
        m_watchBox->setCheckState(wanted);
}

void ZrNodeMatrixFileNameEdit::displayWatchControl(bool show)
{
    m_watchBox->setVisible(show);
}

void ZrNodeMatrixFileNameEdit::slotEditingFinished()
{
    const QVariant value = fileControls::typedValue(m_path->text(), returnType());
    // A numeric setting is no path, so the watcher is left alone for it.
    if (returnType() != QVariant::Int && returnType() != QVariant::Double)
        fileControls::watchOnly(m_watcher, value.toString());
    // The render flag stays as the last sendMessage set it.
    emit nodeMessage(parameterName(), value, m_render);
}

void ZrNodeMatrixFileNameEdit::slotFileChanged(const QString& path)
{
    // The watcher also reports a file that was deleted or renamed; the isFile test holds those
    // back. The action carries the parameter's name, as addNodeActionName keeps nothing here.
    if (m_watched && QFileInfo(path).isFile())
        emit nodeAction(parameterName(), QVariant(path), m_render);
}

void ZrNodeMatrixFileNameEdit::slotCheckFileSystemWatcher(int state)
{
    if (state == Qt::Unchecked)
        setWatched(false);
    else if (state == Qt::Checked)
        setWatched(true);
}

void ZrNodeMatrixFileNameEdit::execFileBrowser()
{
    QString chosen;
    if (fileControls::chooseFile(tr("Select file for ") + parameterName(), m_path->displayText(), m_filter, chosen))
    {
        m_path->setText(chosen);
        // setText does not emit editingFinished, so the choice has to be sent by hand.
        slotEditingFinished();
    }
}
} // namespace Zr
