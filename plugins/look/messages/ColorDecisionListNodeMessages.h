/*
 * Makes the message definitions of one node type visible to other sources, while the objects
 * themselves are built in LookNodeMessages.cpp. The descriptor's constructor registers them, and
 * its enumerateValues compares the requested parameter with their name member, so both work from
 * the same text.
 */
#ifndef PLUGINS_LOOK_MESSAGES_COLORDECISIONLISTNODEMESSAGES_H
#define PLUGINS_LOOK_MESSAGES_COLORDECISIONLISTNODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "ColorDecisionList", in the order the descriptor registers them.
namespace ColorDecisionListNodeMessages
{
// The extern is needed: a const object at namespace scope otherwise has internal linkage, and the
// definitions could not be reached from another source.
extern const NodeMessageDefinition msgSetRedSlope;
extern const NodeMessageDefinition msgSetGreenSlope;
extern const NodeMessageDefinition msgSetBlueSlope;
extern const NodeMessageDefinition msgSetRedOffset;
extern const NodeMessageDefinition msgSetGreenOffset;
extern const NodeMessageDefinition msgSetBlueOffset;
extern const NodeMessageDefinition msgSetRedPower;
extern const NodeMessageDefinition msgSetGreenPower;
extern const NodeMessageDefinition msgSetBluePower;
extern const NodeMessageDefinition msgSetRedSaturation;
extern const NodeMessageDefinition msgSetGreenSaturation;
extern const NodeMessageDefinition msgSetBlueSaturation;
extern const NodeMessageDefinition msgSetSaturationParameter;
extern const NodeMessageDefinition msgApplySaturation;
extern const NodeMessageDefinition msgSetSourceMode;
extern const NodeMessageDefinition msgSetGlobalOffset;
extern const NodeMessageDefinition msgLoadCdlFile;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace ColorDecisionListNodeMessages

#endif
