/*
 * Checks how ScriptManager picks a script for an event, adds definitions to its environment and
 * reports failures, using real child processes where a script runs. The usual path stores a script
 * and definitions, starts the event, waits, and reads back the record the child wrote. Waiting has
 * to come before reading, because the child may still be writing, and before the next start,
 * because a second script is refused until then. Failures arrive here as returned ErrorValue
 * objects with the context put in front.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/ScriptManager.h"
#include "tests/Scripts/scripts/ProbeRecord.h"
#include "tests/support/TestFiles.h"

using scripttest::probe;
using scripttest::readProbe;

namespace
{
typedef JobScriptRunner::Environment Env;

// Reports a failed wait without stopping the test and hands back the exit status. The status
// starts at -1, so a wait that never sets it cannot pass for exit code 0.
int waitOk(ScriptManager& manager)
{
    int status = -1;
    ErrorValue result = manager.waitForScript(status);
    EXPECT_FALSE(result.isError()) << result.getMsg();
    return status;
}
} // namespace

TEST(ScriptManager, EventNames)
{
    // The casts of 5 and -1 step outside the named events on both sides and must give "unknown"
    // rather than read past a name table.
    const std::pair<int, const char*> rows[] = {{0, "start"}, {1, "end"},     {2, "frame"},   {3, "error"},
                                                {4, "all"},   {5, "unknown"}, {-1, "unknown"}};
    for (const auto& row : rows)
        EXPECT_STREQ(ScriptManager::event2string(static_cast<ScriptManager::ScriptEvent>(row.first)), row.second);
}

TEST(ScriptManager, NoScriptRunsNothing)
{
    ScriptManager manager;
    EXPECT_FALSE(manager.startScript(ScriptManager::ScriptEventStart).isError());
    EXPECT_FALSE(manager.scriptRunner()->isRunning());
    // Waiting with nothing started is no error and gives status 0, so callers need not ask first
    // whether a script was set.
    EXPECT_EQ(waitOk(manager), 0);
}

TEST(ScriptManager, AllEventsScriptRunsForEveryEventWithItsName)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    ScriptManager manager;
    // Only the entry for all events has a script, so each start below has to fall back to it.
    manager.setScript(ScriptManager::ScriptEventAll, probe() + " " + out);
    manager.setEnvironment(ScriptManager::ScriptEventAll, std::make_pair(std::string("JOB"), std::string("j1")));
    const std::pair<ScriptManager::ScriptEvent, const char*> rows[] = {{ScriptManager::ScriptEventStart, "start"},
                                                                       {ScriptManager::ScriptEventEnd, "end"},
                                                                       {ScriptManager::ScriptEventFrame, "frame"},
                                                                       {ScriptManager::ScriptEventError, "error"}};
    for (const auto& row : rows)
    {
        ASSERT_FALSE(manager.startScript(row.first).isError());
        EXPECT_EQ(waitOk(manager), 0);
        // EVENT names the event that was started, not "all", and follows the stored definitions.
        // The vector comparison also proves that nothing else is passed.
        EXPECT_EQ(readProbe(out).env, (std::vector<std::string>{"JOB=j1", std::string("EVENT=") + row.second}));
    }
}

TEST(ScriptManager, EventWithOnlyDefinitionsRunsNoScript)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    ScriptManager manager;
    manager.setScript(ScriptManager::ScriptEventAll, probe() + " " + out);
    // A definition alone is enough to give the end event its own entry. Its empty script then wins
    // over the script for all events, so the start succeeds without a child.
    manager.setEnvironment(ScriptManager::ScriptEventEnd, "DONE", 1);
    EXPECT_FALSE(manager.startScript(ScriptManager::ScriptEventEnd).isError());
    EXPECT_FALSE(manager.scriptRunner()->isRunning());
    EXPECT_FALSE(readProbe(out).found);
}

TEST(ScriptManager, ParsesUserDefinitions)
{
    // Each row gives the input, the definitions stored and the error text. The first '=' splits a
    // definition, so "C==x" yields the value "=x", and blanks around name and value go. A trailing
    // ';' is accepted, but an empty piece before another definition is an error. An empty name
    // passes as long as there is an '='.
    const struct
    {
        std::string text;
        Env appended;
        std::string error;
    } rows[] = {
        {"A=1; B = two words ;C==x", {{"A", "1"}, {"B", "two words"}, {"C", "=x"}}, ""},
        {"A=1;;B=2", {{"A", "1"}}, "Error parsing user environment definitions: Missing '='."},
        {"A=1;", {{"A", "1"}}, ""},
        {"", {}, ""},
        {";A=1", {}, "Error parsing user environment definitions: Missing '='."},
        {"A", {}, "Error parsing user environment definitions: Missing '='."},
        {"A=", {{"A", ""}}, ""},
        {"  =x", {{"", "x"}}, ""},
    };
    for (const auto& row : rows)
    {
        ScriptManager manager;
        ErrorValue result = manager.setEnvironment(ScriptManager::ScriptEventFrame, row.text);
        EXPECT_EQ(result.isError(), !row.error.empty()) << row.text;
        EXPECT_EQ(result.getMsg(), row.error) << row.text;
        // Parsing stops at the first bad piece but keeps what came before: "A=1;;B=2" reports an
        // error, stores A and never reaches B.
        EXPECT_EQ(manager.getScript(ScriptManager::ScriptEventFrame).environment, row.appended) << row.text;
        EXPECT_EQ(manager.getScript(ScriptManager::ScriptEventFrame).script, "") << row.text;
    }
}

TEST(ScriptManager, FrameScriptsGetTheirOwnFrameNumberOnce)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    ScriptManager manager;
    manager.setScript(ScriptManager::ScriptEventFrame, probe() + " " + out);
    ASSERT_FALSE(manager.setEnvironment(ScriptManager::ScriptEventFrame, "SHOT=12; LABEL = a b").isError());
    // Definitions for all events are added to those of the frame event, not replaced by them, and
    // come after them in the child's environment.
    manager.setEnvironment(ScriptManager::ScriptEventAll, std::make_pair(std::string("JOB"), std::string("j1")));

    ASSERT_FALSE(manager.startOnFrameScript(7).isError());
    EXPECT_EQ(waitOk(manager), 0);
    EXPECT_EQ(readProbe(out).env,
              (std::vector<std::string>{"SHOT=12", "LABEL=a b", "JOB=j1", "EVENT=frame", "FRAMENUM=7"}));
    // The second run shows that the frame number is added per start: a leftover FRAMENUM=7 would
    // appear as an extra entry.
    ASSERT_FALSE(manager.startOnFrameScript(8).isError());
    EXPECT_EQ(waitOk(manager), 0);
    EXPECT_EQ(readProbe(out).env,
              (std::vector<std::string>{"SHOT=12", "LABEL=a b", "JOB=j1", "EVENT=frame", "FRAMENUM=8"}));
    // The stored definitions stay as they were set.
    EXPECT_EQ(manager.getScript(ScriptManager::ScriptEventFrame).environment, (Env{{"SHOT", "12"}, {"LABEL", "a b"}}));
}

TEST(ScriptManager, ErrorScriptGetsTheMessageLiterally)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    ScriptManager manager;
    manager.setScript(ScriptManager::ScriptEventError, probe() + " " + out);
    ErrorValue error;
    // The text holds a printf specifier, quotes, a semicolon and a variable, so formatting it,
    // splitting it or passing it to a shell would change what the child records.
    error.setError(std::string("Disk full; %s 'x' $HOME"));
    ASSERT_FALSE(manager.startOnErrorScript(error).isError());
    EXPECT_EQ(waitOk(manager), 0);
    EXPECT_EQ(readProbe(out).env, (std::vector<std::string>{"EVENT=error", "ERRORMSG=Disk full; %s 'x' $HOME"}));
}

TEST(ScriptManager, StartAndWaitErrorsCarryTheirContext)
{
    testsupport::ScratchDir dir("scripts");
    ScriptManager manager;
    const std::string slow = probe() + " " + dir.file("slow") + " --sleep=100";
    manager.setScript(ScriptManager::ScriptEventStart, slow);
    manager.setScript(ScriptManager::ScriptEventEnd, probe() + " " + dir.file("end"));
    ASSERT_FALSE(manager.startScript(ScriptManager::ScriptEventStart).isError());
    ErrorValue refused = manager.startScript(ScriptManager::ScriptEventEnd);
    // The manager puts the command and event name first and appends the runner's own message as an
    // indented second line.
    EXPECT_EQ(refused.getMsg(), "Error starting script '" + probe() + " " + dir.file("end") +
                                    "' on event end\n  - Could not start script because a script is still running.");
    // Collects the first child; without this the start further down would be refused as well.
    EXPECT_EQ(waitOk(manager), 0);

    const std::string killed = probe() + " " + dir.file("k") + " --signal";
    manager.setScript(ScriptManager::ScriptEventEnd, killed);
    ASSERT_FALSE(manager.startScript(ScriptManager::ScriptEventEnd).isError());
    // When the wait fails, status is left untouched, so the -1 set here must still be there
    // afterwards. Callers may use it only if no error came back.
    int status = -1;
    ErrorValue result = manager.waitForScript(status);
    EXPECT_EQ(result.getMsg(), "Error waiting for script\n  - Could not run script '" + killed + "'.");
    EXPECT_EQ(status, -1);
}
