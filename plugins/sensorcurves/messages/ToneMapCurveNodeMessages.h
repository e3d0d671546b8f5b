#ifndef PLUGINS_SENSORCURVES_MESSAGES_TONEMAPCURVENODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_TONEMAPCURVENODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "ToneMapCurve", in the order they are built.
namespace ToneMapCurveNodeMessages
{
extern const NodeMessageDefinition msgUsePreset;
extern const NodeMessageDefinition msgGamma;
extern const NodeMessageDefinition msgKnee;
extern const NodeMessageDefinition msgRoll;
extern const NodeMessageDefinition msgMaxValue;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace ToneMapCurveNodeMessages

#endif
