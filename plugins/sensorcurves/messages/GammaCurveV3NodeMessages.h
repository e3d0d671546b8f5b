#ifndef PLUGINS_SENSORCURVES_MESSAGES_GAMMACURVEV3NODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_GAMMACURVEV3NODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "GammaCurveV3", in the order they are built.
namespace GammaCurveV3NodeMessages
{
extern const NodeMessageDefinition msgColorSpace;
extern const NodeMessageDefinition msgMaxValue;
extern const NodeMessageDefinition msgPower;
extern const NodeMessageDefinition msgOffset;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace GammaCurveV3NodeMessages

#endif
