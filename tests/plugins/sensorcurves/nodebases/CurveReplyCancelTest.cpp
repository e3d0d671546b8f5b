// A curve node's message handler lets a thread cancellation through instead of turning it into a reply.

#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include "tests/support/ThreadCancel.h"

#include <gtest/gtest.h>

namespace
{
void cancelledInsideTheHandler()
{
    const Node::Message msg("Asa", boost::any(400.0));
    CurveMessageReplies::guarded(ElementIdHashedString("Vexilv3", "v"), msg,
                                 [](Node::MsgReply&) { testsupport::cancelHere(); });
}
} // namespace

TEST(CurveMessageRepliesDeathTest, ACancelledThreadEndsInsteadOfGoingOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(testsupport::exitWithCancelOutcome(cancelledInsideTheHandler), ::testing::ExitedWithCode(0), "");
}
