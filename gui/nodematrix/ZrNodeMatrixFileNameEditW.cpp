/*
 * Lets the user type or browse for a file, and sends a separately named action when that file
 * changes on disk. Edits, browsing and sendMessage meet in slotEditingFinished, which watches an
 * existing file and emits nodeMessage. watch() keeps the watcher and m_watchedFile in step. An
 * action goes out only if watching is enabled and addNodeActionName has given a name, so both have
 * to be set up first.
 */
#include "gui/nodematrix/ZrNodeMatrixFileNameEditW.h"

#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/toolkit/KivoSelectionControl.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>

namespace Zr
{
namespace
{
const char* const WidgetTitle = "ZrNodeMatrixFileNameEditW";
}

ZrNodeMatrixFileNameEditW::ZrNodeMatrixFileNameEditW(const QString& parameterName, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixParameterCommInterface(parameterName), m_path(new KivoSelectionControl(this)),
      m_filter(QStringLiteral("Srec (*.srec);; XML (*.xml)")), m_watcher(new QFileSystemWatcher(this)),
      m_watchingBox(new QCheckBox(this))
{
    fileControls::installCompleter(m_path, this, false);
    // Stays hidden until enableFileWatchingControl shows it.
    m_watchingBox->hide();
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    layout->addWidget(m_path);
    layout->addWidget(m_watchingBox);
    setLayout(layout);
    connect(m_path, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    connect(m_path, SIGNAL(clicked()), this, SLOT(execFileBrowser()));
    connect(m_watcher, SIGNAL(fileChanged(QString)), this, SLOT(slotFileChanged(QString)));
    connect(m_watchingBox, SIGNAL(stateChanged(int)), this, SLOT(slotFileWatchingControlChanged(int)));
}

ZrNodeMatrixFileNameEditW::~ZrNodeMatrixFileNameEditW()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixFileNameEditW instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixFileNameEditW::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixFileNameEditW::currentSetting() const
{
    return QVariant(m_path->text());
}

void ZrNodeMatrixFileNameEditW::preset(const QVariant& value)
{
    // An accepted preset is watched at once, existing or not.
    if (fileControls::presetPath(m_path, QLatin1String(WidgetTitle), parameterName(), value))
        watch(value.toString());
}

void ZrNodeMatrixFileNameEditW::setEditable(bool editable)
{
    m_path->setReadOnly(!editable);
}

void ZrNodeMatrixFileNameEditW::sendMessage(bool render)
{
    // The flag is kept and also goes out with later edits and file changes.
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixFileNameEditW::addNodeActionName(const QString& name)
{
    // While this name is empty, slotFileChanged sends nothing.
    m_nodeActionName = name;
}

void ZrNodeMatrixFileNameEditW::display(const QVariant& value)
{
    // preset may move the watcher, so the watcher is silenced along with the field. The former
    // blocking states are put back afterwards, in reverse order.
    const bool pathBlocked = m_path->blockSignals(true);
    const bool watcherBlocked = m_watcher->blockSignals(true);
    preset(value);
    m_watcher->blockSignals(watcherBlocked);
    m_path->blockSignals(pathBlocked);
}

// The field does not own the validator, and preset rejects values as long as none is set.
void ZrNodeMatrixFileNameEditW::setValidator(const QValidator* validator)
{
    m_path->setValidator(validator);
}

void ZrNodeMatrixFileNameEditW::setFilter(const QString& filter)
{
    m_filter = filter.trimmed();
}

void ZrNodeMatrixFileNameEditW::enableFileWatching(bool enable)
{
    // Sets the flag without touching the box's check mark; enableFileWatchingControl brings the
    // mark in line later.
    m_fileWatching = enable;
    if (!enable && m_watchingBox->isVisible())
        m_watchingBox->hide();
}

void ZrNodeMatrixFileNameEditW::enableFileWatchingControl(bool show)
{
    // If this changes the state, slotFileWatchingControlChanged runs at once. Going from unchecked
    // to checked therefore also sends the action for the file already watched.
    m_watchingBox->setCheckState(m_fileWatching ? Qt::Checked : Qt::Unchecked);
    m_watchingBox->setVisible(show);
}

void ZrNodeMatrixFileNameEditW::watch(const QString& path)
{
    fileControls::watchOnly(m_watcher, path);
    // Remembered here because the box may be ticked long after the path was set, and the slot then
    // needs the file to act on.
    m_watchedFile = path;
}

void ZrNodeMatrixFileNameEditW::slotEditingFinished()
{
    const QVariant value = fileControls::typedValue(m_path->text(), returnType());
    // Text that names no existing file leaves the former file watched, yet the message below is
    // sent all the same.
    if (QFileInfo(value.toString()).isFile())
        watch(value.toString());
    emit nodeMessage(parameterName(), value, m_render);
}

void ZrNodeMatrixFileNameEditW::slotFileChanged(const QString& path)
{
    // Called by the watcher and also directly when the box is ticked, so both ways obey the same
    // two conditions.
    if (m_fileWatching && !m_nodeActionName.isEmpty())
        emit nodeAction(m_nodeActionName, QVariant(path), m_render);
}

void ZrNodeMatrixFileNameEditW::slotFileWatchingControlChanged(int state)
{
    if (state == Qt::Unchecked)
    {
        m_fileWatching = false;
        return;
    }
    // A half-checked box keeps the present setting: off stays off, on carries on below.
    if (state == Qt::PartiallyChecked && !m_fileWatching)
        return;
    m_fileWatching = true;
    // Switching on acts at once instead of waiting for the next change. With "a.srec" watched and
    // an action name set, ticking the box sends nodeAction for "a.srec".
    if (!m_watchedFile.isEmpty())
        slotFileChanged(m_watchedFile);
}

void ZrNodeMatrixFileNameEditW::execFileBrowser()
{
    QString chosen;
    if (fileControls::chooseFile(tr("Select file for ") + parameterName(), m_path->displayText(), m_filter, chosen))
    {
        m_path->setText(chosen);
        // Setting the text does not emit editingFinished, so watching and sending are started
        // here.
        slotEditingFinished();
    }
}
} // namespace Zr
