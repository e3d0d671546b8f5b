/*
 * Declares the messages for the current logarithmic encoding, with defaults taken from
 * NorvaColorCore's parameter set in CurveNodeMessages.cpp.
 */
#ifndef PLUGINS_SENSORCURVES_MESSAGES_VEXILV3NODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_VEXILV3NODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "Vexilv3", in the order they are built.
namespace Vexilv3NodeMessages
{
extern const NodeMessageDefinition msgUsePreset;
extern const NodeMessageDefinition msgNominalSpeed;
extern const NodeMessageDefinition msgBlackSignal;
extern const NodeMessageDefinition msgMidGraySignal;
extern const NodeMessageDefinition msgEncodingGain;
extern const NodeMessageDefinition msgEncodingOffset;
extern const NodeMessageDefinition msgAsa;
extern const NodeMessageDefinition msgMaxValue;
// This and the cut point stand where the first-generation group has blackOffset: black is given as
// an encoded value, not as a term inside the logarithm.
extern const NodeMessageDefinition msgEncodingBlack;
extern const NodeMessageDefinition msgCutPoint;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace Vexilv3NodeMessages

#endif
