#ifndef PLUGINS_SENSORCURVES_MESSAGES_QLUTNODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_QLUTNODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node types "QLut16to12" and "QLut12to16", in the order they are built.
namespace QLutNodeMessages
{
extern const NodeMessageDefinition msgSetQuantizationPoints;
extern const NodeMessageDefinition msgSetQuantizationLevels;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace QLutNodeMessages

#endif
