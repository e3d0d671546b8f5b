// A colour node's message handler lets a thread cancellation through instead of turning it into a reply.

#include "plugins/tintops/frame/ColorNodeReply.h"

#include "tests/support/ThreadCancel.h"

#include <gtest/gtest.h>

namespace
{
// Runs message handlers through ColorNodeReply::run to separate two ways out of them: a thread
// cancellation must pass through, while an ordinary exception ends as a failed reply.
const ElementIdHashedString kId("Gain", "g");

void cancelledInsideTheHandler()
{
    const Node::Message msg("gain", boost::any(1.0));
    ColorNodeReply::run(kId, msg,
                        []() -> ColorNodeReply::Outcome
                        {
                            testsupport::cancelHere();
                            return ColorNodeReply::Changed;
                        });
}
} // namespace

TEST(ColorNodeReplyDeathTest, ACancelledThreadEndsInsteadOfGoingOn)
{
    // The threadsafe style starts the test program afresh for the child instead of only forking
    // it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(testsupport::exitWithCancelOutcome(cancelledInsideTheHandler), ::testing::ExitedWithCode(0), "");
}

TEST(ColorNodeReply, AnyOtherExceptionStillBecomesAReply)
{
    const Node::Message msg("gain", boost::any(1.0));
    // An int is not a std::exception, so catching that type alone would not produce this reply.
    const Node::MsgReply reply = ColorNodeReply::run(kId, msg, []() -> ColorNodeReply::Outcome { throw 7; });
    EXPECT_EQ(reply.type, Node::MsgFailed);
}
