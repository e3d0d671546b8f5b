/*
 * Checks the Qt item model that shows a local render queue as a table: cell data, flags, edits,
 * row removal, state changes and job XML. Tests add jobs through the model, change status and
 * progress directly on the queue beneath it, and read the result back through either side. Rows
 * and queue positions both count from zero and have to stay equal. Events posted to the model
 * arrive only when the Qt event loop runs, so a test that needs them calls processEvents or waits.
 */
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QMimeData>
#include <QSignalSpy>

#include <tinyxml.h>

#include <memory>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrRenderQueue;
using Zr::ZrRenderQueueEvent;
using Zr::ZrRenderQueueModel;

namespace
{
class ModelTest : public testing::Test
{
protected:
    void SetUp() override { rqtest::clearSettings(); }
    void TearDown() override
    {
        // The model goes first, so that settings it might still write while being destroyed are
        // cleared as well.
        model.reset();
        rqtest::clearSettings();
    }

    // A job whose input files need not exist: it is only listed.
    QString job()
    {
        // One port pointing into the scratch directory and 10 frames are enough for the queue to
        // accept the job.
        rqtest::Port port;
        port.dir = out.path();
        return QString::fromStdString(rqtest::processingXml(out.file("missing_####.dpx"), out.path(), {port}, 10));
    }

    // The tester is attached before the first job is added, so the row insertions are watched too.
    // In Warning mode it logs a breach of the model protocol instead of aborting. Jobs are named
    // from "job 0" upwards, and a count of 0 leaves an empty model.
    void makeModel(int jobs)
    {
        model.reset(new ZrRenderQueueModel(rqtest::window()));
        tester.reset(
            new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning));
        for (int i = 0; i < jobs; ++i)
            model->addJob(QStringLiteral("proj"), QStringLiteral("job %1").arg(i), job());
    }

    // The queue is reached through the model, so makeModel has to run first.
    Zr::ZrLocalRenderQueue* queue() { return model->localRenderQueue(); }

    // Declared first and therefore destroyed last, so the directories named in the job XML outlast
    // the model.
    testsupport::ScratchDir out{"renderqueue-model"};
    std::unique_ptr<ZrRenderQueueModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
} // namespace

TEST_F(ModelTest, ColumnsRolesAndHeaders)
{
    makeModel(1);
    ASSERT_EQ(1, model->rowCount());
    // There are six columns but only five have a header; column 5 has neither header nor display
    // text, yet still answers UserRole.
    EXPECT_EQ(6, model->columnCount());
    // A row has no children: the model is a flat table.
    EXPECT_EQ(0, model->rowCount(model->index(0, 0)));
    const char* headers[] = {"Status / Job", "Project", "Progress", "Render host", "ETC"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(QString::fromLatin1(headers[c]), model->headerData(c, Qt::Horizontal).toString());
    EXPECT_FALSE(model->headerData(5, Qt::Horizontal).isValid());
    EXPECT_FALSE(model->headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // With progress at 3 of 10 frames, column 2 gives the 3 as a number and column 4 gives 10.
    queue()->updateJobProgress(0, 3);
    EXPECT_EQ(QStringLiteral("job 0"), model->index(0, 0).data());
    EXPECT_EQ(QStringLiteral("proj"), model->index(0, 1).data());
    EXPECT_EQ(3, model->index(0, 2).data());
    EXPECT_EQ(QStringLiteral("local"), model->index(0, 3).data());
    EXPECT_EQ(10, model->index(0, 4).data());
    EXPECT_FALSE(model->index(0, 5).data().isValid());
    for (int c = 0; c < 6; ++c)
    {
        // UserRole carries the job status as a number and is the same in every column, so a
        // delegate can ask any cell of the row.
        EXPECT_EQ(0, model->index(0, c).data(Qt::UserRole)) << c;
        EXPECT_FALSE(model->index(0, c).data(Qt::EditRole).isValid()) << c;
    }
    EXPECT_FALSE(model->index(0, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model->index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model->data(QModelIndex()).isValid());

    // Each of these status values has to yield an icon in column 0, and UserRole has to return the
    // very number that was set.
    const int states[] = {0, 1, 2, 3, 4, 5, 6};
    for (int s : states)
    {
        queue()->updateJobStatus(0, static_cast<ZrRenderQueueEvent::JobStatus>(s));
        EXPECT_EQ(s, model->index(0, 3).data(Qt::UserRole)) << s;
        const QIcon icon = qvariant_cast<QIcon>(model->index(0, 0).data(Qt::DecorationRole));
        EXPECT_FALSE(icon.isNull()) << s;
    }
    // 9 is outside the values tried above. The queue still stores it, and the model answers with
    // no icon and the text "unknown". Row 4 does not exist and gives "no status" instead, so the
    // two cases can be told apart.
    queue()->updateJobStatus(0, static_cast<ZrRenderQueueEvent::JobStatus>(9));
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(QStringLiteral("unknown"), model->jobStatus(0));
    EXPECT_EQ(QStringLiteral("no status"), model->jobStatus(4));
}

TEST_F(ModelTest, FlagsFollowLockAndStatus)
{
    makeModel(2);
    // A new model starts locked, which leaves its cells selectable but not editable, draggable or
    // open to drops.
    EXPECT_TRUE(model->isLocked());
    EXPECT_EQ(ZrRenderQueueEvent::QueueIdle, model->state());
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, model->flags(model->index(0, c))) << c;
    model->unlock();
    const Qt::ItemFlags ready =
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    // Unlocked, only columns 0, 1 and 3 can be edited: job name, project and render host.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ((c == 0 || c == 1 || c == 3) ? (ready | Qt::ItemIsEditable) : ready, model->flags(model->index(0, c)))
            << c;
    // A job marked to be skipped can still be dragged, but it takes no drops and none of its cells
    // can be edited.
    queue()->updateJobStatus(1, ZrRenderQueueEvent::JobSkip);
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled, model->flags(model->index(1, c)));
    // The lock outranks the job status: the drag flag of the skipped row goes too.
    model->lock();
    EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, model->flags(model->index(1, 0)));
    // The invalid index gets the flags of the base class, even while locked.
    EXPECT_EQ(model->QAbstractListModel::flags(QModelIndex()), model->flags(QModelIndex()));
}

TEST_F(ModelTest, EditingNamesAndRenderHost)
{
    makeModel(1);
    // The model is still locked here. The lock shows in flags(), which views obey, but setData
    // itself does not refuse because of it.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("renamed")));
    EXPECT_TRUE(model->setData(model->index(0, 1), QStringLiteral("other project")));
    EXPECT_EQ(2, changed.count());
    EXPECT_EQ(QStringLiteral("renamed"), queue()->jobName(0));
    EXPECT_EQ(QStringLiteral("other project"), queue()->projectName(0));
    // Refused edits return false and emit nothing, so the count stays at 2: a role other than
    // EditRole, the progress column, the host the job already has, and a host that is not in
    // renderQueues().
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_FALSE(model->setData(model->index(0, 2), 5));
    EXPECT_FALSE(model->setData(model->index(0, 3), QStringLiteral("local")));
    EXPECT_FALSE(model->setData(model->index(0, 3), QStringLiteral("farm")));
    EXPECT_EQ(2, changed.count());
    EXPECT_EQ((QStringList{"local"}), model->renderQueues());
    EXPECT_EQ(QStringLiteral("local"), model->queueName(0));
    EXPECT_EQ(0, model->uniqueId(0));
    EXPECT_EQ(0, model->pkey(0));
}

TEST_F(ModelTest, RemovingRowsKeepsPositionsInStep)
{
    makeModel(3);
    // Qt's own removeRow forwards to removeRows, which refuses here. The model's removeRow is a
    // separate method that does remove, so it has to be called on the model's own type and not
    // through a QAbstractItemModel pointer.
    EXPECT_FALSE(model->removeRows(0, 1));
    EXPECT_FALSE(model->insertRows(0, 1));
    EXPECT_FALSE(model->insertRow(0));
    EXPECT_EQ(3, model->rowCount());
    // Finished and running jobs cannot be removed singly, and row 3 is past the end. Row 1 is then
    // moved on to JobError, so no job counts as running when row 0 is removed.
    queue()->updateJobStatus(2, ZrRenderQueueEvent::JobFinished);
    EXPECT_FALSE(model->removeRow(2));
    queue()->updateJobStatus(1, ZrRenderQueueEvent::JobRunning);
    EXPECT_FALSE(model->removeRow(1));
    EXPECT_FALSE(model->removeRow(3));
    queue()->updateJobStatus(1, ZrRenderQueueEvent::JobError);
    EXPECT_TRUE(model->removeRow(0));
    ASSERT_EQ(2, model->rowCount());
    // Jobs 1 and 2 move up to rows 0 and 1, and the position stored in each job has to follow, in
    // the model's rows as well as in the queue.
    EXPECT_EQ(0, model->rowJob(0).position);
    EXPECT_EQ(1, model->rowJob(1).position);
    EXPECT_EQ(QStringLiteral("job 1"), model->jobName(0));
    EXPECT_EQ(QStringLiteral("job 2"), model->jobName(1));
    EXPECT_EQ(2, queue()->size());
    EXPECT_EQ(1, queue()->jobAt(1).position);

    // clear removes finished jobs too.
    model->clear();
    EXPECT_EQ(0, model->rowCount());
    EXPECT_EQ(0, queue()->size());
    EXPECT_EQ(nullptr, model->mimeData(QModelIndexList()));
    EXPECT_EQ((QStringList{"JobListModel/index"}), model->mimeTypes());
    EXPECT_EQ(Qt::MoveAction, model->supportedDragActions());
    EXPECT_EQ(Qt::MoveAction, model->supportedDropActions());
}

TEST_F(ModelTest, QueueEventsTurnIntoStateAndRowUpdates)
{
    makeModel(2);
    QSignalSpy states(model.get(), &ZrRenderQueueModel::stateChanged);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->setState(ZrRenderQueueEvent::QueueRunning);
    EXPECT_EQ(1, states.count());
    // sendEvent delivers at once and leaves the event on the stack; postEvent takes ownership, so
    // those events come from the heap. Three idle events in a row raise stateChanged only once,
    // because a state equal to the current one is not announced.
    ZrRenderQueueEvent direct(queue(), ZrRenderQueueEvent::QueueIdle);
    QCoreApplication::sendEvent(model.get(), &direct);
    QCoreApplication::postEvent(model.get(), new ZrRenderQueueEvent(queue(), ZrRenderQueueEvent::QueueIdle));
    QCoreApplication::postEvent(model.get(), new ZrRenderQueueEvent(queue(), ZrRenderQueueEvent::QueueIdle));
    QCoreApplication::processEvents();
    EXPECT_EQ(ZrRenderQueueEvent::QueueIdle, model->state());
    EXPECT_EQ(2, states.count());

    // One job event updates two cells of row 1: progress in column 2 first, then column 0 with the
    // name and status icon.
    QCoreApplication::postEvent(model.get(), new ZrRenderQueueEvent(queue(), 1, ZrRenderQueueEvent::JobRunning, 1, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(2, changed.count());
    EXPECT_EQ(model->index(1, 2), changed[0][0].toModelIndex());
    EXPECT_EQ(model->index(1, 0), changed[1][0].toModelIndex());
    // A job the model does not show changes nothing.
    QCoreApplication::postEvent(model.get(), new ZrRenderQueueEvent(queue(), 7, ZrRenderQueueEvent::JobRunning, 1, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(2, changed.count());

    // The user's commands set the state at once.
    model->pause();
    EXPECT_EQ(ZrRenderQueueEvent::QueuePaused, model->state());
    model->stop();
    EXPECT_EQ(ZrRenderQueueEvent::QueueStoppedByUser, model->state());
    // Two signals from before plus one each for pause and stop, with no pass through the event
    // loop in between.
    EXPECT_EQ(4, states.count());
}

TEST_F(ModelTest, ResetSkipAndEditRenderJobAccess)
{
    makeModel(2);
    queue()->updateJobStatus(0, ZrRenderQueueEvent::JobStopped);
    queue()->updateJobProgress(0, 6);
    // Delivers whatever the two updates left pending, so that the spy counts only what resetJob
    // causes.
    QCoreApplication::processEvents();
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->resetJob(0);
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue()->jobStatus(0));
    EXPECT_EQ(0, queue()->currentFrames(0));
    ASSERT_EQ(2, changed.count());
    EXPECT_EQ(2, changed[0][0].toModelIndex().column());
    EXPECT_EQ(0, changed[1][0].toModelIndex().column());

    model->switchSkipState(model->index(1, 0));
    EXPECT_EQ(QStringLiteral("skip"), model->jobStatus(1));
    queue()->updateJobStatus(0, ZrRenderQueueEvent::JobFinished);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    // A queue reset is announced as a single modelReset, not row by row, and brings both the
    // finished and the skipped job back to ready.
    model->resetQueue(true);
    EXPECT_EQ(1, reset.count());
    EXPECT_EQ(QStringLiteral("ready"), model->jobStatus(0));
    EXPECT_EQ(QStringLiteral("ready"), model->jobStatus(1));

    // The starting value 7 shows that row is written in both cases: with the row number for a
    // valid index, with -1 for an invalid one.
    int row = 7;
    EXPECT_EQ(job(), model->getProcessingXml(model->index(1, 0), row));
    EXPECT_EQ(1, row);
    EXPECT_EQ(QString(), model->getProcessingXml(QModelIndex(), row));
    EXPECT_EQ(-1, row);
    model->setProcessingXml(QStringLiteral("<ip/>"), 1);
    EXPECT_EQ(QStringLiteral("<ip/>"), queue()->getProcessingXml(1));
    // The frame comes first and the row second: row 1 gets frames 2 to 5.
    model->setStartFrame(2, 1);
    model->setEndFrame(5, 1);
    EXPECT_EQ(2, model->getStartFrame(model->index(1, 0)));
    EXPECT_EQ(5, model->getEndFrame(model->index(1, 0)));
    EXPECT_EQ(0, model->getStartFrame(QModelIndex()));
    // Row 9 does not exist; the call only has to return without harm.
    model->setStartFrame(9, 9);
}

TEST_F(ModelTest, ImportAndExportThroughTheFirstQueue)
{
    makeModel(1);
    // The caller owns the exported element. importJob only reads it, so it is still deleted here.
    std::unique_ptr<TiXmlElement> exported(model->exportJob(model->index(0, 0)));
    ASSERT_TRUE(exported);
    EXPECT_EQ(nullptr, model->exportJob(QModelIndex()));
    model->importJob(exported.get());
    ASSERT_EQ(2, model->rowCount());
    EXPECT_EQ(1, model->rowJob(1).position);
    EXPECT_EQ(QStringLiteral("job 0"), model->jobName(1));
    // A refused job adds no row.
    model->addJob(QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("<ip/>"));
    // An element without a name attribute is refused as well, so the count stays at 2.
    TiXmlElement nameless("job");
    model->importJob(&nameless);
    EXPECT_EQ(2, model->rowCount());
}

// While a job renders, nothing may move the runner's job: removal, moves, clear and reset wait.
TEST_F(ModelTest, RunningJobKeepsItsPlace)
{
    testsupport::ScratchDir input("renderqueue-model-input");
    const std::string pattern = rqtest::writeDpxSequence(input.path(), 10);
    makeModel(0);
    rqtest::Port port;
    port.dir = out.path();
    model->addJob(QStringLiteral("p"), QStringLiteral("waiting"), job());
    // A stopped job is passed over by the runner, so rendering begins at row 1 with a job on
    // either side of it.
    queue()->updateJobStatus(0, ZrRenderQueueEvent::JobStopped);
    model->addJob(QStringLiteral("p"), QStringLiteral("runs"),
                  QString::fromStdString(rqtest::processingXml(pattern, out.path(), {port}, 10)));
    model->addJob(QStringLiteral("p"), QStringLiteral("later"), job());
    model->start();
    // The job still reaches JobRunning after the pause, so the refusals below depend on the render
    // in progress and not on the queue state being QueueRunning.
    model->pause();
    ASSERT_TRUE(rqtest::waitFor([this] { return queue()->jobStatus(1) == ZrRenderQueueEvent::JobRunning; }));
    EXPECT_TRUE(model->isRendering());
    // Removing row 0 would shift the running job from position 1 to 0. Row 2 is refused too,
    // although it lies behind the running job.
    EXPECT_FALSE(model->removeRow(0));
    EXPECT_FALSE(model->removeRow(2));
    // Both calls return without doing anything. Had the reset gone through, row 0 would be ready
    // instead of stopped.
    model->clear();
    model->resetQueue(false);
    EXPECT_EQ(3, model->rowCount());
    EXPECT_EQ(ZrRenderQueueEvent::JobStopped, queue()->jobStatus(0));
    EXPECT_EQ(ZrRenderQueueEvent::JobRunning, queue()->jobStatus(1));
    // Stopping takes time: the job status is final only once the render has ended and the queue is
    // back to idle.
    model->stop();
    ASSERT_TRUE(
        rqtest::waitFor([this] { return !model->isRendering() && model->state() == ZrRenderQueueEvent::QueueIdle; }));
    EXPECT_EQ(ZrRenderQueueEvent::JobStopped, queue()->jobStatus(1));
    EXPECT_TRUE(model->removeRow(2));
    model->clear();
    EXPECT_EQ(0, model->rowCount());
}
