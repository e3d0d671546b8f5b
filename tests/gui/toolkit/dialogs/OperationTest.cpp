#include "gui/toolkit/KivoOperation.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QSignalSpy>

#include <future>
#include <memory>

// The record of the interface's running operations: nested ones, the outermost's name, what
// another thread reads, and one notification when the last one ends.
TEST(KivoOperationTest, TheOutermostNamesTheRunningOperationsAndTheLastEndIsTold)
{
    ASSERT_FALSE(KivoOperation::anyRunning());
    QSignalSpy ended(&KivoOperation::notifier(), &KivoOperationNotifier::allEnded);
    {
        const KivoOperation load(QStringLiteral("Load Image"));
        EXPECT_TRUE(KivoOperation::anyRunning());
        EXPECT_EQ(QStringLiteral("Load Image"), KivoOperation::outermost());
        {
            const KivoOperation rebuild(QStringLiteral("Processing Change"));
            EXPECT_EQ(QStringLiteral("Load Image"), KivoOperation::outermost());
        }
        EXPECT_EQ(0, ended.count());
        // A request thread sees the same.
        const auto seen =
            std::async(std::launch::async,
                       [] { return std::make_pair(KivoOperation::anyRunning(), KivoOperation::outermost()); })
                .get();
        EXPECT_TRUE(seen.first);
        EXPECT_EQ(QStringLiteral("Load Image"), seen.second);
    }
    EXPECT_EQ(1, ended.count());
    EXPECT_FALSE(KivoOperation::anyRunning());
    EXPECT_TRUE(KivoOperation::outermost().isEmpty());

    // Ended in another order than begun, as operations of nested event loops may.
    auto first = std::make_unique<KivoOperation>(QStringLiteral("first"));
    auto second = std::make_unique<KivoOperation>(QStringLiteral("second"));
    first.reset();
    EXPECT_EQ(QStringLiteral("second"), KivoOperation::outermost());
    EXPECT_EQ(1, ended.count());
    second.reset();
    EXPECT_EQ(2, ended.count());
    EXPECT_FALSE(KivoOperation::anyRunning());
}
