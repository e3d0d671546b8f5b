// The processing panel on the real facade, job editor and processing library over a SQLite job
// database: layout, button states, the current job, saving under the same or a new name, quick
// save, saving after node renames, reload, undo and redo, and editing the XML by hand.
#include "gui/engine/ZrNodeMatrixProcessingPanel.h"
#include "gui/jobs/ZrProcessingDialog.h"
#include "gui/jobs/ZrProcessingXmlDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/engine/support/DialogScript.h"
#include "tests/gui/engine/support/FacadeJobs.h"

#include "kivodb/db/Condition.h"
#include "kivodb/db/Update.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTreeView>

FACADE_WINDOW_ENVIRONMENT();

using paneltest::DialogScript;

namespace
{
// Builds a small processing document with one filein node and the sections ipgraph, ipgui,
// ipmastercontrol and output. The comment goes in unescaped, so callers must pass text that is
// valid inside an XML element. Several tests later look for it in the panel's tooltip or in the
// saved XML.
std::string processingXml(const std::string& comment)
{
    return "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"filein\"/></ipgraph><ipgui><Comment>" + comment +
           "</Comment></ipgui><ipmastercontrol/><output version=\"1.0\"/></ip>";
}

// Collects the messages logged while it lives, and passes them on.
class MessageLog
{
public:
    // Starts with an empty list and keeps the handler that was installed before, so the destructor
    // can put it back. Only one MessageLog may live at a time: a nested one would store handler()
    // itself as the previous handler, and the first message would then call it without end.
    MessageLog()
    {
        messages().clear();
        previous() = qInstallMessageHandler(&MessageLog::handler);
    }
    ~MessageLog() { qInstallMessageHandler(previous()); }
    // Static because a Qt message handler is a plain function with no object to reach; the list
    // therefore outlives the log and is emptied by the next constructor.
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    // Each entry is the numeric message type, a colon and the text. A debug message has type 0, so
    // qDebug("x") is stored as "0:x".
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        messages() << QString::number(type) + ":" + text;
        previous()(type, context, text);
    }
};

// Puts the panel on top of the job editor that JobsTest builds. The tests insert their processings
// and jobs first, then call makePanel(), then select() a job; the helpers below read either the
// library model or the database row, which differ while a change is unsaved.
class ProcessingPanelTest : public facadetest::JobsTest
{
protected:
    // The panel was given pointers to the editor and the pump, so it is destroyed before the base
    // class takes its own state down.
    void TearDown() override
    {
        panel.reset();
        JobsTest::TearDown();
    }

    // Builds the editor, hands it to a new panel together with the pump, and makes the connections
    // through which the panel hears of job changes. The returned reference is valid until
    // TearDown() or another makePanel().
    Zr::ZrNodeMatrixProcessingPanel& makePanel()
    {
        Zr::ZrJobEditor& editor = build();
        panel.reset(new Zr::ZrNodeMatrixProcessingPanel(*facadetest::appHolder(), *facadetest::window().credentials(),
                                                        &editor));
        panel->setImagePump(pump.get());
        // Edits made with setData() on the job model reach the panel through this connection, and
        // a newly selected job through the next one. Both are string-based, so a wrong signature
        // is reported only at run time, as a warning and a missing update.
        QObject::connect(editor.model(), SIGNAL(dataChanged(QModelIndex, QModelIndex)), panel.get(),
                         SLOT(jobDataChanged(QModelIndex, QModelIndex)));
        QObject::connect(&editor, SIGNAL(currentJob(QModelIndex)), panel.get(), SLOT(jobChanged(QModelIndex)));
        panel->show();
        return *panel;
    }

    // Makes the job current in the editor, which tells the panel by signal. The assertion only
    // leaves this helper, so a failed selection is recorded but the calling test goes on.
    void select(int jobKey)
    {
        ASSERT_FALSE(m_editor->expandToJob(jobKey).isError());
        // Delivers what the selection has queued, so callers can check the panel right away.
        QApplication::processEvents();
    }

    Zr::ZrProcessingDataModel& library() { return *m_editor->processingModel(); }

    // Finds the row whose column 7 holds the key and returns another cell of that row. With no
    // match or more than one the index is invalid, and its data() reads as an empty value. The
    // tests use column 0 for the name and column 5 for the comment.
    QModelIndex libraryCell(int key, int column)
    {
        const QList<QModelIndex> found = library().matchingIndexes(QModelIndex(), QVariant(key), 7);
        if (found.size() != 1)
            return QModelIndex();
        // The match's parent is passed on because row numbers count only within their parent in a
        // tree model.
        return library().index(found.first().row(), column, found.first().parent());
    }

    // Reads the row from the database rather than from the library model, so it shows what has
    // really been saved. A missing row gives an empty string.
    std::string storedXml(int key)
    {
        const std::vector<tbl_processing::Record> rows = facadetest::window().database.rows(key);
        return rows.empty() ? std::string() : rows.front().data;
    }

    std::unique_ptr<Zr::ZrNodeMatrixProcessingPanel> panel;
};
} // namespace

// Turns each layout item into a short string and compares the whole list, so a missing, added or
// moved item shows in the failure message.
TEST_F(ProcessingPanelTest, LayoutRunsLeftToRightWithUndoAndRedoDisabled)
{
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    QBoxLayout* layout = p.mainLayout();
    EXPECT_EQ(QBoxLayout::LeftToRight, layout->direction());
    QStringList items;
    for (int i = 0; i < layout->count(); ++i)
    {
        // A button becomes "button label|action text|type", so "button |Undo|9" has an empty label
        // and gets its text from its action. A spacer gives its width, plus "stretch" if it can
        // grow sideways.
        QLayoutItem* item = layout->itemAt(i);
        if (QLabel* label = qobject_cast<QLabel*>(item->widget()))
            items << "label " + label->text();
        else if (KivoPushButton* button = qobject_cast<KivoPushButton*>(item->widget()))
            items << "button " + button->label() + "|" + button->getAction()->text() + "|" +
                         QString::number(button->type());
        else if (QSpacerItem* spacer = item->spacerItem())
            items << "space " + QString::number(spacer->sizeHint().width()) +
                         (spacer->expandingDirections() & Qt::Horizontal ? " stretch" : "");
    }
    // The first item is the panel's caption space.
    items.removeFirst();
    // The closing "space 0 stretch" takes up the spare width, which keeps the other items packed
    // to the left.
    EXPECT_EQ((QStringList{"space 5", "label Processing", "space 5", "button Select a processing...||9",
                           "button XML ...||9", "space 5", "button |Save Processing|9",
                           "button |Reload Processing\nShift+ click: Also reload plugins|9", "space 10",
                           "button |Undo|9", "button |Redo|9", "space 10", "button Proc Stats||9", "space 0 stretch"}),
              items);
    // No job has been selected yet, so there is nothing to undo or redo, both ids are 0 and the
    // name is the selector's prompt.
    EXPECT_FALSE(p.undoButton()->isEnabled());
    EXPECT_FALSE(p.redoButton()->isEnabled());
    EXPECT_FALSE(p.acceptDrops());
    EXPECT_EQ(0, p.currentJobId());
    EXPECT_EQ(0, p.currentProcessingId());
    EXPECT_EQ(QStringLiteral("Select a processing..."), p.currentProcessingName());

    // The interface the other panels hold.
    Zr::ZrProcessingInfo& info = p;
    // Called through the base reference, these must give the same answers as the panel itself, and
    // key 0 must not count as a changed processing.
    EXPECT_EQ(QStringLiteral("Select a processing..."), info.currentProcessingName());
    EXPECT_FALSE(info.isProcessingChanged(0));
}

// Column 11 of the job model holds the key of the job's processing. The test changes it for a job
// that is not current, then for the current one, and only the second may move the panel.
TEST_F(ProcessingPanelTest, CurrentJobNamesItsProcessingAndOtherJobsEditsPassBy)
{
    const int first = processing(processingXml("first comment"));
    const int second = processing(processingXml("second comment"));
    const int jobA = job(first, "/nonexistent/a_####.dpx", 1, 5);
    const int jobB = job(second, "/nonexistent/b_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    EXPECT_EQ(jobA, p.currentJobId());
    EXPECT_EQ(first, p.currentProcessingId());
    const QString firstName = libraryCell(first, 0).data().toString();
    // The expected name is read from the library instead of being written out, since the fixture
    // chooses the names of the inserted rows.
    EXPECT_EQ(firstName, p.currentProcessingName());
    EXPECT_EQ(firstName, p.selectorButton()->label());
    EXPECT_EQ(QStringLiteral("first comment"), p.selectorButton()->toolTip());

    // Another job gets another processing: the panel keeps the current job's.
    m_editor->model()->setData(jobCell(jobB, 11), QVariant(first), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(first, p.currentProcessingId());
    // The other job gets its old processing back, so this second edit must pass by the panel as
    // well.
    m_editor->model()->setData(jobCell(jobB, 11), QVariant(second), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(first, p.currentProcessingId());
    EXPECT_EQ(firstName, p.currentProcessingName());

    // The current job's own processing change is followed.
    m_editor->model()->setData(jobCell(jobA, 11), QVariant(second), Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(second, p.currentProcessingId());
    EXPECT_EQ(libraryCell(second, 0).data().toString(), p.selectorButton()->label());
    EXPECT_EQ(QStringLiteral("second comment"), p.selectorButton()->toolTip());

    // A renamed or re-commented processing row shows at once.
    library().setData(libraryCell(second, 5), QVariant(QStringLiteral("new comment")), Qt::EditRole);
    // Checked without processing events first: the tooltip has to change during the setData()
    // call.
    EXPECT_EQ(QStringLiteral("new comment"), p.selectorButton()->toolTip());
}

// The second job refers to key 987654, for which no processing was inserted. The panel reports
// that key as the current one but has no row to take a name or comment from, so the button keeps
// those of the job before.
TEST_F(ProcessingPanelTest, JobWhoseProcessingIsUnknownKeepsThePreviousLabel)
{
    const int known = processing(processingXml("known"));
    const int jobA = job(known, "/nonexistent/a_####.dpx", 1, 5);
    const int jobB = job(987654, "/nonexistent/b_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    const QString name = p.selectorButton()->label();
    // Makes sure the first selection really replaced the prompt; otherwise the last comparisons
    // could pass on a label that was never set.
    ASSERT_NE(QStringLiteral("Select a processing..."), name);
    select(jobB);
    EXPECT_EQ(987654, p.currentProcessingId());
    EXPECT_EQ(name, p.selectorButton()->label());
    EXPECT_EQ(QStringLiteral("known"), p.selectorButton()->toolTip());
}

TEST_F(ProcessingPanelTest, ChoosingAProcessingNeedsAJobAndSwitchesTheJobsProcessing)
{
    const int first = processing(processingXml("a"));
    const int second = processing(processingXml("b"));
    const int jobA = job(first, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    {
        // The script answers the dialogs that open while the slot runs, one step for each, so it
        // must exist before the slot is called. It also records their classes and texts for the
        // checks afterwards.
        DialogScript script({DialogScript::accept()});
        p.slotShowProcDlg();
        ASSERT_EQ(1u, script.classes.size());
        // The expected text has 15 characters and the cut is at 16, so this passes only if nothing
        // follows the bar.
        EXPECT_EQ(QStringLiteral("KivoMessageBox|"), script.classes[0].left(16));
        EXPECT_TRUE(script.texts[0].contains(QStringLiteral("Please first select a job")));
    }
    select(jobA);
    DialogScript script(
        {[&](QDialog& dialog)
         {
             auto* chooser = qobject_cast<Zr::ZrProcessingDialog*>(&dialog);
             ASSERT_TRUE(chooser);
             EXPECT_EQ(QStringLiteral("ZrProcessingDialog"), chooser->objectName());
             // libraryCell() returns an index of the library model, while the dialog's view shows
             // a sorting proxy over it. The index has to be mapped to the proxy before the view
             // can use it.
             const QModelIndex source = libraryCell(second, 0);
             const QModelIndex shown =
                 static_cast<QSortFilterProxyModel*>(chooser->treeView()->model())->mapFromSource(source);
             chooser->treeView()->setCurrentIndex(shown);
             // The whole row is selected in addition to setting the current index, and whatever
             // was selected before is cleared.
             chooser->treeView()->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect |
                                                                      QItemSelectionModel::Rows);
             chooser->accept();
         }});
    p.slotShowProcDlg();
    QApplication::processEvents();
    EXPECT_EQ(1u, script.classes.size());
    // The choice has to arrive in the job's own row as well as in the panel, which follows it
    // through the job model's dataChanged signal.
    EXPECT_EQ(second, jobCell(jobA, 11).data().toInt());
    EXPECT_EQ(second, p.currentProcessingId());
    EXPECT_EQ(libraryCell(second, 0).data().toString(), p.currentProcessingName());
}

TEST_F(ProcessingPanelTest, SavingUnderTheCurrentNameAsksWhenOtherJobsShareTheProcessing)
{
    const int shared = processing(processingXml("shared"));
    const int jobA = job(shared, "/nonexistent/a_####.dpx", 1, 5);
    // This second job makes the processing shared; with one job alone the save asks for the name
    // only, as a later test shows.
    job(shared, "/nonexistent/b_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    // Taken before the editor's XML is marked, so any write to the row would show as a difference.
    const std::string before = storedXml(shared);
    // Marks the editor's section in memory only. The attribute gets into the database row by a
    // save and so tells whether one took place.
    pump->getGuiXmlHandle()->SetAttribute("saved", "yes");

    // The question lists both jobs; Cancel leaves the database alone.
    {
        // The first step accepts the offered name, the second refuses the overwrite. The block
        // ends this script before the next one is set up.
        DialogScript script({DialogScript::accept(), DialogScript::reject()});
        p.slotSaveProcessing();
        ASSERT_EQ(2u, script.classes.size());
        EXPECT_TRUE(script.classes[0].startsWith(QStringLiteral("QInputDialog")));
        EXPECT_TRUE(script.texts[0].contains(
            QStringLiteral("Enter new settings name or update current setting (if write-enabled)")));
        EXPECT_TRUE(script.classes[1].startsWith(QStringLiteral("KivoMessageBox")));
        EXPECT_TRUE(script.texts[1].contains(
            QStringLiteral("Really overwrite processing '%1' (pkey %2)?").arg(p.currentProcessingName()).arg(shared)));
        const QStringList jobs = p.jobsUsingProcessing(shared);
        ASSERT_EQ(2, jobs.size());
        // Rebuilds the expected detail text from the panel's own job list, one "- " line for each
        // job in the same order, so the question must show exactly that list.
        QString detail = QStringLiteral("The following jobs also use the processing to be overwritten:\n");
        for (const QString& line : jobs)
        {
            EXPECT_TRUE(line.contains(QStringLiteral(" / reel / job")));
            detail += QStringLiteral("- ") + line + QLatin1Char('\n');
        }
        EXPECT_TRUE(script.texts[1].contains(detail)) << script.texts[1].toStdString();
    }
    EXPECT_EQ(before, storedXml(shared));

    // OK writes the editor's section.
    DialogScript script({DialogScript::accept(), DialogScript::accept()});
    p.slotSaveProcessing();
    EXPECT_EQ(2u, script.classes.size());
    EXPECT_NE(std::string::npos, storedXml(shared).find("saved=\"yes\"")) << storedXml(shared);
    EXPECT_FALSE(p.isProcessingChanged(shared));
    // An empty icon name means the processing is neither changed nor locked; the icons for those
    // two states are checked further down.
    EXPECT_TRUE(p.selectorIcon().isEmpty());
}

// A job name that looks like markup must appear literally in the question. With Qt's automatic
// text format the label could take it for rich text and show a bold word without the tags.
TEST_F(ProcessingPanelTest, OverwriteQuestionShowsNamesAsPlainText)
{
    const int shared = processing(processingXml("shared"));
    const int jobA = job(shared, "/nonexistent/a_####.dpx", 1, 5);
    const int jobB = job(shared, "/nonexistent/b_####.dpx", 1, 5);
    {
        // Renames the second job directly in the database, before makePanel() builds the editor.
        // The condition on the key keeps the first job's name as it was.
        auto db = facadetest::window().database.other();
        db::ColumnList name(db->job.name, "<b>bold</b>", 0);
        db::Condition which(db->job.pkey);
        which.equals(jobB);
        db::Update update(name);
        update.where(which);
        db->execute(update);
    }
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    // Starts with a value other than the expected one, so the check fails if the question never
    // opens.
    Qt::TextFormat format = Qt::AutoText;
    QString detail;
    DialogScript script({DialogScript::accept(), [&](QDialog& dialog)
                         {
                             auto* box = qobject_cast<KivoMessageBox*>(&dialog);
                             ASSERT_TRUE(box);
                             // The label is read while the box is open, and the values are kept
                             // for the checks after the slot has returned.
                             format = box->detailLabel()->textFormat();
                             detail = box->detailLabel()->text();
                             dialog.reject();
                         }});
    p.slotSaveProcessing();
    EXPECT_EQ(Qt::PlainText, format);
    // The line break after the name shows that the tags stand at the end of their line unaltered.
    EXPECT_TRUE(detail.contains(QStringLiteral(" / reel / <b>bold</b>\n"))) << detail.toStdString();
}

// Saves twice: first under the offered name, which no other job uses, then under a new name. The
// new name must create a row and move the job to it, leaving the old row alone.
TEST_F(ProcessingPanelTest, SavingAloneAsksNothingAndANewNameSwitchesTheJob)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    pump->getGuiXmlHandle()->SetAttribute("alone", "1");
    {
        // A single step is enough here because only the name dialog opens.
        DialogScript script({DialogScript::accept()});
        p.slotSaveProcessing();
        EXPECT_EQ(1u, script.classes.size());
    }
    EXPECT_NE(std::string::npos, storedXml(own).find("alone=\"1\""));

    // Taken after the first save, so it already contains "alone"; the save under the new name must
    // not add "copied" to it.
    const std::string before = storedXml(own);
    const QString newName = QStringLiteral("copy-%1").arg(QString::fromStdString(m_tag));
    pump->getGuiXmlHandle()->SetAttribute("copied", "1");
    DialogScript script({[&](QDialog& dialog)
                         {
                             auto* input = qobject_cast<QInputDialog*>(&dialog);
                             ASSERT_TRUE(input);
                             input->setTextValue(newName);
                             input->accept();
                         }});
    p.slotSaveProcessing();
    QApplication::processEvents();
    const QList<QModelIndex> created = library().matchingIndexes(QModelIndex(), QVariant(newName), 0);
    ASSERT_EQ(1, created.size());
    // The name cell carries the processing's key in its user role.
    const int key = created.first().data(Qt::UserRole).toInt();
    EXPECT_NE(0, key);
    EXPECT_NE(own, key);
    EXPECT_EQ(key, jobCell(jobA, 11).data().toInt());
    EXPECT_EQ(key, p.currentProcessingId());
    EXPECT_EQ(newName, p.currentProcessingName());
    EXPECT_EQ(before, storedXml(own));
    // The new row must hold a complete document with the graph section ahead of the ipgui section,
    // not just the part that was edited.
    const QString xml = library().getIpXml(key);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<ip>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ipgraph"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("copied=\"1\""))) << xml.toStdString();
    EXPECT_LT(xml.indexOf(QStringLiteral("<ipgraph")), xml.indexOf(QStringLiteral("<ipgui")));
}

TEST_F(ProcessingPanelTest, CancelOrAnEmptyNameSavesNothing)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    pump->getGuiXmlHandle()->SetAttribute("never", "1");
    const std::string before = storedXml(own);
    // Counts the rows with 0 in column 3. The same query is repeated at the end, so an added row
    // with that value would change the number.
    const int rows = library().matchingIndexes(QModelIndex(), QVariant(0), 3).size();
    // One script serves both saves: the first dialog is cancelled, the second is accepted with its
    // name emptied. Checking done() afterwards makes sure that both steps were used.
    DialogScript script({DialogScript::reject(), [](QDialog& dialog)
                         {
                             qobject_cast<QInputDialog*>(&dialog)->setTextValue(QString());
                             dialog.accept();
                         }});
    p.slotSaveProcessing();
    p.slotSaveProcessing();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(before, storedXml(own));
    EXPECT_EQ(rows, library().matchingIndexes(QModelIndex(), QVariant(0), 3).size());
}

// Each section of the editor's XML gets its own marker attribute, so the stored row shows which
// sections a save has written. No script is set up, since neither slot is expected to open a
// dialog.
TEST_F(ProcessingPanelTest, QuickSaveAndSaveAfterNodeRenamesWriteTheEngineSections)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    pump->getGuiXmlHandle()->SetAttribute("quick", "1");
    pump->getMasterControlXmlHandle()->SetAttribute("mc", "1");
    p.slotSilentSaveProcessing();
    EXPECT_NE(std::string::npos, storedXml(own).find("quick=\"1\""));
    EXPECT_NE(std::string::npos, storedXml(own).find("mc=\"1\""));

    // Created after the quick save, so it counts only the reloads caused by the save after the
    // renames.
    QSignalSpy reloaded(&library(), SIGNAL(processingReloaded()));
    pump->getGraphXmlHandle()->SetAttribute("renamed", "1");
    p.slotSaveProcessingAfterNodeNameChanges();
    EXPECT_NE(std::string::npos, storedXml(own).find("renamed=\"1\"")) << storedXml(own);
    EXPECT_FALSE(reloaded.isEmpty());
    // Qt returns null here when no override cursor is set, so this fails if the slot leaves a busy
    // cursor behind.
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Every click must reload the processings, but the plugins are reloaded only if Shift is the sole
// modifier. Shift with Alt is the case that a mere test for the Shift bit would get wrong.
TEST_F(ProcessingPanelTest, ReloadRefreshesThePluginsOnlyWithExactlyShift)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    QSignalSpy reloaded(&library(), SIGNAL(processingReloaded()));
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool plugins;
    } cases[] = {{Qt::NoModifier, false}, {Qt::ShiftModifier | Qt::AltModifier, false}, {Qt::ShiftModifier, true}};
    for (const auto& c : cases)
    {
        // A new log for each case, so a plugin message from one click can't be counted for the
        // next.
        MessageLog log;
        // The spy keeps adding up over the cases, so each click is measured against the count just
        // before it.
        const int before = reloaded.size();
        QTest::mouseClick(p.reloadButton(), Qt::LeftButton, c.modifiers);
        EXPECT_EQ(before + 1, reloaded.size());
        // The list must contain this exact entry; the leading "0:" is the type number of a debug
        // message.
        EXPECT_EQ(c.plugins, MessageLog::messages().contains(QStringLiteral("0:Successfully reloaded plugins.")))
            << int(c.modifiers) << MessageLog::messages().join("\n").toStdString();
    }
}

TEST_F(ProcessingPanelTest, UndoRedoAndTheSelectorIconFollowTheLibrary)
{
    const int own = processing(processingXml("own"));
    // The last argument sets the row's lock, which gives the second job its icon at the end of the
    // test.
    const int locked = facadetest::window().database.insertProcessing("locked-" + m_tag, processingXml("locked"), 1);
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    const int jobB = job(locked, "/nonexistent/b_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    EXPECT_TRUE(p.selectorIcon().isEmpty());
    EXPECT_FALSE(p.undoButton()->isEnabled());

    // Changes the graph in the library model without saving, which is what sets the changed icon
    // and enables undo.
    library().replaceGraphXml(QStringLiteral("<ip><ipgraph version=\"1.0\"><node id=\"x\" type=\"filein\"/>"
                                             "</ipgraph></ip>"),
                              own);
    EXPECT_EQ(QStringLiteral(":/icoProcessingChanged"), p.selectorIcon());
    EXPECT_TRUE(p.undoButton()->isEnabled());
    EXPECT_FALSE(p.redoButton()->isEnabled());

    QTest::mouseClick(p.undoButton(), Qt::LeftButton);
    EXPECT_TRUE(p.redoButton()->isEnabled());
    // The node "x" exists only in the replaced graph, so its absence shows the undo and its return
    // shows the redo.
    EXPECT_FALSE(library().getIpXml(own).contains(QStringLiteral("id=\"x\"")));
    QTest::mouseClick(p.redoButton(), Qt::LeftButton);
    EXPECT_TRUE(library().getIpXml(own).contains(QStringLiteral("id=\"x\"")));
    EXPECT_TRUE(p.undoButton()->isEnabled());

    p.slotSilentSaveProcessing();
    // Saving makes the library and the database agree again, so the changed icon goes away.
    EXPECT_TRUE(p.selectorIcon().isEmpty());

    select(jobB);
    EXPECT_EQ(QStringLiteral(":/icoProcessingLocked"), p.selectorIcon());
}

TEST_F(ProcessingPanelTest, EditingTheXmlTakesOverTheGraphSectionOnOkOnly)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    QString shown;
    {
        DialogScript script({[&](QDialog& dialog)
                             {
                                 auto* editor = qobject_cast<Zr::ZrProcessingXmlDialog*>(&dialog);
                                 ASSERT_TRUE(editor);
                                 shown = editor->xml();
                                 // The text is altered before the dialog is rejected, so the test
                                 // would notice an edit being taken over despite the cancel.
                                 editor->editor()->setPlainText(shown + QStringLiteral("ignored"));
                                 dialog.reject();
                             }});
        p.slotShowXml();
    }
    // Shows two things at once: the dialog was opened with the library's XML, and cancelling left
    // that XML as it was.
    EXPECT_EQ(library().getIpXml(own), shown);
    EXPECT_FALSE(p.isProcessingChanged(own));

    DialogScript script(
        {[&](QDialog& dialog)
         {
             auto* editor = qobject_cast<Zr::ZrProcessingXmlDialog*>(&dialog);
             ASSERT_TRUE(editor);
             // The text changes the graph and the comment together. Afterwards the node "hand" is
             // there but the comment is still "own", so only the graph section was taken over.
             editor->setXml(QStringLiteral("<ip><ipgraph version=\"1.0\"><node id=\"hand\" type=\"filein\"/></ipgraph>"
                                           "<ipgui><Comment>other</Comment></ipgui></ip>"));
             dialog.accept();
         }});
    p.slotShowXml();
    const QString xml = library().getIpXml(own);
    EXPECT_TRUE(xml.contains(QStringLiteral("id=\"hand\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Comment>own</Comment>"))) << xml.toStdString();
    // Accepting changes the library only; the processing counts as changed until it is saved.
    EXPECT_TRUE(p.isProcessingChanged(own));
}

TEST_F(ProcessingPanelTest, StatisticsButtonOpensTheEnginesWindowAndNothingRunsWithoutAnEngine)
{
    const int own = processing(processingXml("own"));
    const int jobA = job(own, "/nonexistent/a_####.dpx", 1, 5);
    Zr::ZrNodeMatrixProcessingPanel& p = makePanel();
    select(jobA);
    QTest::mouseClick(p.statisticsButton(), Qt::LeftButton);
    EXPECT_TRUE(pump->processStatisticDisplay()->isVisible());
    // Hidden again so that the next click starts from a closed window and the check after it means
    // something.
    pump->processStatisticDisplay()->hide();

    // Without a pump the panel has no engine XML to save and no statistics window to open, so the
    // button and the three save slots must do nothing.
    p.setImagePump(nullptr);
    QTest::mouseClick(p.statisticsButton(), Qt::LeftButton);
    EXPECT_FALSE(pump->processStatisticDisplay()->isVisible());
    const std::string before = storedXml(own);
    // The step is there to answer a dialog should one open; the empty class list then shows that
    // none did.
    DialogScript script({DialogScript::accept()});
    p.slotSaveProcessing();
    p.slotSilentSaveProcessing();
    p.slotSaveProcessingAfterNodeNameChanges();
    EXPECT_TRUE(script.classes.empty());
    EXPECT_EQ(before, storedXml(own));
}
