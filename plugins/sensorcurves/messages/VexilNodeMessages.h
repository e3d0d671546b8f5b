/*
 * Declares the messages for the first-generation logarithmic encoding, whose defaults come from
 * the V1 parameter set in CurveNodeMessages.cpp.
 */
#ifndef PLUGINS_SENSORCURVES_MESSAGES_VEXILNODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_VEXILNODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "Vexil", in the order they are built.
namespace VexilNodeMessages
{
extern const NodeMessageDefinition msgUsePreset;
extern const NodeMessageDefinition msgNominalSpeed;
extern const NodeMessageDefinition msgBlackSignal;
extern const NodeMessageDefinition msgMidGraySignal;
extern const NodeMessageDefinition msgEncodingGain;
extern const NodeMessageDefinition msgEncodingOffset;
extern const NodeMessageDefinition msgAsa;
extern const NodeMessageDefinition msgMaxValue;
// Built after maxValue, away from the other curve parameters; moving it up beside blackSignal here
// alone would break the match with the build order.
extern const NodeMessageDefinition msgBlackOffset;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace VexilNodeMessages

#endif
