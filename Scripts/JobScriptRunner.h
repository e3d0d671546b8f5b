#ifndef SCRIPTS_JOBSCRIPTRUNNER_H
#define SCRIPTS_JOBSCRIPTRUNNER_H

#include <string>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

// Runs at most one script at a time as a child process: no shell, no search path, and an
// environment made of the given definitions only. Copies share the child, so a copy can wait for it.
class JobScriptRunner : public ErrorObject
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Environment;

    struct LinuxProcessInfo;

    JobScriptRunner();
    JobScriptRunner(const JobScriptRunner& other);
    JobScriptRunner& operator=(const JobScriptRunner& other);
    // Does not wait for the child.
    ~JobScriptRunner() override;

    // Starts the child and returns at once; an empty script starts nothing. A program that cannot be
    // executed is no error here: its child ends with the system error number as exit status.
    ErrorValue startScript(std::string script, Environment environment);
    // The exit status of the last child (0 when none is running); throws ErrorValue when the wait
    // fails or a signal ended the child.
    int waitForScript();

    // The command line of the script started last; cleared after a successful wait.
    const std::string& script() const { return m_script; }
    // A child was started and has not been waited for.
    bool isRunning() const;

private:
    std::string m_script;
    boost::shared_ptr<LinuxProcessInfo> m_processInfo;
};

#endif
