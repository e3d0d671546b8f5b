// Two workstations on one job database, each with its own job editor, processing library and
// connection: what one stores or replaces reaches the other's engine as stored when a job there
// takes it, and edits made at the other and not saved are not dropped for it unasked. On a SQLite
// file and on the MariaDB server.
#include "../support/EditorFixture.h"
#include "../support/LibraryFixture.h"

#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"

using namespace jobstest;

namespace
{
const char* const firstXml = "<ip><ipgraph><first /></ipgraph></ip>";
const char* const otherXml = "<ip><ipgraph><other /></ipgraph></ip>";

// A workstation of its own on the shared job database: its own credentials (and so its own
// connection), job editor and processing library. What its engine would load is noted as the
// engine does it: after the editor, on a change of the current job's processing cell and on a new
// current job.
struct Workstation
{
    explicit Workstation(const Zr::ZrCredentials& shared) : credentials(shared)
    {
        credentials.getDBConnection();
        editor.reset(new Zr::ZrJobEditor(credentials, context, QStringLiteral("ZrJobEditor"), &window));
        QObject::connect(editor->model(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex&, const QModelIndex& cell)
                         {
                             if (cell.column() == Zr::ZrJobEditorDataModel::ProcessingColumn)
                                 taken << library().getIpXml(cell.data().toInt());
                         });
        QObject::connect(editor.get(), &Zr::ZrJobEditor::currentJob,
                         [this](const QModelIndex& job) {
                             taken << library().getIpXml(
                                 job.sibling(job.row(), Zr::ZrJobEditorDataModel::ProcessingColumn).data().toInt());
                         });
    }

    Zr::ZrProcessingDataModel& library() { return *editor->processingModel(); }

    void show(int job)
    {
        const ErrorValue shown = editor->expandToJob(job);
        EXPECT_FALSE(shown.isError()) << shown.getMsg();
        shownJob = job;
    }

    // Makes the processing the shown job's one, as a remote activation does; the text the engine
    // took then.
    QString activate(int key)
    {
        EXPECT_TRUE(cell(11).isValid());
        taken.clear();
        const Zr::ZrJobEditorDataModel::Activation activation(*editor->model());
        EXPECT_TRUE(editor->model()->setData(cell(11), key, Qt::EditRole));
        EXPECT_EQ(1, taken.size());
        return taken.value(0);
    }

    // The user's edit of a cell of the shown job, as the job form commits it.
    bool edit(int column, const QVariant& value) { return editor->model()->setData(cell(column), value, Qt::EditRole); }
    QVariant shown(int column) const { return cell(column).data(); }
    // The cell of the shown job's row in the job data model.
    QModelIndex cell(int column) const
    {
        const QModelIndex row = editor->getJobRows().value(QVariant(shownJob));
        return row.sibling(row.row(), column);
    }

    // Stores the processing under the name, as setProcessingXml does; its key.
    int store(const QString& name, const QString& xml)
    {
        int key = 0;
        const ErrorValue stored = library().addOrReplaceProcessing(name, xml, key);
        EXPECT_FALSE(stored.isError()) << stored.getMsg();
        return key;
    }

    Zr::ZrCredentials credentials;
    QWidget window;
    Zr::ZrContext context{QStringLiteral("Global")};
    std::unique_ptr<Zr::ZrJobEditor> editor;
    int shownJob = 0;
    QStringList taken;
};

class SharedDatabase : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        first = database->insertProcessing("/first", firstXml);
        other = database->insertProcessing("/other", otherXml);
        const int reelKey = reel(project("P"), "R", 1);
        jobA = job(reelKey, "a", 1);
        jobB = job(reelKey, "b", 2);
        setJobValue(jobA, &jobProcessing, first);
        setJobValue(jobB, &jobProcessing, other);
        a.reset(new Workstation(*database->credentials));
        b.reset(new Workstation(*database->credentials));
        a->show(jobA);
        b->show(jobA);
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        Editor::TearDown();
    }


    int first = 0, other = 0, jobA = 0, jobB = 0;
    std::unique_ptr<Workstation> a, b;
};

std::string text(const QString& xml)
{
    return xml.toStdString();
}
} // namespace

// B stores a new processing and replaces it, A makes it its job's processing: A's engine takes it
// as B stored it each time, also when it is A's current processing already.
TEST_P(SharedDatabase, AProcessingTheOtherStoredIsTakenAsStored)
{
    const QString stored = QStringLiteral("<ip><ipgraph><stored /></ipgraph></ip>");
    const int x = b->store(QStringLiteral("/x"), stored);
    ASSERT_GT(x, 0);
    BoxAnswers noBox({QMessageBox::No});
    EXPECT_EQ(text(stored), text(a->activate(x)));
    EXPECT_FALSE(a->library().isProcessingChanged(x));

    const QString replaced = QStringLiteral("<ip><ipgraph><replaced /></ipgraph></ip>");
    EXPECT_EQ(x, b->store(QStringLiteral("/x"), replaced));
    EXPECT_EQ(firstXml, text(a->activate(first)));
    EXPECT_EQ(text(replaced), text(a->activate(x)));

    const QString again = QStringLiteral("<ip><ipgraph><again /></ipgraph></ip>");
    EXPECT_EQ(x, b->store(QStringLiteral("/x"), again));
    EXPECT_EQ(text(again), text(a->activate(x)));
    EXPECT_FALSE(a->library().isProcessingChanged(x));
    EXPECT_TRUE(noBox.texts().isEmpty()) << noBox.texts().join('\n').toStdString();
    EXPECT_EQ(text(again), database->row(x).data);
}

// A job shown after B replaced its processing shows the processing as B stored it.
TEST_P(SharedDatabase, AJobShownAfterAReplacementTakesTheStoredProcessing)
{
    const QString replaced = QStringLiteral("<ip><ipgraph><replaced /></ipgraph></ip>");
    EXPECT_EQ(other, b->store(QStringLiteral("/other"), replaced));
    a->taken.clear();
    a->show(jobB);
    ASSERT_EQ(1, a->taken.size());
    EXPECT_EQ(text(replaced), text(a->taken.first()));
}

// A edited a processing and has not saved it; B replaced it meanwhile. Activated again at A, the
// edits of the processing A works on (the current one) stay and nothing is asked; for one that A
// went on from, the user is asked whether to reload it: Yes takes B's, No keeps A's edits. The
// edits that stay are settled when saving, and the row stays B's until then.
TEST_P(SharedDatabase, LocalEditsAreDroppedOnlyWhenTheUserSaysSo)
{
    const std::string question = "Activate Processing|Processing 'other' has been changed in the job database. Do you "
                                 "want to reload the processing from the job database? Your changes will be lost.";
    struct Case
    {
        const char* name;
        bool current;
        QMessageBox::StandardButton answer;
        bool reloads;
    };
    const Case cases[] = {
        {"current", true, QMessageBox::NoButton, false},
        {"another, No", false, QMessageBox::No, false},
        {"another, Yes", false, QMessageBox::Yes, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        a->activate(other);
        a->library().replaceGraphXml(QStringLiteral("<ipgraph><mine name=\"%1\" /></ipgraph>").arg(c.name), other);
        const QString mine = a->library().getIpXml(other);
        ASSERT_TRUE(a->library().isProcessingChanged(other));
        if (!c.current)
        {
            EXPECT_EQ(firstXml, text(a->activate(first)));
        }
        const std::string theirs = std::string("<ip><ipgraph><theirs name=\"") + c.name + "\" /></ipgraph></ip>";
        EXPECT_EQ(other, b->store(QStringLiteral("/other"), QString::fromStdString(theirs)));

        BoxAnswers boxes({c.current ? QMessageBox::No : c.answer});
        const QString shown = a->activate(other);
        EXPECT_EQ(c.current ? std::string() : question, boxes.texts().join('\n').toStdString());
        EXPECT_EQ(c.reloads ? theirs : text(mine), text(shown));
        EXPECT_EQ(!c.reloads, a->library().isProcessingChanged(other));
        EXPECT_EQ(theirs, database->row(other).data);
        a->library().reloadProcessing(other);
    }
}

// B's user set the start frame of the job both show. A's user then edits it too: A is asked
// whether to save the edit before the job is read again, and No leaves B's value in the row and
// on A's form. B then activates a processing for the job, and A one after it: neither is asked,
// and A's engine takes what A activated.
TEST_P(SharedDatabase, AnEditAsksAfterTheOtherChangedTheJobButAnActivationDoesNot)
{
    {
        BoxAnswers none({QMessageBox::No});
        EXPECT_TRUE(b->edit(7, 77));
        EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join('\n').toStdString();
    }
    EXPECT_EQ(77, jobRow(jobA).startframe);
    {
        BoxAnswers boxes({QMessageBox::No});
        EXPECT_TRUE(a->edit(7, 5));
        EXPECT_EQ(QStringList({"ZrJobEditorDataModel|The job had a remote update in the meantime, affecting "
                               "parameter(s):\n\n - Start frame (Input)\n\nSave current change before the job is "
                               "refreshed ?"}),
                  boxes.texts());
    }
    EXPECT_EQ(77, jobRow(jobA).startframe);
    EXPECT_EQ(QVariant(77), a->shown(7));

    BoxAnswers none({QMessageBox::No});
    EXPECT_EQ(otherXml, text(b->activate(other)));
    EXPECT_EQ(other, jobRow(jobA).processing);
    EXPECT_EQ(otherXml, text(a->activate(other)));
    EXPECT_EQ(firstXml, text(a->activate(first)));
    EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join('\n').toStdString();
    EXPECT_EQ(first, jobRow(jobA).processing);
    EXPECT_EQ(77, jobRow(jobA).startframe);
    EXPECT_EQ(QVariant(77), a->shown(7));
}

INSTANTIATE_TEST_SUITE_P(Jobs, SharedDatabase, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql), backendName);
