/*
 * Checks the typed reply value: its flags start false, setType formats a text and marks the reply
 * as an error, and the text is limited in length.
 */
#include "NodeCommunication/ErrorValueTyped.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
enum ReplyType : int
{
    Handled = 0,
    Unknown = 1,
    Failed = 2
};
} // namespace

TEST(NodeComReply, FreshReplyHasNoFlagsAndNoError)
{
    ErrorValueTyped<ReplyType> r;
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(r.internalConnectionsChanged);
    EXPECT_FALSE(r.policyChanged);
    EXPECT_FALSE(r.isError());
    EXPECT_EQ(r.getMsg(), "");
}

TEST(NodeComReply, SetTypeSetsErrorFlagForEveryTypeAndKeepsFlagsAndCode)
{
    for (ReplyType t : {Handled, Unknown, Failed})
    {
        ErrorValueTyped<ReplyType> r;
        r.dirty = true;
        r.policyChanged = true;
        // The error flag follows from calling setType, not from the type: even Handled gives
        // isError() true. Callers must read type to tell the outcomes apart, and the returned copy
        // carries the same type and text.
        ErrorValueTyped<ReplyType> copy = r.setType(t, "%s: unknown message type '%s'", "ElementID(Gain:g1)", "gamma");
        EXPECT_EQ(r.type, t);
        EXPECT_TRUE(r.isError());
        EXPECT_EQ(r.getCode(), 0);
        EXPECT_EQ(r.getMsg(), "ElementID(Gain:g1): unknown message type 'gamma'");
        EXPECT_TRUE(r.dirty);
        EXPECT_FALSE(r.internalConnectionsChanged);
        EXPECT_TRUE(r.policyChanged);
        EXPECT_EQ(copy.type, t);
        EXPECT_EQ(copy.getMsg(), r.getMsg());
    }
}

TEST(NodeComReply, NullFormatGivesEmptyTextAndLongTextsAreCut)
{
    ErrorValueTyped<ReplyType> r;
    // Leaves an old text behind, so that the null format has to clear it.
    r.setType(Failed, "%s", "old");
    r.setType(Handled, nullptr);
    EXPECT_EQ(r.type, Handled);
    EXPECT_TRUE(r.isError());
    EXPECT_EQ(r.getMsg(), "");

    std::string longText(5000, 'x');
    r.setType(Failed, "%s", longText.c_str());
    // Of 5000 characters 2047 remain.
    EXPECT_EQ(r.getMsg().size(), 2047u);
}
