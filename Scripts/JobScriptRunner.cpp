#include "Scripts/JobScriptRunner.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ace/Process.h>

#include "foundation/kivoutil.h"

struct JobScriptRunner::LinuxProcessInfo
{
    LinuxProcessInfo() : pid(0), running(false) {}

    int pid;
    // One thread starts the child, another (through a copy) may wait for it.
    std::atomic<bool> running;
};

namespace
{
// ACE's process options hold the limits of a child's command line and environment.
const size_t CommandLineLength = 1024;
const size_t EnvironmentBytes = 16 * 1024;
const size_t EnvironmentDefinitions = 512;
} // namespace

JobScriptRunner::JobScriptRunner() : ErrorObject(0, "JobScriptRunner") {}

JobScriptRunner::JobScriptRunner(const JobScriptRunner& other)
    : ErrorObject(0, "JobScriptRunner"), m_script(other.m_script), m_processInfo(other.m_processInfo)
{
}

JobScriptRunner& JobScriptRunner::operator=(const JobScriptRunner& other)
{
    m_script = other.m_script;
    m_processInfo = other.m_processInfo;
    return *this;
}

JobScriptRunner::~JobScriptRunner() {}

bool JobScriptRunner::isRunning() const
{
    return m_processInfo && m_processInfo->running;
}

ErrorValue JobScriptRunner::startScript(std::string script, Environment environment)
{
    if (isRunning())
        return ErrorValue("Could not start script because a script is still running.");
    if (script.empty())
        return ErrorValue();
    m_script = script;

    // The script text is taken literally (never as a format) and split at blanks outside quotes.
    ACE_Process_Options options(false, CommandLineLength, EnvironmentBytes, EnvironmentDefinitions);
    options.command_line("%s", script.c_str());
    for (const auto& definition : environment)
    {
        std::string text = definition.first + "=" + definition.second;
        ACE_TCHAR* one[] = {&text[0], nullptr};
        // A definition that does not fit is dropped.
        options.setenv(one);
    }

    // Everything the child needs is built before the fork: after it only execve and _exit run.
    ACE_TCHAR* const* argv = options.command_line_argv();
    ACE_TCHAR* const* envp = options.env_argv();
    static char* const noEnvironment[] = {nullptr};
    if (!envp)
        envp = noEnvironment;
    if (!argv || !argv[0])
    {
        // A command line of blanks only names no program.
        m_processInfo.reset(new LinuxProcessInfo);
        ErrorValue error("No program named in script '%s'.", script.c_str());
        logError("startScript: %s", error.getMsg().c_str());
        return error;
    }

    m_processInfo.reset(new LinuxProcessInfo);
    const pid_t pid = fork();
    if (pid == 0)
    {
        execve(argv[0], argv, envp);
        _exit(errno);
    }
    if (pid < 0)
    {
        const std::string text = getLastSystemError();
        logError("startScript: %s", text.c_str());
        return ErrorValue("%s", text.c_str());
    }
    m_processInfo->pid = pid;
    m_processInfo->running = true;
    return ErrorValue();
}

int JobScriptRunner::waitForScript()
{
    if (m_processInfo && m_processInfo->pid > 0 && m_processInfo->running)
    {
        int status = 0;
        pid_t result;
        do
            result = waitpid(m_processInfo->pid, &status, 0);
        while (result < 0 && errno == EINTR);
        m_processInfo->running = false;
        if (result < 0 || !WIFEXITED(status))
        {
            ErrorValue error("Could not run script '%s'.", m_script.c_str());
            logError("waitForScript: %s", error.getMsg().c_str());
            m_processInfo.reset();
            throw error;
        }
        m_processInfo.reset();
        m_script.clear();
        return WEXITSTATUS(status);
    }
    m_processInfo.reset();
    return 0;
}
