#ifndef DATASOURCEPLUGINS_PLUGINFILECHECK_H
#define DATASOURCEPLUGINS_PLUGINFILECHECK_H

#include "foundation/ErrorValue.h"

#include <functional>
#include <string>

class ErrorObject;

// Rules for the files a plug-in loader may hand to the dynamic loader: code is only loaded from
// places nobody but the user (or root) can change.
namespace PluginFileCheck
{
// A plug-in candidate: the file name ends in ".so" (versioned names such as "libX.so.1" are not).
bool isPluginFileName(const std::string& path);

// The directory must be a directory owned by the user or root and not writable by group or others.
ErrorValue checkDirectory(const std::string& path);

// The file must be a regular file (after following links) owned by the user or root and not
// writable by group or others.
ErrorValue checkFile(const std::string& path);

// The node plug-in directory: $HALVARON_NODE_PLUGINS when set and not empty, else the folder
// "plugins" beside the running program. Never the current working directory by default.
std::string defaultPluginDirectory();

// The walk of a loader's loadPlugins over `directory`: it must exist, be a directory and pass
// checkDirectory; `load` gets the absolute path of each plug-in candidate that passes checkFile.
// Each refusal is logged as a warning through `log` and handed to `refused` first; a refused
// directory ends the walk with its error.
ErrorValue forEachPluginFile(const ErrorObject& log, const std::string& directory,
                             const std::function<void(const ErrorValue& refusal)>& refused,
                             const std::function<void(const std::string& path)>& load);
} // namespace PluginFileCheck

#endif
