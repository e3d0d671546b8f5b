/*
 * Shows which processing the current job uses and lets the user pick, view, save, reload, undo and
 * redo it. jobChanged and jobDataChanged set the shared job and processing ids; name, tool tip,
 * icon and undo state are then read from the processing model, whose dataChanged signal leads to
 * processingChanged. The button slots act on that model by the current processing id. Saving also
 * needs an image pump from setImagePump, because the XML to store comes from it. Assigning another
 * processing writes the job's cell in the job model, not the id held here.
 */
#include "gui/engine/ZrNodeMatrixProcessingPanel.h"

#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrProcessingDialog.h"
#include "gui/jobs/ZrProcessingXmlDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <tinyxml.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDataWidgetMapper>
#include <QDebug>
#include <QInputDialog>
#include <QLabel>

#include <memory>

namespace Zr
{
namespace
{
const int JobKeyColumn = ZrJobEditorDataModel::KeyColumn;
const int JobProcessingColumn = ZrJobEditorDataModel::ProcessingColumn;

// The length is passed along, so the conversion does not stop at a zero byte; each byte becomes
// one character.
QString fromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}
} // namespace

// The job editor may be null: the model connections are then skipped and the slots that need a
// model return early. The order of the addButton calls and spacings is the order on screen.
ZrNodeMatrixProcessingPanel::ZrNodeMatrixProcessingPanel(KivoApplication& application, ZrCredentials& credentials,
                                                         ZrJobEditor* jobEditor)
    : KivoPanel(application, KivoPanel::eHorizontal, QString()), m_credentials(credentials), m_jobEditor(jobEditor),
      m_imagePump(nullptr), m_jobId(0), m_processingId(0), m_processingName(tr("Select a processing...")),
      m_selectorButton(nullptr), m_xmlButton(nullptr), m_saveButton(nullptr), m_reloadButton(nullptr),
      m_undoButton(nullptr), m_redoButton(nullptr), m_statisticsButton(nullptr)
{
    setAcceptDrops(false);
    QBoxLayout* layout = mainLayout();
    layout->addSpacing(5);
    layout->addWidget(new QLabel(tr("Processing"), this));
    layout->addSpacing(5);

    m_selectorButton = addButton(m_processingName, QString(), QString());
    connect(m_selectorButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotShowProcDlg);
    m_xmlButton = addButton(tr("XML ..."), QString(), QString());
    connect(m_xmlButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotShowXml);
    layout->addSpacing(5);
    m_saveButton = addButton(QString(), QStringLiteral(":/icoProcessingSave"), tr("Save Processing"));
    connect(m_saveButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotSaveProcessing);
    m_reloadButton = addButton(QString(), QStringLiteral(":/icoProcessingReload"),
                               tr("Reload Processing") + QLatin1Char('\n') + tr("Shift+ click: Also reload plugins"));
    connect(m_reloadButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotReloadProcessing);
    layout->addSpacing(10);
    m_undoButton = addButton(QString(), QStringLiteral(":/icoProcessingUndo"), tr("Undo"));
    m_undoButton->setEnabled(false);
    connect(m_undoButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotUndo);
    m_redoButton = addButton(QString(), QStringLiteral(":/icoProcessingRedo"), tr("Redo"));
    m_redoButton->setEnabled(false);
    connect(m_redoButton, &KivoPushButton::clicked, this, &ZrNodeMatrixProcessingPanel::slotRedo);
    layout->addSpacing(10);
    // Not connected here, since the receiver is the image pump, which setImagePump supplies later.
    m_statisticsButton = addButton(tr("Proc Stats"), QString(), QString());
    layout->addStretch();

    if (m_jobEditor && m_jobEditor->processingModel())
        connect(m_jobEditor->processingModel(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                SLOT(processingChanged(QModelIndex, QModelIndex)));
    if (m_jobEditor && m_jobEditor->mapper())
        connect(m_jobEditor->mapper(), SIGNAL(currentIndexChanged(int)), this, SLOT(slotMapperIndexChanged(int)));
    // Needs the selector, undo and redo buttons, so it runs after they have been created.
    updateButtons();
}

ZrNodeMatrixProcessingPanel::~ZrNodeMatrixProcessingPanel() = default;

// The panel is the button's parent and so deletes it. Empty label and text arguments are skipped,
// which lets one helper build both the text buttons and the icon buttons.
KivoPushButton* ZrNodeMatrixProcessingPanel::addButton(const QString& label, const QString& icon, const QString& text)
{
    KivoPushButton* button = new KivoPushButton(this);
    button->create(KivoPushButton::BtX24Stretched, icon, 0, 0);
    if (!label.isEmpty())
        button->setLabel(label);
    if (!text.isEmpty())
        button->setText(text);
    mainLayout()->addWidget(button);
    return button;
}

int ZrNodeMatrixProcessingPanel::currentJobId()
{
    return m_jobId;
}

int ZrNodeMatrixProcessingPanel::currentProcessingId()
{
    return m_processingId;
}

QString ZrNodeMatrixProcessingPanel::currentProcessingName()
{
    return m_processingName;
}

bool ZrNodeMatrixProcessingPanel::isProcessingChanged(int processingId)
{
    // Without a processing model there is nothing to compare with, so the answer is "unchanged".
    if (!m_jobEditor || !m_jobEditor->processingModel())
        return false;
    return m_jobEditor->processingModel()->isProcessingChanged(processingId);
}

// Swaps the receiver of the statistics button and the source of the XML for saving. The pump is
// held as a plain pointer and is used again by the next call, so it must stay alive until it is
// replaced. Null is accepted: the button then has no receiver and the save slots return at once.
void ZrNodeMatrixProcessingPanel::setImagePump(ZrNodeMatrixImagePumpInterface* imagePump)
{
    // The interface is cast across to QObject for the connection; a null pump gives a null result
    // and skips the step. Without the disconnect, one click would open the statistics of the old
    // and the new pump.
    if (QObject* previous = dynamic_cast<QObject*>(m_imagePump))
        disconnect(m_statisticsButton, nullptr, previous, nullptr);
    m_imagePump = imagePump;
    if (QObject* engine = dynamic_cast<QObject*>(m_imagePump))
        connect(m_statisticsButton, SIGNAL(clicked()), engine, SLOT(showProcStatWindow()));
}

void ZrNodeMatrixProcessingPanel::updateButtons()
{
    // m_jobEditor is a QPointer that turns null when the editor is destroyed, so this check is
    // repeated on each use instead of being done once in the constructor.
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!model)
        return;
    // Read-only wins over changed: a locked processing with edits shows the lock. A processing
    // that is neither gets an empty name, which clears the icon below.
    QString icon;
    if (model->isReadOnly(m_processingId))
        icon = QStringLiteral(":/icoProcessingLocked");
    else if (model->isProcessingChanged(m_processingId))
        icon = QStringLiteral(":/icoProcessingChanged");
    // The button is touched only when the icon differs from the last one set, as this method runs
    // after each reported change of the processing. m_selectorIcon must therefore change together
    // with the button.
    if (icon != m_selectorIcon)
    {
        m_selectorIcon = icon;
        if (icon.isEmpty())
            m_selectorButton->setIcon(QIcon());
        else
            m_selectorButton->setIcon(icon, 0, 0);
    }
    int undoSteps = 0;
    int redoSteps = 0;
    // The model fills in both counts for this processing; they start at 0, so the buttons stay
    // disabled unless it reports steps.
    model->undoDataAvailable(m_processingId, undoSteps, redoSteps);
    m_undoButton->setEnabled(undoSteps > 0);
    m_redoButton->setEnabled(redoSteps > 0);
}

// Keeps the stored name and the label equal. slotSaveProcessing compares the typed name with the
// stored one to tell an overwrite from a new entry, so setting the label alone would mislead it.
void ZrNodeMatrixProcessingPanel::showName(const QString& name)
{
    m_processingName = name;
    m_selectorButton->setLabel(name);
}

void ZrNodeMatrixProcessingPanel::refreshNameFromLibrary()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!model)
        return;
    const QList<QModelIndex> found =
        model->matchingIndexes(QModelIndex(), QVariant(m_processingId), ZrProcessingDataModel::IdColumn);
    // With no match or several, the previous name and tool tip stay as they are.
    if (found.size() != 1)
        return;
    const QModelIndex row = found.first();
    // The match lies in the id column, so name and comment are fetched from the same row under the
    // same parent.
    showName(model->index(row.row(), ZrProcessingDataModel::NameColumn, row.parent()).data().toString());
    m_selectorButton->setToolTip(
        model->index(row.row(), ZrProcessingDataModel::CommentColumn, row.parent()).data().toString());
}

// Takes over the job in the given row. Both ids are set before the refresh calls, because those
// look up everything by m_processingId.
void ZrNodeMatrixProcessingPanel::jobChanged(QModelIndex jobIndex)
{
    if (!m_jobEditor || !m_jobEditor->model())
        return;
    QAbstractItemModel* jobs = m_jobEditor->model();
    m_jobId = jobs->index(jobIndex.row(), JobKeyColumn, jobIndex.parent()).data().toInt();
    m_processingId = jobs->index(jobIndex.row(), JobProcessingColumn, jobIndex.parent()).data().toInt();
    updateButtons();
    refreshNameFromLibrary();
}

// Judged by bottomRight alone: its row must be that of the current job, and its column decides
// what is refreshed.
void ZrNodeMatrixProcessingPanel::jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    Q_UNUSED(topLeft);
    if (!bottomRight.isValid() || !m_jobEditor || !m_jobEditor->model())
        return;
    // Only the current job's row names the panel's processing; edits of other jobs pass by.
    const QModelIndex key = bottomRight.sibling(bottomRight.row(), JobKeyColumn);
    if (key.data().toInt() != m_jobId)
        return;
    switch (bottomRight.column())
    {
        case JobKeyColumn:
            m_jobId = bottomRight.data().toInt();
            break;
        case JobProcessingColumn:
            // This is how the panel learns of a new assignment, including one written by
            // slotShowProcDlg or slotSaveProcessing, which leave m_processingId alone.
            m_processingId = bottomRight.data().toInt();
            updateButtons();
            refreshNameFromLibrary();
            break;
        default:
            break;
    }
}

// The id is read from the user role of the top-left cell, and changes to another processing are
// ignored. The column range then decides what is refreshed: columns 0 to 3 renew the name only, 0
// to 5 the name and the tool tip, 5 to 5 the tool tip only.
void ZrNodeMatrixProcessingPanel::processingChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    if (!topLeft.isValid() || topLeft.data(Qt::UserRole).toInt() != m_processingId)
        return;
    const QAbstractItemModel* model = topLeft.model();
    if (topLeft.column() < 1 && bottomRight.column() >= 0)
        showName(model->index(topLeft.row(), ZrProcessingDataModel::NameColumn, topLeft.parent()).data().toString());
    if (topLeft.column() <= 5 && bottomRight.column() > 4)
        m_selectorButton->setToolTip(
            model->index(topLeft.row(), ZrProcessingDataModel::CommentColumn, topLeft.parent()).data().toString());
    // Runs whatever the columns were, since an edit can alter the changed state and the undo steps
    // without touching name or comment.
    updateButtons();
}

void ZrNodeMatrixProcessingPanel::slotMapperIndexChanged(int index)
{
    Q_UNUSED(index);
}

// Lets the user choose another processing for the current job. The job is looked up first, so that
// the dialog does not open when there is no job to assign the result to.
void ZrNodeMatrixProcessingPanel::slotShowProcDlg()
{
    if (!m_jobEditor || !m_jobEditor->model())
        return;
    ZrJobEditorDataModel* jobs = m_jobEditor->model();
    const QList<QModelIndex> found = jobs->matchingIndexes(QModelIndex(), QVariant(m_jobId), JobKeyColumn);
    if (found.isEmpty())
    {
        KivoMessageBox::information(this, QCoreApplication::applicationName(), tr("Please first select a job"));
        return;
    }
    // The inner block destroys the dialog before the job model is changed; the chosen key is
    // copied out first.
    int selected = 0;
    {
        ZrProcessingDialog dialog(m_jobEditor, m_processingId, false, QStringLiteral("ZrProcessingDialog"), this);
        dialog.setModal(true);
        if (dialog.exec() != QDialog::Accepted)
            return;
        selected = dialog.getSelectedPkey();
    }
    // Key 0 stands for no selection and leaves the job as it is.
    if (selected == 0)
        return;
    // Finds the job's processing cell by the value it holds now, starting from the job's index.
    // Unless exactly one cell matches, nothing is written.
    const QList<QModelIndex> cells =
        jobs->matchingIndexes(found.first(), QVariant(m_processingId), JobProcessingColumn);
    if (cells.size() == 1)
    {
        // Must be alive while setData runs, hence a named local and not a temporary.
        const ZrJobEditorDataModel::Activation activation(*jobs);
        jobs->setData(cells.first(), QVariant(selected), Qt::EditRole);
    }
}

void ZrNodeMatrixProcessingPanel::slotShowXml()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!model)
        return;
    ZrProcessingXmlDialog dialog(m_processingName, this);
    dialog.setXml(model->getIpXml(m_processingId));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Accepting changes the graph in the model only; saveProcessing is not called here.
    model->replaceGraphXml(dialog.xml(), m_processingId);
}

// Joins job, reel and project through the two key conditions, so a job appears only if its reel
// and project rows exist.
QStringList ZrNodeMatrixProcessingPanel::jobsUsingProcessing(int processingId)
{
    // Columns and conditions are built from this object's tables, so it has to outlive the query
    // and the reading of the rows.
    std::unique_ptr<db::zrjob> database(new db::zrjob(*m_credentials.getDBConnection()));
    db::ColumnList columns(database->job.name, "", 0);
    columns.add(database->project.projectname, "", 0);
    columns.add(database->reel.reelname, "", 0);
    db::Condition uses(database->job.processing);
    uses.equals(processingId);
    db::Condition inReel(database->job.reel);
    inReel.equals(database->reel.pkey);
    db::Condition inProject(database->reel.project);
    inProject.equals(database->project.pkey);
    // Both joins are combined into uses, the one condition handed to where().
    uses&& inReel;
    uses&& inProject;
    db::Select select(false);
    select.columns(columns).where(uses);
    QStringList jobs;
    db::ResultSet* result = database->execute(select);
    for (unsigned int r = 0; r < result->rowCount(); ++r)
    {
        const db::Row* row = result->getRow(r);
        jobs << fromLatin1(row->getData(database->project.projectname)) + QStringLiteral(" / ") +
                    fromLatin1(row->getData(database->reel.reelname)) + QStringLiteral(" / ") +
                    fromLatin1(row->getData(database->job.name));
    }
    return jobs;
}

// The typed name picks the path. The current name overwrites the current processing, after a
// question if several jobs share it; a different name adds a new processing and moves the current
// job to it.
void ZrNodeMatrixProcessingPanel::slotSaveProcessing()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!m_imagePump || !model)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, tr("Save processing setup"), tr("Enter new settings name or update current setting (if write-enabled)"),
        QLineEdit::Normal, m_processingName, &ok);
    if (!ok || name.isEmpty())
        return;

    if (name == m_processingName)
    {
        QStringList jobs;
        try
        {
            jobs = jobsUsingProcessing(m_processingId);
        }
        catch (ErrorValue& error)
        {
            // If the users of the processing cannot be read, the save is dropped rather than
            // overwriting without the question.
            qCritical("%s", error.getMsg().c_str());
            return;
        }
        // The current job normally counts as one user, so a single entry needs no question. With
        // three entries the box lists all three, the current job among them.
        if (jobs.size() > 1)
        {
            QString detail = tr("The following jobs also use the processing to be overwritten:") + QLatin1Char('\n');
            for (const QString& job : jobs)
                detail += QStringLiteral("- ") + job + QLatin1Char('\n');
            KivoMessageBox box(
                QCoreApplication::applicationName(),
                tr("Really overwrite processing '%1' (pkey %2)?").arg(m_processingName).arg(m_processingId), detail,
                this);
            // Names typed by users are shown as written, never as markup.
            box.textLabel()->setTextFormat(Qt::PlainText);
            box.detailLabel()->setTextFormat(Qt::PlainText);
            if (box.exec() != QDialog::Accepted)
                return;
        }
        slotSilentSaveProcessing();
        return;
    }

    // The new entry is an "ip" element holding the generated graph plus copies of the GUI and
    // master control XML. Without a graph nothing is added.
    std::unique_ptr<TiXmlElement> graph(m_imagePump->generateProcessingXml());
    if (!graph)
        return;
    std::unique_ptr<TiXmlElement> ip(new TiXmlElement("ip"));
    // LinkEndChild takes ownership, hence the release(). InsertEndChild below stores a clone, so
    // the pump's own elements stay with the pump.
    ip->LinkEndChild(graph.release());
    if (TiXmlElement* gui = m_imagePump->getGuiXmlHandle())
        ip->InsertEndChild(*gui);
    if (TiXmlElement* masterControl = m_imagePump->getMasterControlXmlHandle())
        ip->InsertEndChild(*masterControl);
    // The current processing's row is passed as the position for the new one; if it is not found,
    // an invalid index is passed instead.
    const QList<QModelIndex> position =
        model->matchingIndexes(QModelIndex(), QVariant(m_processingId), ZrProcessingDataModel::IdColumn);
    const int key = model->addProcessing(position.isEmpty() ? QModelIndex() : position.first(), name, ip.get(), false);
    ip.reset();
    // Key 0 means nothing was added, so the job keeps its old processing.
    if (key == 0 || !m_jobEditor->model())
        return;
    ZrJobEditorDataModel* jobs = m_jobEditor->model();
    const QList<QModelIndex> found = jobs->matchingIndexes(QModelIndex(), QVariant(m_jobId), JobKeyColumn);
    if (found.size() != 1)
        return;
    // The cell still holds the old id, which is how it is found. Other jobs that use the old
    // processing are not touched.
    const QList<QModelIndex> cells =
        jobs->matchingIndexes(found.first(), QVariant(m_processingId), JobProcessingColumn);
    if (cells.size() == 1)
    {
        const ZrJobEditorDataModel::Activation activation(*jobs);
        jobs->setData(cells.first(), QVariant(key), Qt::EditRole);
    }
}

// Saves under the current id without asking. GUI and master control XML are put into the model
// first, because saveProcessing is given just the id; the graph is not replaced here.
void ZrNodeMatrixProcessingPanel::slotSilentSaveProcessing()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!m_imagePump || !model)
        return;
    model->replaceGuiXml(m_imagePump->getGuiXmlHandle(), m_processingId);
    model->replaceMasterControlXml(m_imagePump->getMasterControlXmlHandle(), m_processingId);
    model->saveProcessing(m_processingId);
}

// Unlike the silent save, this also replaces the graph, so that new node names in the graph and in
// the GUI XML are stored together. The reload comes last, as it should read what was just saved.
void ZrNodeMatrixProcessingPanel::slotSaveProcessingAfterNodeNameChanges()
{
    ZrProcessingDataModel* model = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!m_imagePump || !model)
        return;
    // Override cursors form a stack, so a return added between here and the restore must restore
    // the cursor as well.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model->replaceGraphXml(m_imagePump->getGraphXmlHandle(), m_processingId);
    model->replaceGuiXml(m_imagePump->getGuiXmlHandle(), m_processingId);
    model->replaceMasterControlXml(m_imagePump->getMasterControlXmlHandle(), m_processingId);
    model->saveProcessing(m_processingId);
    model->reloadProcessing(m_processingId);
    QApplication::restoreOverrideCursor();
}

void ZrNodeMatrixProcessingPanel::slotReloadProcessing()
{
    // Shift must be the only modifier; Ctrl+Shift reloads just the processing. Plugins go first,
    // and a failure there is logged without stopping the processing reload.
    if (QApplication::keyboardModifiers() == Qt::ShiftModifier && m_imagePump)
    {
        ErrorValue error = m_imagePump->reloadPlugins();
        if (error.isError())
            qCritical("%s", error.getMsg().c_str());
        else
            qDebug("Successfully reloaded plugins.");
    }
    if (m_jobEditor && m_jobEditor->processingModel())
        m_jobEditor->processingModel()->reloadProcessing(m_processingId);
}

// The buttons are not refreshed here; that happens when the model reports the change and
// processingChanged runs.
void ZrNodeMatrixProcessingPanel::slotUndo()
{
    if (m_jobEditor && m_jobEditor->processingModel())
        m_jobEditor->processingModel()->undo(m_processingId);
}

void ZrNodeMatrixProcessingPanel::slotRedo()
{
    if (m_jobEditor && m_jobEditor->processingModel())
        m_jobEditor->processingModel()->redo(m_processingId);
}
} // namespace Zr
