/*
 * Exercises JobScriptRunner with real child processes: how a command line is split, which
 * environment the child gets and how its end is reported. A start returns an ErrorValue, while
 * waiting returns the exit status and throws if the child was killed by a signal. A runner holds
 * one script at a time, and waiting is what frees it for the next start. Tests read the probe's
 * record only after the wait, when the child has finished writing.
 */
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/JobScriptRunner.h"
#include "tests/Scripts/scripts/ProbeRecord.h"
#include "tests/support/TestFiles.h"

using scripttest::probe;
using scripttest::readProbe;

namespace
{
typedef JobScriptRunner::Environment Env;
}

TEST(JobScriptRunner, ChildGetsExactlyTheGivenEnvironmentAndTheSplitCommandLine)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("record.txt");
    JobScriptRunner runner;
    // The double quotes group "two words" into one argument and are themselves removed.
    ASSERT_FALSE(
        runner.startScript(probe() + " " + out + " plain \"two words\"", {{"A", "1"}, {"B", "x y"}}).isError());
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(runner.waitForScript(), 0);
    EXPECT_FALSE(runner.isRunning());
    // The wait also clears the stored command, so script() tells about a running script only.
    EXPECT_EQ(runner.script(), "");

    const scripttest::ProbeRecord record = readProbe(out);
    ASSERT_TRUE(record.found);
    EXPECT_EQ(record.args, (std::vector<std::string>{probe(), out, "plain", "two words"}));
    // Nothing of the parent's environment: no search path, no home directory.
    EXPECT_EQ(record.env, (std::vector<std::string>{"A=1", "B=x y"}));
}

TEST(JobScriptRunner, NoShellInterpretsTheScript)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("record.txt");
    const std::string marker = dir.file("marker");
    JobScriptRunner runner;
    // A shell would end the command at ';', run touch, and expand $HOME and the backquotes. Here
    // each piece must reach the probe as an ordinary argument.
    const std::string script = probe() + " " + out + " ; touch " + marker + " $HOME `id` %s%n";
    ASSERT_FALSE(runner.startScript(script, {{"V", "%s%n$(id)"}}).isError());
    EXPECT_EQ(runner.waitForScript(), 0);
    const scripttest::ProbeRecord record = readProbe(out);
    EXPECT_EQ(record.args, (std::vector<std::string>{probe(), out, ";", "touch", marker, "$HOME", "`id`", "%s%n"}));
    EXPECT_EQ(record.env, (std::vector<std::string>{"V=%s%n$(id)"}));
    struct stat st;
    // stat() returns non-zero because the marker does not exist, which proves that touch was never
    // run.
    EXPECT_NE(stat(marker.c_str(), &st), 0);
}

TEST(JobScriptRunner, EmptyScriptStartsNothing)
{
    JobScriptRunner runner;
    // An empty command counts as success and leaves no process behind, so the wait returns 0 at
    // once.
    EXPECT_FALSE(runner.startScript("", {{"A", "1"}}).isError());
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.waitForScript(), 0);
}

TEST(JobScriptRunner, ExitStatusIsReturnedNotAnError)
{
    testsupport::ScratchDir dir("scripts");
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(probe() + " " + dir.file("r") + " --exit=3", {}).isError());
    // A non-zero exit is the script's own result, so it is returned as a number and nothing is
    // thrown.
    EXPECT_EQ(runner.waitForScript(), 3);
}

TEST(JobScriptRunner, MissingOrForbiddenProgramShowsInTheExitStatus)
{
    testsupport::ScratchDir dir("scripts");
    const std::string plain = dir.file("not-executable");
    testsupport::writeFile(plain, "#!/bin/sh\nexit 0\n");
    // Mode 0644 has no execute bit, so the system refuses to run the file although its content is
    // a valid shell script.
    chmod(plain.c_str(), 0644);
    const struct
    {
        std::string script;
        // On Linux 2 and 13 are the errno values ENOENT and EACCES, matching a missing file and a
        // forbidden one. A script that exits with 2 or 13 itself cannot be told apart from these
        // by its status.
        int status;
    } rows[] = {{dir.file("no-such-program") + " arg", 2}, {plain, 13}};
    for (const auto& row : rows)
    {
        JobScriptRunner runner;
        // The start still succeeds, since the program turns out not to be runnable only in the
        // child; the wait is where callers learn of it.
        EXPECT_FALSE(runner.startScript(row.script, {}).isError()) << row.script;
        EXPECT_EQ(runner.waitForScript(), row.status) << row.script;
    }
}

TEST(JobScriptRunner, SecondStartIsRefusedUntilTheFirstWasWaitedFor)
{
    testsupport::ScratchDir dir("scripts");
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(probe() + " " + dir.file("a"), {}).isError());
    // The child has ended by now, but nobody waited for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Being refused does not disturb the first script, whose status can still be fetched below.
    ErrorValue refused = runner.startScript(probe() + " " + dir.file("b"), {});
    EXPECT_TRUE(refused.isError());
    EXPECT_EQ(refused.getMsg(), "Could not start script because a script is still running.");
    EXPECT_EQ(runner.waitForScript(), 0);
    EXPECT_FALSE(runner.startScript(probe() + " " + dir.file("b"), {}).isError());
    EXPECT_EQ(runner.waitForScript(), 0);
    EXPECT_TRUE(readProbe(dir.file("b")).found);
}

TEST(JobScriptRunner, ChildKilledBySignalThrows)
{
    testsupport::ScratchDir dir("scripts");
    const std::string script = probe() + " " + dir.file("r") + " --signal";
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(script, {}).isError());
    try
    {
        runner.waitForScript();
        // Reached only if the wait returned normally, which would mean that the signal was
        // mistaken for an exit status.
        FAIL() << "no error";
    }
    catch (const ErrorValue& error)
    {
        EXPECT_EQ(error.getMsg(), "Could not run script '" + script + "'.");
    }
    // The runner has to be reset even though the wait threw; otherwise it would stay busy and
    // refuse later scripts. A second wait finds nothing to wait for and gives 0.
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.waitForScript(), 0);
}

TEST(JobScriptRunner, CopyWaitsForTheChildOfTheOriginal)
{
    testsupport::ScratchDir dir("scripts");
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(probe() + " " + dir.file("r") + " --sleep=50 --exit=4", {}).isError());
    // The copy is made while the child sleeps, so both objects refer to the same running process.
    // Only one of them may collect it, as a child's status can be fetched just once.
    JobScriptRunner copy(runner);
    EXPECT_EQ(copy.script(), runner.script());
    EXPECT_EQ(copy.waitForScript(), 4);
    // The original sees through the shared process record that nothing runs any more.
    EXPECT_FALSE(runner.isRunning());
    EXPECT_FALSE(runner.startScript(probe() + " " + dir.file("s"), {}).isError());
    EXPECT_EQ(runner.waitForScript(), 0);
}

TEST(JobScriptRunner, DefinitionsThatDoNotFitAreDropped)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    // HUGE sits between two small definitions to show that one that does not fit is skipped and
    // does not end the list: LAST still arrives.
    Env env = {{"FIRST", "1"}, {"HUGE", std::string(20000, 'x')}, {"LAST", "2"}};
    // Makes 603 definitions in all. Without HUGE 602 remain, of which 511 are kept, so N509 to
    // N599 are lost.
    for (int i = 0; i < 600; ++i)
        env.push_back({"N" + std::to_string(i), "v"});
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(probe() + " " + out, env).isError());
    EXPECT_EQ(runner.waitForScript(), 0);
    const scripttest::ProbeRecord record = readProbe(out);
    // At most 511 definitions: FIRST, LAST and the first 509 numbered ones.
    ASSERT_EQ(record.env.size(), 511u);
    EXPECT_EQ(record.env[0], "FIRST=1");
    EXPECT_EQ(record.env[1], "LAST=2");
    EXPECT_EQ(record.env.back(), "N508=v");
}

TEST(JobScriptRunner, LongCommandLinesAreCut)
{
    testsupport::ScratchDir dir("scripts");
    const std::string out = dir.file("r");
    const std::string head = probe() + " " + out + " ";
    const std::string script = head + std::string(3000, 'a');
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript(script, {}).isError());
    EXPECT_EQ(runner.waitForScript(), 0);
    const scripttest::ProbeRecord record = readProbe(out);
    ASSERT_EQ(record.args.size(), 3u);
    // The command is cut to 1023 characters in total, so the last argument gets what the head
    // leaves: with a head of 60 characters, 963 of the 3000 remain. The head must be shorter than
    // 1023, or the unsigned subtraction would wrap.
    EXPECT_EQ(record.args[2], std::string(1023 - head.size(), 'a'));
}
