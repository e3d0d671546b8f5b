/*
 * Shows a render queue and turns button presses, list signals and XML files into calls on one
 * queue model. create() has to run before the slots are used, because it makes the model, the
 * buttons and the job list and connects them. State flows back through the model's stateChanged
 * signal into updateButtons(), which sets the buttons from the lock flag, the has-jobs flag and
 * the queue state. Methods that add or remove jobs refresh the has-jobs flag from the model's row
 * count. Export and import each pair a dialog slot with a method that takes a file name and hands
 * back its error as text.
 */
#include "gui/engine/ZrJobControlMonitorWidget.h"

#include "foundation/XmlInput.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrExposeBar.h"
#include "gui/engine/ZrJobListView.h"
#include "gui/engine/ZrRenderQueueDelegate.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/jobs/ZrInstanceName.h"
#include "gui/jobs/ZrJobLogDialog.h"
#include "gui/jobs/ZrTreeModel.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Zr
{
// The status bar is the one control made here, so statusBar() can be used before create(); the
// other pointers stay null until then. The panel starts locked, so the first updateButtons() hides
// the clear and reset buttons.
ZrJobControlMonitorWidget::ZrJobControlMonitorWidget(Kivo::HalvaronLib::HalvaronApplicationWindow& window,
                                                     const QString& objectName, QWidget* parent)
    : QGroupBox(parent), m_window(window), m_locked(true), m_hasJobs(false), m_running(false), m_lockButton(nullptr),
      m_startPauseButton(nullptr), m_stopButton(nullptr), m_clearButton(nullptr), m_resetButton(nullptr),
      m_exposeBar(nullptr), m_jobList(nullptr), m_model(nullptr), m_delegate(nullptr), m_statusBar(new QStatusBar)
{
    setObjectName(objectName);
    m_statusBar->setStyleSheet(QStringLiteral("QStatusBar {color: rgb(150, 150, 160); }"));
    m_statusBar->setSizeGripEnabled(false);
    setMouseTracking(true);
}

ZrJobControlMonitorWidget::~ZrJobControlMonitorWidget()
{
    // Inside a destructor metaObject() resolves to this class, so an object of a derived class is
    // logged under this name too.
    qDebug() << QStringLiteral("~%1instance %2").arg(QString::fromLatin1(metaObject()->className()), objectName());
    // The model is null if create() never ran or threw. Otherwise it is cleaned up here, while the
    // child widgets still exist; the QObject base destructor deletes them later.
    if (m_model)
        m_model->cleanup();
    // The status bar has no parent until create() lays it out.
    if (!m_statusBar->parent())
        delete m_statusBar;
}

// Keeps the resource path as a dynamic property next to the icon, so that the current icon can be
// read back by name. Set icons through this method, or the property goes stale.
void ZrJobControlMonitorWidget::setButtonIcon(KivoPushButton* button, const QString& resource)
{
    button->setIcon(resource, 0, 0);
    button->setProperty("iconResource", resource);
}

void ZrJobControlMonitorWidget::create()
{
    setAcceptDrops(true);
    // The model comes first because the expose bar, the list and the delegate need it. If its
    // constructor throws, m_model stays null, a case that updateButtons(), cleanup() and the
    // destructor check for.
    m_model = new ZrRenderQueueModel(m_window, this);

    QVBoxLayout* layout = new QVBoxLayout;
    layout->setSpacing(3);
    QHBoxLayout* row = new QHBoxLayout;

    // Sets the same "iconResource" property as setButtonIcon(), so the property is valid before
    // the first icon change.
    auto makeButton = [this](const QString& icon)
    {
        KivoPushButton* button = new KivoPushButton(this);
        button->create(KivoPushButton::Bt16x16, icon, 0, 0);
        button->setProperty("iconResource", icon);
        return button;
    };

    m_lockButton = makeButton(QStringLiteral(":/icoJobControlLocked"));
    connect(m_lockButton, &KivoPushButton::clicked, this, &ZrJobControlMonitorWidget::onLockUnlockPressed);
    row->addWidget(m_lockButton);

    m_exposeBar = new ZrExposeBar(this, m_model);
    m_exposeBar->setObjectName(QStringLiteral("ZrJobControlMonitorProgressBar"));
    m_exposeBar->setFixedHeight(20);
    m_exposeBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &ZrJobControlMonitorWidget::sigJobsChanged, m_exposeBar, &ZrExposeBar::onJobsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, m_exposeBar, &ZrExposeBar::onJobsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &ZrJobControlMonitorWidget::slotUpdate);
    row->addWidget(m_exposeBar);

    m_clearButton = makeButton(QStringLiteral(":/icoJobControlClear"));
    m_clearButton->setText(tr("Clear Queue"));
    connect(m_clearButton, &KivoPushButton::clicked, this, &ZrJobControlMonitorWidget::onClearQueuePressed);
    row->addWidget(m_clearButton);

    m_resetButton = makeButton(QStringLiteral(":/icoJobControlReset"));
    m_resetButton->setText(tr("Reset Queue"),
                           tr("Reset Rendering Queue\nHold shift key: Additionally synchronize with job database"));
    connect(m_resetButton, &KivoPushButton::clicked, this, &ZrJobControlMonitorWidget::onResetQueuePressed);
    row->addWidget(m_resetButton);

    m_stopButton = makeButton(QStringLiteral(":/icoJobControlStop"));
    m_stopButton->setText(tr("Stop Queue"));
    connect(m_stopButton, &KivoPushButton::clicked, this, &ZrJobControlMonitorWidget::onStopPressed);
    row->addWidget(m_stopButton);

    m_startPauseButton = makeButton(QStringLiteral(":/icoJobControlPlay"));
    connect(m_startPauseButton, &KivoPushButton::clicked, this, &ZrJobControlMonitorWidget::onStartPauseConnectPressed);
    row->addWidget(m_startPauseButton);
    layout->addLayout(row);

    QFont font;
    // Without credentials, or with a stored entry that is no font, the default QFont is used.
    if (ZrCredentials* credentials = m_window.credentials())
    {
        const QVariant stored = credentials->getEntry(ZrCredentials::TitleFont);
        if (stored.canConvert<QFont>())
            font = stored.value<QFont>();
    }
    // Size and weight are set after the stored font is read, so they override its values and the
    // status line keeps its height whatever font the user chose.
    font.setPixelSize(10);
    font.setWeight(25);
    m_statusBar->setFont(font);

    m_jobList = new ZrJobListView(this);
    m_jobList->setObjectName(QStringLiteral("ZrJobControlMonitorTreeView"));
    m_jobList->setRootIsDecorated(false);
    m_jobList->setAllColumnsShowFocus(true);
    m_jobList->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_jobList->setDragDropMode(QAbstractItemView::InternalMove);
    m_jobList->setDragEnabled(true);
    m_jobList->setAcceptDrops(true);
    m_jobList->setDropIndicatorShown(true);
    m_jobList->setDragDropOverwriteMode(true);
    // This second lock() is needed although the list's constructor has already locked it: it saves
    // the contiguous mode set above as the one unlock() restores, and puts single selection in
    // force. Without it the list would be in contiguous mode while locked.
    m_jobList->lock();
    m_jobList->setModel(m_model);
    // Has to follow setModel(), since the header has no columns to hide before that.
    m_jobList->setColumnHidden(4, true);
    // One delegate serves columns 2 and 3. The view does not take ownership of a delegate, so the
    // panel is passed in and the pointer kept.
    m_delegate = new ZrRenderQueueDelegate(m_model->renderQueues(), this);
    m_jobList->setItemDelegateForColumn(2, m_delegate);
    m_jobList->setItemDelegateForColumn(3, m_delegate);
    layout->addWidget(m_jobList);

    connect(m_jobList, &ZrJobListView::moveItem, this, &ZrJobControlMonitorWidget::moveJob);
    connect(m_jobList, &ZrJobListView::deleteItem, this, &ZrJobControlMonitorWidget::deleteJob);
    connect(m_jobList, &ZrJobListView::resetItem, this, &ZrJobControlMonitorWidget::resetJob);
    connect(m_jobList, &ZrJobListView::switchSkipState, this, &ZrJobControlMonitorWidget::switchSkipState);
    connect(m_jobList, &ZrJobListView::showJobLog, this, &ZrJobControlMonitorWidget::showJobLog);
    // jobPreflight() also has an overload that takes a row, so the cast is needed to pick the one
    // without arguments.
    connect(m_jobList, &ZrJobListView::jobPreflight, this,
            static_cast<void (ZrJobControlMonitorWidget::*)()>(&ZrJobControlMonitorWidget::jobPreflight));
    connect(m_jobList, &ZrJobListView::selectJobInEditor, this, &ZrJobControlMonitorWidget::selectJobInEditor);
    connect(m_jobList, &ZrJobListView::skipJobs, this, &ZrJobControlMonitorWidget::skipJobs);
    connect(m_jobList, &ZrJobListView::unskipJobs, this, &ZrJobControlMonitorWidget::unskipJobs);
    // Connected only after the buttons exist: updateButtons() checks the model for null but not
    // the buttons.
    connect(m_model, &ZrRenderQueueModel::stateChanged, this, &ZrJobControlMonitorWidget::updateButtons);

    layout->addWidget(m_statusBar);
    setLayout(layout);
    // Must be set before updateButtons(), which enables the start button of an idle queue by this
    // flag.
    m_hasJobs = m_model->rowCount() > 0;
    updateButtons();
    setProperty("kivouistyle", QStringLiteral("node"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool ZrJobControlMonitorWidget::event(QEvent* event)
{
    return QGroupBox::event(event);
}

// Before create() there is no model and the queue counts as idle.
ZrRenderQueueEvent::RenderQueueStatus ZrJobControlMonitorWidget::getRecorderState() const
{
    return m_model ? m_model->state() : ZrRenderQueueEvent::QueueIdle;
}

// May be called before destruction. The pointer is kept, so the destructor calls the model's
// cleanup() again, and that method has to bear a second call.
void ZrJobControlMonitorWidget::cleanup()
{
    if (m_model)
        m_model->cleanup();
}

// Sets the buttons in two independent steps: the lock flag decides whether clear and reset are
// visible, the queue state decides what is enabled. Also brings m_running in line with the model,
// which onStartPauseConnectPressed() relies on.
void ZrJobControlMonitorWidget::updateButtons()
{
    if (!m_model)
        return;
    if (m_locked)
    {
        setButtonIcon(m_lockButton, QStringLiteral(":/icoJobControlLocked"));
        m_lockButton->setText(tr("Unlock"), tr("Unlock Controls"));
        m_clearButton->hide();
        m_resetButton->hide();
    }
    else
    {
        setButtonIcon(m_lockButton, QStringLiteral(":/icoJobControlUnlocked"));
        m_lockButton->setText(tr("Lock"), tr("Lock Controls"));
        m_clearButton->show();
        m_resetButton->show();
    }

    switch (m_model->state())
    {
        // The only state in which the queue may be cleared or reset, and only with jobs in it. An
        // empty idle queue leaves clear, reset, start and stop all disabled.
        case ZrRenderQueueEvent::QueueIdle:
            m_running = false;
            setButtonIcon(m_startPauseButton, QStringLiteral(":/icoJobControlPlay"));
            m_clearButton->setEnabled(m_hasJobs);
            m_resetButton->setEnabled(m_hasJobs);
            m_startPauseButton->setEnabled(m_hasJobs);
            m_stopButton->setEnabled(false);
            break;
        case ZrRenderQueueEvent::QueueRunning:
            m_running = true;
            setButtonIcon(m_startPauseButton, QStringLiteral(":/icoJobControlPause"));
            m_startPauseButton->setText(tr("Start"), tr("Pause Queue"));
            m_clearButton->setEnabled(false);
            m_resetButton->setEnabled(false);
            m_stopButton->setEnabled(true);
            m_startPauseButton->setEnabled(true);
            break;
        // A paused queue still counts as begun: it can be continued or stopped, but not cleared or
        // reset until it is idle again.
        case ZrRenderQueueEvent::QueuePaused:
            m_running = false;
            setButtonIcon(m_startPauseButton, QStringLiteral(":/icoJobControlPlay"));
            m_startPauseButton->setText(tr("Start"), tr("Continue Queue"));
            m_clearButton->setEnabled(false);
            m_resetButton->setEnabled(false);
            m_stopButton->setEnabled(true);
            m_startPauseButton->setEnabled(true);
            break;
        // Blocks a new start while the stop takes effect. The other buttons and m_running keep
        // their values from the previous state until the model reports another one.
        case ZrRenderQueueEvent::QueueStoppedByUser:
            m_startPauseButton->setEnabled(false);
            break;
        default:
            break;
    }
}

// The lock is held in three places: this flag for the buttons and slots, the list for selection
// and menus, and the model. They have to change together, or the list would offer actions that the
// slots then ignore.
void ZrJobControlMonitorWidget::onLockUnlockPressed()
{
    m_locked = !m_locked;
    updateButtons();
    if (m_locked)
    {
        m_jobList->lock();
        m_model->lock();
    }
    else
    {
        m_jobList->unlock();
        m_model->unlock();
    }
}

// The first refresh takes m_running from the model, so the press acts on the present state and not
// on an old flag. A running queue is paused; otherwise start() is called if there are jobs, which
// is also the way on from a pause. The last refresh shows the outcome.
void ZrJobControlMonitorWidget::onStartPauseConnectPressed()
{
    updateButtons();
    if (m_running)
    {
        m_model->pause();
        m_running = false;
    }
    else if (m_hasJobs)
    {
        m_model->start();
        m_running = true;
    }
    updateButtons();
}

// Leaves the buttons alone; they follow when the model emits stateChanged.
void ZrJobControlMonitorWidget::onStopPressed()
{
    m_model->stop();
}

void ZrJobControlMonitorWidget::onResetQueuePressed()
{
    // The comparison is exact: Shift alone passes true, while Shift together with Ctrl passes
    // false.
    m_model->resetQueue(QApplication::keyboardModifiers() == Qt::ShiftModifier);
    m_exposeBar->update();
}

void ZrJobControlMonitorWidget::onClearQueuePressed()
{
    if (!KivoMessageBox::question(this, QApplication::applicationName(),
                                  tr("Are you sure you want to clear the queue?"), QString(), true))
        return;
    m_model->clear();
    m_exposeBar->update();
    // A queue that renders keeps its jobs.
    m_hasJobs = m_model->rowCount() > 0;
    updateButtons();
}

void ZrJobControlMonitorWidget::onChatPressed() {}

void ZrJobControlMonitorWidget::onPreflightQueuePressed() {}

// The flag is read back from the model instead of being set to true, so a job that adds no row
// does not enable the start button.
void ZrJobControlMonitorWidget::addJob(QString project, QString name, QString processingXml)
{
    m_model->addJob(project, name, processingXml);
    m_hasJobs = m_model->rowCount() > 0;
    updateButtons();
}

// Ignores the changed range and repaints the whole visible list. The call goes to the viewport
// because that is the widget a scroll area draws its items on.
void ZrJobControlMonitorWidget::slotUpdate(QModelIndex, QModelIndex)
{
    m_jobList->viewport()->update();
}

void ZrJobControlMonitorWidget::moveJob(int, int) {}

// Returns an empty list before create() or when nothing is selected, so the callers' loops then do
// nothing.
QList<int> ZrJobControlMonitorWidget::selectedRows() const
{
    QList<int> rows;
    if (!m_jobList || !m_jobList->selectionModel())
        return rows;
    for (const QModelIndex& index : m_jobList->selectionModel()->selectedRows(0))
        rows << index.row();
    // The selection model promises no order, and deleteJob() depends on ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ZrJobControlMonitorWidget::deleteJob()
{
    // With rows 1 and 3 selected, row 3 goes first; removing row 1 first would turn the old row 3
    // into row 2.
    QList<int> rows = selectedRows();
    // From the highest row down, so that each removal leaves the rows still to come in place.
    for (int i = rows.size() - 1; i >= 0; --i)
        m_model->removeRow(rows[i]);
    // The count is asked again because the model decides whether a row goes. While any job
    // remains, the flag stays true and the buttons need no update.
    if (m_model->rowCount() == 0)
    {
        m_hasJobs = false;
        updateButtons();
    }
}

// Has no lock check of its own: the list emits resetItem only from menu entries it builds while
// unlocked.
void ZrJobControlMonitorWidget::resetJob()
{
    for (int row : selectedRows())
        m_model->resetJob(row);
}

void ZrJobControlMonitorWidget::skipJobs()
{
    if (m_locked)
        return;
    for (int row : selectedRows())
        m_model->switchSkipState(m_model->index(row, 0));
}

void ZrJobControlMonitorWidget::unskipJobs()
{
    if (m_locked)
        return;
    // Jobs marked "skip" or "skipped" become ready again; the others stay as they are.
    for (int row : selectedRows())
    {
        // The status is read for each row just before use, so a mixed selection is filtered job by
        // job.
        const int status = m_model->statusOfRow(row);
        if (status == ZrRenderQueueEvent::JobSkip || status == ZrRenderQueueEvent::JobSkipped)
            m_model->resetJob(row);
    }
}

// Works on the item the context menu was opened on, not on the selection.
void ZrJobControlMonitorWidget::switchSkipState()
{
    if (m_locked)
        return;
    m_model->switchSkipState(m_jobList->triggeredItem());
}

// The panel does no editing itself; it passes the index on to whoever is connected to
// editRenderJob.
void ZrJobControlMonitorWidget::selectJobInEditor()
{
    if (m_locked)
        return;
    emit editRenderJob(m_jobList->triggeredItem());
}

// Builds one table row per log entry, with the time on the left and the message on the right.
// Error entries get a coloured background in both cells; an empty log gives an empty table.
QString ZrJobControlMonitorWidget::jobLogHtml(int row) const
{
    QString html = QStringLiteral("<html><table border=0 cellspacing=0 cellpadding=2>\n");
    for (const ZrRenderQueue::LogEntry& entry : m_model->jobLog(row))
    {
        const QString colour =
            entry.status() == ZrRenderQueueEvent::JobError ? QStringLiteral(" bgcolor=#FFAAAA") : QString();
        // Escaping has to come before the line breaks are put in, or the inserted tags would be
        // escaped and shown as text.
        QString message = entry.message().toHtmlEscaped();
        message.replace(QLatin1Char('\n'), QStringLiteral("</nobr><br><nobr>"));
        // The three-argument form of arg() fills all places in one pass, so a "%1" or "%2" inside
        // a message stays as it is. Chained calls would replace it.
        html += QStringLiteral("<tr><td valign=top%1><nobr>%2</nobr></td><td%1><nobr>%3</nobr></td></tr>\n")
                    .arg(colour, entry.time().toString(Qt::TextDate), message);
    }
    html += QStringLiteral("</table></html>");
    return html;
}

// Also available while locked, as it only reads. The dialog shows the log as it was on opening,
// since the text is built once before exec().
void ZrJobControlMonitorWidget::showJobLog()
{
    const int row = m_jobList->triggeredItem().row();
    ZrJobLogDialog dialog(QStringLiteral("ZrJobLogDialog"));
    dialog.setTitle(tr("Job Log - %1 (%2)").arg(m_model->jobName(row), m_model->queueName(row)));
    dialog.disableJobReset();
    dialog.setHtml(jobLogHtml(row));
    dialog.exec();
}

void ZrJobControlMonitorWidget::jobPreflight() {}

void ZrJobControlMonitorWidget::preflightResult(int, QString) {}

void ZrJobControlMonitorWidget::stopPreflight() {}

void ZrJobControlMonitorWidget::onJobLogTimeZoneChanged(bool) {}

bool ZrJobControlMonitorWidget::exportJobsToFile(const QString& fileName, const QList<int>& rows, QString& error)
{
    TiXmlDocument document;
    TiXmlDeclaration declaration("1.0", "", "");
    document.InsertEndChild(declaration);
    TiXmlElement rootElement("renderqueue");
    rootElement.SetAttribute("version", "1.0");
    // InsertEndChild() stores a copy and returns a pointer to it. Jobs must be linked to that
    // copy; adding them to rootElement would leave the file without them.
    TiXmlNode* root = document.InsertEndChild(rootElement);

    QList<int> exported = rows;
    if (exported.isEmpty())
        for (int r = 0; r < m_model->rowCount(); ++r)
            exported << r;
    for (int r : exported)
    {
        // The returned element belongs to this method until it is linked. A row that yields null
        // is left out and the export goes on.
        TiXmlElement* job = m_model->exportJob(m_model->index(r, 0));
        if (!job)
            continue;
        // LinkEndChild() passes ownership to the document, which frees the job later. Without a
        // root the job is freed here.
        if (root)
            root->LinkEndChild(job);
        else
            delete job;
    }
    // Cleared so that a leftover error from an earlier call is not reported as the reason for this
    // one.
    errno = 0;
    if (!document.SaveFile(QFile::encodeName(fileName).constData()))
    {
        error = QString::fromLatin1(document.ErrorDesc());
        // TinyXML reports no reason when the file cannot be written.
        if (error.isEmpty() && errno != 0)
            error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// With no selection the row list is empty, and the whole queue is written.
void ZrJobControlMonitorWidget::exportJobs()
{
    // Declared before the dialog so that it is destroyed after it; the dialog keeps only a pointer
    // to the provider.
    KivoFileIconProvider icons;
    QFileDialog dialog(this, tr("Export"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QStringList() << tr("All Files (*.*)") << tr("XML (*.xml)"));
    // Completes a name typed without a suffix: "queue" becomes "queue.xml".
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setIconProvider(&icons);
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    QString error;
    if (!exportJobsToFile(fileName, selectedRows(), error))
        KivoMessageBox::warning(this, tr("Exporting render queue"), tr("Could not save file '%1'").arg(fileName),
                                error);
}

// Checks from the outside in: syntax, root element, root name, version. The first failure sets the
// detail text and ends the check, so each later step can rely on the earlier ones.
bool ZrJobControlMonitorWidget::readRenderQueueDocument(const QByteArray& content, TiXmlDocument& document,
                                                        QString& detail)
{
    XmlInput::parse(document, content.constData(), static_cast<std::size_t>(content.size()));
    if (document.Error())
    {
        detail = QString::fromLatin1(document.ErrorDesc());
        return false;
    }
    TiXmlElement* root = document.RootElement();
    if (!root)
    {
        detail = tr("Empty document");
        return false;
    }
    if (root->ValueStr() != "renderqueue")
    {
        detail = tr("Invalid format, expected <renderqueue> as root element");
        return false;
    }
    int version = 0;
    // TinyXML reads the leading integer, so the "1.0" written by exportJobsToFile() gives 1, and
    // "1.7" would too. "2.0" gives 2 and is refused, and a missing or non-numeric version becomes
    // 0 and is refused as well.
    if (root->QueryIntAttribute("version", &version) != TIXML_SUCCESS)
        version = 0;
    if (version != 1)
    {
        detail = tr("Unsupported version");
        return false;
    }
    return true;
}

// On failure the text holds the headline and the detail the reason. The document is checked before
// any job is imported, so a refused file leaves the queue unchanged.
bool ZrJobControlMonitorWidget::importJobsFromFile(const QString& fileName, QString& text, QString& detail)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        text = tr("Could not open file ") + fileName;
        detail = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    TiXmlDocument document;
    if (!readRenderQueueDocument(content, document, detail))
    {
        text = tr("Could not import render queue");
        return false;
    }
    TiXmlElement* root = document.RootElement();
    text.clear();
    const bool hadJobs = m_hasJobs;
    // Other child elements are skipped. The jobs go to the model one by one in file order.
    for (TiXmlElement* job = root->FirstChildElement("job"); job; job = job->NextSiblingElement("job"))
        m_model->importJob(job);
    // The buttons need a refresh only when an empty queue gains its first jobs. A file without
    // jobs is still a success and leaves the flag false.
    if (!hadJobs && m_model->rowCount() > 0)
    {
        m_hasJobs = true;
        updateButtons();
    }
    return true;
}

void ZrJobControlMonitorWidget::importJobs()
{
    KivoFileIconProvider icons;
    QFileDialog dialog(this, tr("Import"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(QStringList() << tr("All Files (*.*)") << tr("XML (*.xml)"));
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setIconProvider(&icons);
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    QString text;
    QString detail;
    if (!importJobsFromFile(dialog.selectedFiles().first(), text, detail))
        KivoMessageBox::warning(this, tr("Import"), text, detail);
}

void ZrJobControlMonitorWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Data of another kind makes the cast return null and is refused. The order of the tests
    // matters: first() may only be called once the index list is known not to be empty.
    const ZrTreeModelMimeData* data = dynamic_cast<const ZrTreeModelMimeData*>(event->mimeData());
    if (m_locked || !data || data->indexes().isEmpty() || !data->model() ||
        data->model()->localDepth(data->indexes().first()) > 2)
    {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZrJobControlMonitorWidget::dropEvent(QDropEvent* event)
{
    const ZrTreeModelMimeData* data = dynamic_cast<const ZrTreeModelMimeData*>(event->mimeData());
    // Stricter than dragEnterEvent() in one point: the source model must carry the expected object
    // name, so a drag that was let in can still be refused here.
    if (m_locked || !data || !data->model() || data->model()->objectName() != QLatin1String(ZrInstanceName::TreeModel))
    {
        event->ignore();
        return;
    }
    // Jobs reach the queue through the engine facade only; a dropped tree item adds none.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZrJobControlMonitorWidget::updateRecorderQueue() {}
void ZrJobControlMonitorWidget::updateClientList() {}
void ZrJobControlMonitorWidget::updateTitle() {}
void ZrJobControlMonitorWidget::msgReveivedChatMsg() {}
void ZrJobControlMonitorWidget::msgUpdateClientList() {}
// metaObject() is virtual, so this logs the run-time class name of a derived panel.
void ZrJobControlMonitorWidget::msgUpdateRecorderQueue()
{
    qDebug() << QString::fromLatin1(metaObject()->className()) + QStringLiteral("-> msgUpdateRecorderQueue");
}
void ZrJobControlMonitorWidget::msgUpdateRecorderState()
{
    qDebug() << QString::fromLatin1(metaObject()->className()) + QStringLiteral("-> msgUpdateRecorderState");
}
void ZrJobControlMonitorWidget::msgDisconnected()
{
    qDebug() << QString::fromLatin1(metaObject()->className()) + QStringLiteral("-> msgDisconnected");
}
void ZrJobControlMonitorWidget::updateEtc() {}
void ZrJobControlMonitorWidget::updateExposeIndicator() {}
void ZrJobControlMonitorWidget::updateJobStatus() {}
void ZrJobControlMonitorWidget::jobPreflight(int) {}
} // namespace Zr
