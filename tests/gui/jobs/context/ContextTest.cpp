// The editing context: entries by key and one signal per level.

#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrInstanceName.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Built on the first call and then shared by the tests of this program. The argument data is
// static because Qt keeps references to argc and argv for as long as the application lives.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "context-tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> instance(new QCoreApplication(argc, argv));
    return *instance;
}

// Counts are running totals from the moment the spies are built, so a test creates them before its
// first add. counts() gives project, reel, job in that order: {1, 1, 0} means one project and one
// reel signal so far.
struct Spies
{
    explicit Spies(Zr::ZrContext& c)
        : project(&c, &Zr::ZrContext::projectUpdated), reel(&c, &Zr::ZrContext::reelUpdated),
          job(&c, &Zr::ZrContext::jobUpdated)
    {
    }
    QList<int> counts() const { return {project.count(), reel.count(), job.count()}; }
    QSignalSpy project, reel, job;
};
} // namespace

TEST(Context, EachLevelSignalsItsOwnChange)
{
    app();
    Zr::ZrContext context("Global", nullptr);
    EXPECT_EQ("Global", context.name());
    // The constructor text is the context's own name; it is not passed on as the QObject name.
    EXPECT_TRUE(context.objectName().isEmpty());
    Spies spies(context);

    context.add(Zr::PROJECTCONTEXT, Zr::ZrPair("Feature", 3));
    EXPECT_EQ(QList<int>({1, 0, 0}), spies.counts());
    context.add(Zr::REELCONTEXT, Zr::ZrPair("Reel 1", 7));
    EXPECT_EQ(QList<int>({1, 1, 0}), spies.counts());
    context.add(Zr::JOBCONTEXT, Zr::ZrPair("Shot", 11));
    EXPECT_EQ(QList<int>({1, 1, 1}), spies.counts());
    // The same pair again still signals.
    context.add(Zr::JOBCONTEXT, Zr::ZrPair("Shot", 11));
    EXPECT_EQ(QList<int>({1, 1, 2}), spies.counts());

    EXPECT_EQ("Feature", context.entry("Project").name);
    EXPECT_EQ(3, context.entry("Project").id);
    EXPECT_EQ(11, context.entry("Job").id);
}

TEST(Context, OtherKeysAreStoredSilentlyAndMissingKeysGiveTheDefaultPair)
{
    app();
    Zr::ZrContext context("Global", nullptr);
    Spies spies(context);
    // Keys are case sensitive: "project" is stored as an ordinary entry and neither signals nor
    // answers for "Project".
    context.add("project", Zr::ZrPair("lower", 1));
    context.add("Anything", Zr::ZrPair("x", 2));
    EXPECT_EQ(QList<int>({0, 0, 0}), spies.counts());
    EXPECT_EQ("lower", context.entry("project").name);
    // A null name and id 0 mark a missing entry, the same pair a default ZrPair holds.
    EXPECT_TRUE(context.entry("Project").name.isNull());
    EXPECT_EQ(0, context.entry("Project").id);
    EXPECT_TRUE(Zr::ZrPair().name.isNull());
}

TEST(Context, SharedNames)
{
    // Compared as C strings, by content and not by address.
    EXPECT_STREQ("Project", Zr::PROJECTCONTEXT);
    EXPECT_STREQ("Reel", Zr::REELCONTEXT);
    EXPECT_STREQ("Job", Zr::JOBCONTEXT);
    EXPECT_STREQ("ZrJobEditorTreeModel", Zr::ZrInstanceName::TreeModel);
    EXPECT_STREQ("ZrJobEditorDataModel", Zr::ZrInstanceName::DataModel);
    EXPECT_STREQ("ZrJobEditorQueueModel", Zr::ZrInstanceName::QueueModel);
}
