// The colour decision lists' action handling lets a thread cancellation through instead of turning it
// into an error value.

#include "plugins/look/cdl/ColorDecisionListNodeBase.h"
#include "plugins/look/frame/ColorDecisionListCore.h"
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include "tests/support/ThreadCancel.h"

#include <gtest/gtest.h>

namespace
{
const ElementIdHashedString kCdlElementId("ColorDecisionList", "cdl");

// Lets the callable handed to guardedAction cancel the running thread, so the cancellation has to
// pass through guardedAction's own error handling.
void cancelledInsideTheAction()
{
    const std::pair<std::string, boost::any> action("cdlFileName", boost::any(1));
    ColorDecisionListCore::guardedAction(kCdlElementId, action, [] { testsupport::cancelHere(); });
}
} // namespace

// The DeathTest suffix makes GoogleTest run this suite ahead of the ordinary ones.
TEST(ColorDecisionListActionDeathTest, ACancelledThreadEndsInsteadOfGoingOn)
{
    // The threadsafe style starts the test binary afresh for the child, so the child does not
    // inherit a fork of a process whose other threads may hold locks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(testsupport::exitWithCancelOutcome(cancelledInsideTheAction), ::testing::ExitedWithCode(0), "");
}

TEST(ColorDecisionListAction, OtherFailuresStayErrorValuesOfBothTypes)
{
    const std::pair<std::string, boost::any> action("cdlFileName", boost::any(1));
    // The thrown 7 and the action's value 1 are both int, so the i in the text, the name GCC and
    // Clang give typeid(int), fits either of them.
    EXPECT_EQ(ColorDecisionListCore::guardedAction(kCdlElementId, action, [] { throw 7; }).getMsg(),
              "ElementID(ColorDecisionList:cdl): unknown data type i in action 'cdlFileName'.");

    ColorDecisionListNodeBase cdl(kCdlElementId);
    ColorDecisionListNodeBaseZRC zrc(ElementIdHashedString("ColorDecisionListZRC", "zrc"));
    const std::pair<std::string, boost::any> other("reload", boost::any());
    EXPECT_EQ(cdl.executeAction(other).getMsg(),
              "ElementID(ColorDecisionList:cdl): cannot execute action: unknown action 'reload'");
    EXPECT_EQ(zrc.executeAction(other).getMsg(),
              "ElementID(ColorDecisionListZRC:zrc): cannot execute action: unknown action 'reload'");
}
