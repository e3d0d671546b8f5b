// The real KIVOTintwerk program run without a display: help, version and command-line errors are
// printed and the program ends; a start that needs the interface says why it cannot and ends.
#include "tests/support/TintwerkTestPaths.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrStartup.h"
#include "gui/app/ZrVersion.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Keeps how the child ended next to what it wrote. After a normal exit `exitCode` holds the status
// and `signal` is 0; after death by a signal `exited` is false, `exitCode` is -1 and `signal`
// holds the signal number.
struct ProgramRun
{
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs the program with the arguments in an environment without display and collects its output.
ProgramRun runWithoutDisplay(const std::vector<std::string>& arguments, const std::string& home)
{
    int out[2];
    int err[2];
    // With O_CLOEXEC the four original descriptors close at execv, while the copies that dup2 puts
    // on 1 and 2 do not inherit the flag and stay open for the program.
    EXPECT_EQ(0, ::pipe2(out, O_CLOEXEC));
    EXPECT_EQ(0, ::pipe2(err, O_CLOEXEC));
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        // execv takes pointers to writable characters, so the path and arguments are copied into
        // strings that must stay alive and unresized until the call.
        std::vector<char*> argv;
        std::string program = KIVOTINTWERK_PROGRAM;
        argv.push_back(&program[0]);
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies)
            argv.push_back(&argument[0]);
        // The null pointer ends the list for execv, which returns only when it fails. The child
        // then leaves with 127 through _exit, so it neither runs the exit handlers nor flushes the
        // stdio buffers inherited from the test process.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProgramRun run;
    // Both pipes are watched together, since draining one to its end first could leave the program
    // blocked on the other once that is full. End of file arrives only because the parent has
    // closed its own write ends.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0)
    {
        if (::poll(fds, 2, -1) < 0)
        {
            // A signal that interrupts the wait is no failure, so the poll is repeated.
            if (errno == EINTR)
                continue;
            break;
        }
        for (pollfd& fd : fds)
        {
            if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fd.fd, buffer, sizeof(buffer));
            if (n > 0)
            {
                (fd.fd == out[0] ? run.out : run.err).append(buffer, static_cast<size_t>(n));
            }
            else
            {
                ::close(fd.fd);
                // poll ignores entries with a negative descriptor, so a finished pipe no longer
                // wakes the loop while the other is still read.
                fd.fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code and the signal number are each meaningful only for their own kind of ending,
    // so the status is tested before either is extracted.
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

// What the program's command-line step answers for one option, the program path as first argument.
ZrStartup::CommandLine parsed(const char* option)
{
    std::string program = KIVOTINTWERK_PROGRAM;
    std::string argument = option;
    char* argv[] = {&program[0], &argument[0], nullptr};
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    return ZrStartup::parseCommandLine(2, argv, version);
}

std::string scratchHome()
{
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kivotintwerk-nodisplay-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(nullptr, made);
    return made ? made : "/tmp";
}

void removeTree(const std::string& path)
{
    QDir(QString::fromStdString(path)).removeRecursively();
}
} // namespace

TEST(ProgramWithoutDisplay, HelpVersionsAndCommandLineErrorsPrintAndEnd)
{
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string err;
    };
    // Most expected texts come from the program's own classes and follow their changes, but the
    // `--dumpversion` text is a literal that has to be changed with the version. Output is
    // compared whole, including the space before the last newline.
    const std::vector<Case> cases = {
        {{"-h"}, 0, parsed("-h").out, ""},
        {{"-v"}, 0, version.GetVersionString(false) + "\n", ""},
        {{"-vv"}, 0, version.GetVersionString(true) + "\n", ""},
        {{"--dumpversion"}, 0, "1.0.0b30\n", ""},
        {{"-d", "-v"}, 0, "debug mode\n" + version.GetVersionString(false) + "\n", ""},
        {{"-rc"}, 1, "", "ERROR: Expected remote control port\n"},
        {{"-startup"}, 1, "", "ERROR: Expected startup sequence \n"},
    };
    const std::string home = scratchHome();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        const ProgramRun run = runWithoutDisplay(c.arguments, home);
        EXPECT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(c.out, run.out);
        EXPECT_EQ(c.err, run.err);
    }
    removeTree(home);
}

// Options that start the interface (none, an ignored one, a start-up file) end with an error line
// and exit code 1 instead of an abort.
TEST(ProgramWithoutDisplay, StartWithoutDisplaySaysSoAndEnds)
{
    const std::string home = scratchHome();
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"--help"}, {"-x", "-db"}, {"-startup", "/nowhere/take_0001.kvo"}})
    {
        // The first case has no arguments, and front() on an empty vector is undefined, so it gets
        // a label of its own.
        SCOPED_TRACE(arguments.empty() ? std::string("(none)") : arguments.front());
        const ProgramRun run = runWithoutDisplay(arguments, home);
        EXPECT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(1, run.exitCode);
        // Only the presence of this line is required, so other messages on the error stream do not
        // fail the test.
        EXPECT_NE(std::string::npos, run.err.find("ERROR: Cannot connect to a display.")) << run.err;
    }
    removeTree(home);
}
