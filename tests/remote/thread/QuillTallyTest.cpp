// Log lines that a flood of connections would repeat: the first of a period is written, the
// others become one line with their number once the period is over, however many came.
#include "remote/quillTally.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Clock = quillTally::Clock;

std::vector<std::string>& written()
{
    static std::vector<std::string> lines;
    return lines;
}

void keep(QtMsgType, const QMessageLogContext&, const QString& message)
{
    written().push_back(message.toStdString());
}

// Keeps what is written while it lives.
struct Written
{
    Written() : previous(qInstallMessageHandler(keep)) { written().clear(); }
    ~Written() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};
} // namespace

TEST(QuillTally, AFloodIsTheFirstLineAndOneCountAPeriod)
{
    struct Case
    {
        int events;
        std::vector<std::string> lines;
    };
    const std::string counted = "RemoteControl - [Server] connections refused: 99999 more in the last 10 s";
    const Case cases[] = {
        {1, {}}, {2, {"RemoteControl - [Server] connections refused: 1 more in the last 10 s"}}, {100000, {counted}}};
    for (const Case& c : cases)
    {
        Written log;
        quillTally tally("connections refused", std::chrono::seconds(10));
        const Clock::time_point start{};
        int first = 0;
        // All within the period, a microsecond apart.
        for (int i = 0; i < c.events; ++i)
            first += tally.note(start + std::chrono::microseconds(i)) ? 1 : 0;
        EXPECT_EQ(1, first) << c.events;
        tally.flush(start + std::chrono::seconds(9));
        EXPECT_TRUE(written().empty()) << c.events << ": " << written().front();
        tally.flush(start + std::chrono::seconds(10));
        EXPECT_EQ(c.lines, written()) << c.events;
        // The next one opens a period of its own and is written by its caller again.
        EXPECT_TRUE(tally.note(start + std::chrono::seconds(11))) << c.events;
    }
}

TEST(QuillTally, AnEventAfterThePeriodWritesTheCountAndItsOwnLine)
{
    Written log;
    quillTally tally("connections closed", std::chrono::seconds(10));
    const Clock::time_point start{};
    EXPECT_TRUE(tally.note(start));
    EXPECT_FALSE(tally.note(start + std::chrono::seconds(1)));
    EXPECT_FALSE(tally.note(start + std::chrono::seconds(2)));
    // No flush came between: the count goes out before the new period's first line.
    EXPECT_TRUE(tally.note(start + std::chrono::seconds(12)));
    ASSERT_EQ(1u, written().size());
    EXPECT_EQ("RemoteControl - [Server] connections closed: 2 more in the last 12 s", written()[0]);
    // Ending writes what is counted at once.
    EXPECT_FALSE(tally.note(start + std::chrono::seconds(13)));
    tally.flush(start + std::chrono::seconds(14), true);
    ASSERT_EQ(2u, written().size());
    EXPECT_EQ("RemoteControl - [Server] connections closed: 1 more in the last 2 s", written()[1]);
}
