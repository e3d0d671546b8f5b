#ifndef SCRIPTS_SCRIPTMANAGER_H
#define SCRIPTS_SCRIPTMANAGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/JobScriptRunner.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

// One script and one set of environment definitions per render event, plus a script for all
// events, started through one runner.
class ScriptManager : public ErrorObject
{
public:
    enum ScriptEvent
    {
        ScriptEventStart = 0,
        ScriptEventEnd = 1,
        ScriptEventFrame = 2,
        ScriptEventError = 3,
        ScriptEventAll = 4
    };

    struct Script
    {
        // The command line; empty means no script.
        std::string script;
        JobScriptRunner::Environment environment;
    };

    ScriptManager();
    ~ScriptManager() override;

    JobScriptRunner* scriptRunner() { return &m_runner; }

    // "start", "end", "frame", "error", "all", else "unknown".
    static const char* event2string(ScriptEvent event);

    void setScript(ScriptEvent event, const std::string& script);
    void setEnvironment(ScriptEvent event, const std::pair<std::string, std::string>& definition);
    // "NAME=value;NAME2=value2": blanks around names and values are dropped.
    ErrorValue setEnvironment(ScriptEvent event, const std::string& definitions);
    void setEnvironment(ScriptEvent event, const std::string& name, int value);

    ErrorValue startScript(ScriptEvent event);
    // The error event's script with ERRORMSG set to the error's message.
    ErrorValue startOnErrorScript(const ErrorValue& error);
    // The frame event's script with FRAMENUM set to the frame number.
    ErrorValue startOnFrameScript(int frame);
    ErrorValue waitForScript(int& exitStatus);

    // The stored entry of an event; an empty one when the event has none.
    Script getScript(ScriptEvent event) const;

private:
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    ErrorValue start(ScriptEvent event, const JobScriptRunner::Environment& extra);

    std::map<ScriptEvent, Script> m_scripts;
    JobScriptRunner m_runner;
};

#endif
