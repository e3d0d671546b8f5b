/*
 * Checks an error object that holds a flag, a code and a message, and the helpers that put the
 * place of an error into its text. A value starts clear, is set by a constructor or setError(),
 * and then gains context in front each time propagate() passes it on. The tests work on local
 * values except the last, which writes through the process-wide logger and resets a shared line
 * counter.
 */
#include "foundation/ErrorValue.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Gives the null the type const char* and keeps it from being a literal in the call, which a
// compile-time format check could reject.
const char* nullFormat()
{
    return nullptr;
}
} // namespace

TEST(ErrorValue, DefaultIsClear)
{
    ErrorValue ev;
    EXPECT_FALSE(ev.isError());
    EXPECT_EQ(0, ev.getCode());
    EXPECT_EQ("", ev.getMsg());
}

TEST(ErrorValue, FormattingConstructorsAndSetError)
{
    // Code 0 does not mean "no error": a value built from a message alone has code 0 and still
    // reports isError().
    ErrorValue a("value %d of %s", 3, "x");
    EXPECT_TRUE(a.isError());
    EXPECT_EQ(0, a.getCode());
    EXPECT_EQ("value 3 of x", a.getMsg());

    ErrorValue b(5, "Not connected to database");
    EXPECT_TRUE(b.isError());
    EXPECT_EQ(5, b.getCode());

    ErrorValue c(nullFormat());
    EXPECT_TRUE(c.isError());
    EXPECT_EQ(0, c.getCode());
    EXPECT_EQ("", c.getMsg());

    ErrorValue d;
    ErrorValue r = d.setError(7, "code %s", "seven");
    EXPECT_TRUE(d.isError());
    EXPECT_EQ(7, r.getCode());
    EXPECT_EQ("code seven", r.getMsg());
    // Setting a text without a code also drops the earlier code, here from 7 back to 0.
    d.setError("plain");
    EXPECT_EQ(0, d.getCode());
    // A std::string is taken as it stands, so its %s survives; a const char* in this place would
    // be read as a format.
    d.setError(9, std::string("%s kept"));
    EXPECT_EQ("%s kept", d.getMsg());
    EXPECT_EQ(9, d.getCode());

    d = ErrorValue();
    EXPECT_FALSE(d.isError());
    EXPECT_EQ("", d.getMsg());
}

TEST(ErrorValue, FormattedMessagesAreCutAt2047ButStringsAreNot)
{
    std::string big(3000, 'x');
    // The format path cuts 3000 characters to 2047, while the same text given as a std::string
    // below keeps its full length.
    ErrorValue a("%s", big.c_str());
    EXPECT_EQ(2047u, a.getMsg().size());
    ErrorValue b;
    b.setError(big);
    EXPECT_EQ(3000u, b.getMsg().size());
}

TEST(ErrorValue, PropagateChainsContext)
{
    struct Case
    {
        const char* old;
        const char* added;
        const char* expected;
    };
    // The newest context comes first, and the separator appears only when both texts are
    // non-empty, so an empty side leaves no stray dash.
    const Case cases[] = {
        {"a", "", "a"},
        {"", "b", "b"},
        {"a", "b", "b\n  - a"},
    };
    for (const Case& c : cases)
    {
        ErrorValue ev(4, "%s", c.old);
        // propagate() changes the value itself and also returns the result, so both must show the
        // joined text.
        ErrorValue copy = ev.propagate("%s", c.added);
        EXPECT_EQ(c.expected, ev.getMsg());
        EXPECT_EQ(c.expected, copy.getMsg());
        EXPECT_EQ(4, ev.getCode());
    }

    ErrorValue chain("first cause");
    chain.propagate("middle %d", 2);
    // The overload with a code replaces the stored one; the call before it leaves the code at 0.
    chain.propagate(11, "outer");
    EXPECT_EQ("outer\n  - middle 2\n  - first cause", chain.getMsg());
    EXPECT_EQ(11, chain.getCode());

    // Each added piece is cut on its own, the joined message is not.
    std::string big(3000, 'y');
    ErrorValue longChain("%s", big.c_str());
    longChain.propagate("%s", big.c_str());
    // The 5 is the length of the separator: a newline, two spaces, a dash and a space. The total
    // is 4099.
    EXPECT_EQ(2047u + 5u + 2047u, longChain.getMsg().size());
}

TEST(ErrorValue, PropagateOnClearValueChangesNothing)
{
    // Propagating a clear value must not turn it into an error, even with a code, so callers can
    // propagate without testing first.
    ErrorValue ev;
    ErrorValue copy = ev.propagate("context");
    EXPECT_FALSE(ev.isError());
    EXPECT_FALSE(copy.isError());
    EXPECT_EQ("", ev.getMsg());
    ev.propagate(12, "context");
    EXPECT_EQ(0, ev.getCode());
    EXPECT_FALSE(ev.isError());
}

TEST(ErrorValue, FmtPropagateAndFmtString)
{
    ErrorValue ev("inner");
    std::string text = "outer";
    // Unlike propagate(), this returns the joined text and leaves the value alone, as the last
    // check shows.
    EXPECT_EQ("outer\n  - inner", ev.fmtPropagate(text));
    std::string empty;
    EXPECT_EQ("inner", ev.fmtPropagate(empty));
    EXPECT_EQ("inner", ev.getMsg());
}

TEST(ErrorValue, CopyAndSelfAssignment)
{
    ErrorValue a(3, "msg");
    ErrorValue b(a);
    EXPECT_EQ(a.getMsg(), b.getMsg());
    EXPECT_EQ(3, b.getCode());
    EXPECT_TRUE(b.isError());
    // The reference makes this a real self-assignment without the warning a plain a = a may draw.
    ErrorValue& ref = a;
    a = ref;
    EXPECT_EQ("msg", a.getMsg());
    EXPECT_EQ(3, a.getCode());
}

TEST(ErrorValue, ErrArtTexts)
{
    const std::pair<int, const char*> cases[] = {
        {0, "NoErr"},     {1, "SysErr"},    {2, "DataErr"}, {3, "MathErr"},  {4, "ParamErr"}, {5, "StateErr"},
        {6, "InternErr"}, {7, "ApplicErr"}, {8, "UserErr"}, {42, "UserErr"}, {-1, "UnknErr"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, getErrArtAsText(static_cast<ErrArtT>(c.first))) << c.first;
}

TEST(ErrorValue, FileNameFromPath)
{
    EXPECT_EQ("", getFileNameFromPath(nullptr));
    // Both kinds of slash separate, and the last one counts whichever kind it is.
    const char* toX[] = {"x.txt", "a/b/x.txt", "a\\b\\x.txt", "a\\b/c\\x.txt", "/x.txt"};
    for (const char* p : toX)
        EXPECT_EQ("x.txt", getFileNameFromPath(p)) << p;
    EXPECT_EQ("", getFileNameFromPath("a/b/"));
}

TEST(ErrorValue, PrettyFunctionToClassMethod)
{
    EXPECT_EQ("main", PrettyFunctionToClassMethod("main"));
    EXPECT_EQ("Foo::Foo", PrettyFunctionToClassMethod("Foo::Foo()"));
    // The return type has a "::" of its own, so the name has to start after the space, not at the
    // first scope mark.
    EXPECT_EQ("A::B::c", PrettyFunctionToClassMethod("std::string A::B::c(int) const"));
    EXPECT_EQ("A::B::c", PrettyFunctionToClassMethod("void A::B::c(int)"));
}

TEST(ErrorValue, ReturnErrorValueLocatesTheMessage)
{
    struct Case
    {
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {0, "a.src:12 A::f: <NoErr>  bad"}, {4, "a.src:12 A::f: <ParamErr>  bad"}, {7, "A::f failed: bad"},
        {9, "a.src:12 A::f error(9) bad"},  {-3, "a.src:12 A::f: <UnknErr>  bad"},
    };
    for (const Case& c : cases)
    {
        ErrorValue ev = ReturnErrorValue(c.kind, "src/a.src", 12, "int A::f(int)", "%s", "bad");
        EXPECT_TRUE(ev.isError());
        EXPECT_EQ(c.kind, ev.getCode());
        EXPECT_EQ(c.expected, ev.getMsg());
    }
}

TEST(ErrorValue, ErrorMacrosWriteLocatedLinesAndCountWhileOff)
{
    BasicLogger* logger = LoggerSingleton::Instance();
    LogCapture capture;
    logger->clearOutputModuleList();
    logger->addOutputModule(&capture);
    // The line number is process-wide; start it where a fresh process would.
    ErrorMacros::LoggerCounter = 0;

    ErrorMacros::logWarMessage("void Foo::bar(int)", "value %d", 5);
    logger->enableLogDbg(false);
    // The suppressed message still uses up number 002, so the next visible line is 003.
    ErrorMacros::logDbgMessage("void Foo::bar(int)", "hidden");
    logger->enableLogDbg(true);
    ErrorMacros::logDbgMessage("Foo::baz()", "shown");
    ErrorMacros::logErrMessage("main", "e");
    ErrorMacros::logMsgMessage("main", "m");

    std::vector<std::string> expected = {
        " WAR: [001] ERR Foo::bar(): value 5",
        " DBG: [003] ERR Foo::baz(): shown",
        " ERR: [004] ERR main(): e",
        " MSG: [005] ERR main(): m",
    };
    EXPECT_EQ(expected, capture.lines());
    // The logger holds a pointer to the local capture, so it must be detached before the test
    // returns.
    logger->clearOutputModuleList();
}
