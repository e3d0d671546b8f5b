/*
 * Lets the user enter, complete or browse for a file name and sends it as a node action under the
 * widget's identifier. Typed and browsed names both end in slotEditingFinished, which sends the
 * text and has an existing file watched. When a watched file changes and m_watching is set,
 * slotFileChanged sends its path again. An optional checkbox gives the user control of that flag.
 */
#include "gui/nodematrix/ZrNodeMatrixSendFileNameAction.h"

#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"
#include "gui/toolkit/KivoSelectionControl.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QPushButton>

namespace Zr
{
ZrNodeMatrixSendFileNameAction::ZrNodeMatrixSendFileNameAction(const QString& identifier, QWidget* parent)
    : QWidget(parent), ZrNodeMatrixNodeActionInterface(identifier), m_file(nullptr),
      m_filter(QStringLiteral("Srec (*.srec);; XML (*.xml)")), m_watcher(nullptr), m_switch(nullptr)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(5);
    m_file = new KivoSelectionControl(this);
    layout->addWidget(m_file);
    auto* completer = new QCompleter(this);
    auto* model = new QFileSystemModel(completer);
    model->setRootPath(QString());
    completer->setModel(model);
    // The popup lists the entries of the directory unfiltered and marks the closest match.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_file->setCompleter(completer);
    connect(m_file, SIGNAL(editingFinished()), this, SLOT(slotEditingFinished()));
    connect(m_file->selectionButton(), SIGNAL(clicked()), this, SLOT(execFileBrowser()));
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, SIGNAL(fileChanged(QString)), this, SLOT(slotFileChanged(QString)));
    m_switch = new QCheckBox(this);
    // Stays hidden until enableFileWatchingControl asks for it.
    m_switch->hide();
    connect(m_switch, SIGNAL(stateChanged(int)), this, SLOT(slotFileWatchingControlChanged(int)));
    layout->addWidget(m_switch);
    setLayout(layout);
}

ZrNodeMatrixSendFileNameAction::~ZrNodeMatrixSendFileNameAction()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixSendFileNameAction instance %1 parameter %2").arg(objectName(), identifier());
}

// The qualified name picks the interface's version; a plain node() would call itself without end.
QObject* ZrNodeMatrixSendFileNameAction::node() const
{
    return ZrNodeMatrixNodeActionInterface::node();
}

void ZrNodeMatrixSendFileNameAction::preset(const QVariant& value)
{
    // An empty text is refused only while a validator is set; without one it goes on to
    // presetPath.
    if (value.toString().isEmpty() && m_file->validator())
    {
        qDebug() << "ZrNodeMatrixSendFileNameAction: empty preset ignored for" << identifier();
        return;
    }
    // An accepted preset is watched whether or not the file exists yet.
    if (fileControls::presetPath(m_file, QStringLiteral("ZrNodeMatrixSendFileNameAction"), identifier(), value))
        fileControls::watchOnly(m_watcher, value.toString());
}

QVariant ZrNodeMatrixSendFileNameAction::currentSetting() const
{
    return QVariant(m_file->text());
}

void ZrNodeMatrixSendFileNameAction::setEditable(bool editable)
{
    m_file->setReadOnly(!editable);
}

void ZrNodeMatrixSendFileNameAction::setFilter(const QString& filter)
{
    m_filter = filter.trimmed();
}

// Switching off also removes a visible checkbox. Switching on does not bring it back; that takes
// enableFileWatchingControl.
void ZrNodeMatrixSendFileNameAction::enableFileWatching(bool enable)
{
    m_watching = enable;
    if (!enable && m_switch->isVisible())
        m_switch->hide();
}

void ZrNodeMatrixSendFileNameAction::enableFileWatchingControl(bool show)
{
    // The box takes over the flag before it is shown. The resulting stateChanged merely writes the
    // same value back.
    m_switch->setCheckState(m_watching ? Qt::Checked : Qt::Unchecked);
    m_switch->setVisible(show);
}

void ZrNodeMatrixSendFileNameAction::setValidator(const QValidator* validator)
{
    m_file->setValidator(validator);
}

// The text is sent even when it names no existing file; the watcher is then left unchanged.
void ZrNodeMatrixSendFileNameAction::slotEditingFinished()
{
    const QString text = m_file->text();
    if (QFileInfo(text).isFile())
        fileControls::watchOnly(m_watcher, text);
    emit nodeAction(identifier(), QVariant(text), m_render);
}

// Sends the path of the changed file, not the field's text, which may have been edited since.
void ZrNodeMatrixSendFileNameAction::slotFileChanged(const QString& path)
{
    if (m_watching && !identifier().isEmpty())
        emit nodeAction(identifier(), QVariant(path), m_render);
}

// A partially checked state leaves the flag alone.
void ZrNodeMatrixSendFileNameAction::slotFileWatchingControlChanged(int state)
{
    if (state == Qt::Checked)
        m_watching = true;
    else if (state == Qt::Unchecked)
        m_watching = false;
}

void ZrNodeMatrixSendFileNameAction::execFileBrowser()
{
    QString chosen;
    if (fileControls::chooseFile(tr("Select file for ") + identifier(), m_file->displayText(), m_filter, chosen))
    {
        // Calls the slot directly so that a chosen file is watched and sent just like a typed one.
        // A cancelled dialog changes nothing.
        m_file->setText(chosen);
        slotEditingFinished();
    }
}
} // namespace Zr
