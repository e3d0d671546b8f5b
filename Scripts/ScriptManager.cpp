#include "Scripts/ScriptManager.h"

ScriptManager::ScriptManager() : ErrorObject(0, "RenderManager") {}

ScriptManager::~ScriptManager() {}

const char* ScriptManager::event2string(ScriptEvent event)
{
    switch (event)
    {
        case ScriptEventStart:
            return "start";
        case ScriptEventEnd:
            return "end";
        case ScriptEventFrame:
            return "frame";
        case ScriptEventError:
            return "error";
        case ScriptEventAll:
            return "all";
    }
    return "unknown";
}

void ScriptManager::setScript(ScriptEvent event, const std::string& script)
{
    m_scripts[event].script = script;
}

void ScriptManager::setEnvironment(ScriptEvent event, const std::pair<std::string, std::string>& definition)
{
    m_scripts[event].environment.push_back(definition);
}

namespace
{
std::string trimBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
} // namespace

ErrorValue ScriptManager::setEnvironment(ScriptEvent event, const std::string& definitions)
{
    size_t position = 0;
    while (position < definitions.size())
    {
        const size_t end = definitions.find(';', position);
        const std::string definition =
            definitions.substr(position, end == std::string::npos ? std::string::npos : end - position);
        const size_t equals = definition.find('=');
        if (equals == std::string::npos)
            return ErrorValue("Error parsing user environment definitions: Missing '='.");
        setEnvironment(
            event, std::make_pair(trimBlanks(definition.substr(0, equals)), trimBlanks(definition.substr(equals + 1))));
        if (end == std::string::npos)
            break;
        position = end + 1;
    }
    return ErrorValue();
}

void ScriptManager::setEnvironment(ScriptEvent event, const std::string& name, int value)
{
    setEnvironment(event, std::make_pair(name, std::to_string(value)));
}

ScriptManager::Script ScriptManager::getScript(ScriptEvent event) const
{
    auto it = m_scripts.find(event);
    return it == m_scripts.end() ? Script() : it->second;
}

ErrorValue ScriptManager::start(ScriptEvent event, const JobScriptRunner::Environment& extra)
{
    auto used = m_scripts.find(event);
    if (used == m_scripts.end())
    {
        used = m_scripts.find(ScriptEventAll);
        if (used == m_scripts.end())
            return ErrorValue();
    }
    JobScriptRunner::Environment environment = used->second.environment;
    if (used->first != ScriptEventAll)
    {
        const Script& all = m_scripts[ScriptEventAll];
        environment.insert(environment.end(), all.environment.begin(), all.environment.end());
    }
    environment.push_back(std::make_pair(std::string("EVENT"), std::string(event2string(event))));
    environment.insert(environment.end(), extra.begin(), extra.end());

    const std::string script = used->second.script;
    ErrorValue result = m_runner.startScript(script, environment);
    if (result.isError())
        result.propagate("Error starting script '%s' on event %s", script.c_str(), event2string(event));
    return result;
}

ErrorValue ScriptManager::startScript(ScriptEvent event)
{
    return start(event, JobScriptRunner::Environment());
}

ErrorValue ScriptManager::startOnErrorScript(const ErrorValue& error)
{
    return start(ScriptEventError, {{"ERRORMSG", error.getMsg()}});
}

ErrorValue ScriptManager::startOnFrameScript(int frame)
{
    return start(ScriptEventFrame, {{"FRAMENUM", std::to_string(frame)}});
}

ErrorValue ScriptManager::waitForScript(int& exitStatus)
{
    try
    {
        exitStatus = m_runner.waitForScript();
    }
    catch (ErrorValue& error)
    {
        return error.propagate("Error waiting for script");
    }
    return ErrorValue();
}
