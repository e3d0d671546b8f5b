#ifndef PLUGINS_LOOK_MESSAGES_NORVALOOKTONEMAPLUTNODEMESSAGES_H
#define PLUGINS_LOOK_MESSAGES_NORVALOOKTONEMAPLUTNODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "NorvaLookToneMapLut", in the order the descriptor registers them.
namespace NorvaLookToneMapLutNodeMessages
{
extern const NodeMessageDefinition msgMode;
extern const NodeMessageDefinition msgAsa;
extern const NodeMessageDefinition msgLutFile;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace NorvaLookToneMapLutNodeMessages

#endif
