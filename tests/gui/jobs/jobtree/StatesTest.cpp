/*
 * Checks how the state number in column 2 comes about: from a job's failure and success counters,
 * and from the rows below for a reel or project. The first two tests call the rule and the icon
 * provider directly. The JobTree tests store rows, call load() and read the states back through
 * cell(). Rows have to be stored before load(), because at() looks them up in the loaded model by
 * level (0 project, 1 reel, 2 job) and key.
 */
#include "JobTreeFixture.h"

#include "gui/jobs/ZrIconProvider.h"
#include "gui/jobs/ZrJobStatusIcon.h"

#include <QImage>

namespace jobstest
{
TEST(JobStates, RuleFromTheCounters)
{
    struct Case
    {
        int nfailed, nsuccess, state;
    };
    // Failures alone give 5, successes alone 1, both together 7, whatever their size: 4 failed and
    // 9 succeeded is still 7. Two zeros give 0, and so does a negative counter on either side,
    // even next to a positive one as in -1 and 5.
    const Case cases[] = {{2, 0, 5},  {0, 3, 1},  {1, 1, 7},  {0, 0, 0}, {0, -1, 0},
                          {3, -2, 0}, {-1, 5, 0}, {-1, 0, 0}, {4, 9, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(c.state, TreeModel::determineStateIcon(c.nfailed, c.nsuccess)) << c.nfailed << "," << c.nsuccess;
}

TEST(JobStates, IconsOfBothSetsAndNullIconsOtherwise)
{
    // The position in this array is the state number, so the order matters: entry 5 is the error
    // stop and entry 7 the partly failed job.
    const char* const paths[] = {
        ":/job_disabled",      ":/job_done",          ":/job_ready",        ":/job_running",
        ":/job_skipped_error", ":/job_stopped_error", ":/job_stopped_user", ":/job_done_some_failed",
        ":/job_skipped"};
    Zr::ZrIconProvider provider;
    for (const QString set : {QStringLiteral("ZrJobEditorTreeModel"), QStringLiteral("ZrJobEditorQueueModel")})
    {
        for (int state = 0; state < 9; ++state)
        {
            EXPECT_EQ(QString(paths[state]), provider.resourcePath(state, set));
            EXPECT_FALSE(provider.icon(state, set).isNull()) << state;
            // A QIcon made from a file name is not null even if the file can't be read, so the
            // image is loaded as well.
            EXPECT_FALSE(QImage(paths[state]).isNull());
        }
        // States run from 0 to 8; 9 and -1 lie just outside at either end.
        EXPECT_TRUE(provider.icon(9, set).isNull());
        EXPECT_TRUE(provider.icon(-1, set).isNull());
    }
    EXPECT_TRUE(provider.icon(1, "Other").isNull());
    EXPECT_EQ(1, Zr::ZrJobStatusIcon::JOB_DONE);
    EXPECT_EQ(5, Zr::ZrJobStatusIcon::JOB_STOPPED_ONERROR);
    EXPECT_EQ(8, Zr::ZrJobStatusIcon::JOB_SKIPPED);
}

// States given to the jobs of one reel, and the state that both the reel and its project must then
// show.
struct RollUp
{
    std::vector<int> children;
    int expected;
};

TEST_P(JobTree, ReelAndProjectStatesRollUp)
{
    // A 5 wins over 7, and 7 over 1. A 0 next to a 1 pulls the result down to 0, while a 2 next to
    // a 1 leaves it at 1. Without any 1, 5 or 7 the result is 0.
    const std::vector<RollUp> cases = {
        {{1, 1, 5}, 5}, {{1, 7}, 7}, {{1, 1}, 1}, {{1, 0}, 0}, {{2, 3, 4, 6, 8}, 0}, {{7, 5}, 5}, {{1, 2}, 1},
    };
    const int p = project("p");
    const int r = reel(p, "r", 1);
    // Five jobs, because the longest case has five children; shorter cases drop the surplus.
    for (size_t i = 0; i < 5; ++i)
        job(r, "j" + std::to_string(i), int(i) + 1);
    load();
    for (const RollUp& c : cases)
    {
        // Looked up again in each pass, since importData() at the end of the previous pass reloads
        // the model.
        const QModelIndex reelIndex = at(1, r);
        const int count = model->rowCount(reelIndex);
        // Cuts the tail in the model alone, so the stored rows survive and importData() brings all
        // five back. For three children it removes two rows starting at row 3.
        if (count > int(c.children.size()))
            model->removeJobFromModelOnly(int(c.children.size()), count - int(c.children.size()), reelIndex);
        ASSERT_EQ(int(c.children.size()), model->rowCount(reelIndex));
        // Sets the states on the items directly, because the counters can't produce values such as
        // 3 or 8 here.
        for (size_t i = 0; i < c.children.size(); ++i)
            model->getItem(model->index(int(i), 0, reelIndex))->setData(2, c.children[i], true);
        model->adjustIconsUpstream(model->index(0, 0, reelIndex));
        EXPECT_EQ(QVariant(c.expected), cell(reelIndex, 2));
        EXPECT_EQ(QVariant(c.expected), cell(at(0, p), 2));
        model->importData();
    }
}

TEST_P(JobTree, LoadedCountersGiveStatesAllTheWayUp)
{
    const int p = project("p");
    const int good = reel(p, "good", 1);
    const int mixed = reel(p, "mixed", 2);
    const int empty = reel(p, "empty", 3);
    const int a = job(good, "a", 1, 0, 2);
    job(good, "b", 2, 0, 1);
    job(mixed, "c", 1, 0, 1);
    // Three failures and one success make this job 7, which lifts its reel and then the project to
    // 7, although the empty reel beside it stays 0.
    job(mixed, "d", 2, 3, 1);
    const int q = project("q");
    const int rq = reel(q, "r", 1);
    job(rq, "e", 1, 0, 1);
    // A job that has not run has state 0 and holds the reel at 0 despite the finished job next to
    // it.
    job(rq, "f", 2, 0, 0);
    load();
    EXPECT_EQ(QVariant(1), cell(at(2, a), 2));
    EXPECT_EQ(QVariant(1), cell(at(1, good), 2));
    EXPECT_EQ(QVariant(7), cell(at(1, mixed), 2));
    EXPECT_EQ(QVariant(0), cell(at(1, empty), 2));
    EXPECT_EQ(QVariant(7), cell(at(0, p), 2));
    EXPECT_EQ(QVariant(0), cell(at(1, rq), 2));
    EXPECT_EQ(QVariant(0), cell(at(0, q), 2));
    // The icon follows the state in column 2.
    const QVariant icon = model->data(at(2, a), Qt::DecorationRole);
    EXPECT_FALSE(icon.value<QIcon>().isNull());
    EXPECT_FALSE(model->data(at(2, a).sibling(at(2, a).row(), 1), Qt::DecorationRole).isValid());
}

TEST_P(JobTree, ResettingAProjectResetsEveryJobBelow)
{
    const int p = project("p");
    std::vector<int> jobs;
    std::vector<int> reels;
    for (int r = 0; r < 2; ++r)
    {
        reels.push_back(reel(p, "r" + std::to_string(r), r + 1));
        // Each reel gets jobs with 0, 1 and 2 failures and one success, so their states are 1, 7
        // and 7 and the project starts at 7.
        for (int j = 0; j < 3; ++j)
            jobs.push_back(job(reels.back(), "j" + std::to_string(j), j + 1, j, 1));
    }
    load();
    EXPECT_EQ(QVariant(7), cell(at(0, p), 2));
    // A reel index is refused here; the reset below goes through the project's icon action
    // instead.
    EXPECT_FALSE(model->resetJobStatusCounters(at(1, reels[0])));
    model->virtualIconAction(at(0, p));
    for (int key : jobs)
    {
        // Both sides are compared: the counters in the database and the state shown in the tree.
        const tbl_job::Record row = jobRows(key).front();
        EXPECT_EQ(0, row.nfailed);
        EXPECT_EQ(0, row.nsuccess);
        EXPECT_EQ(QVariant(0), cell(at(2, key), 2));
    }
    EXPECT_EQ(QVariant(0), cell(at(1, reels[0]), 2));
    EXPECT_EQ(QVariant(0), cell(at(1, reels[1]), 2));
    EXPECT_EQ(QVariant(0), cell(at(0, p), 2));
}

// The text depends on whether there are jobs to reset. A reel without jobs, a project without
// reels and an invalid index share the "No operation" answer, while a job shows its log instead.
TEST_P(JobTree, IconContentPerLevel)
{
    const int p = project("p");
    const int full = reel(p, "full", 1);
    const int empty = reel(p, "empty", 2);
    const int j = job(full, "j", 1);
    const int bare = project("bare");
    load();
    EXPECT_EQ(QVariant("No information to display.\nYou may reset all jobs held by this reel."),
              model->getVirtualIconContent(at(1, full)));
    EXPECT_EQ(QVariant("No information to display.\nYou may reset all jobs held by this project."),
              model->getVirtualIconContent(at(0, p)));
    EXPECT_EQ(QVariant("No operation / nothing to process for this icon."), model->getVirtualIconContent(at(1, empty)));
    EXPECT_EQ(QVariant("No operation / nothing to process for this icon."), model->getVirtualIconContent(at(0, bare)));
    EXPECT_EQ(QVariant("No operation / nothing to process for this icon."),
              model->getVirtualIconContent(QModelIndex()));
    EXPECT_TRUE(model->getVirtualIconContent(at(2, j)).toString().contains("No log entries available."));
    // The action on an empty reel changes nothing.
    model->virtualIconAction(at(1, empty));
    EXPECT_EQ(QVariant(0), cell(at(1, empty), 2));
}
} // namespace jobstest
