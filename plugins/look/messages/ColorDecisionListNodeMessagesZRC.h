/*
 * Declares the messages of the node type that takes slope, offset and power as one text for three
 * channels each, where ColorDecisionList has one number per channel.
 */
#ifndef PLUGINS_LOOK_MESSAGES_COLORDECISIONLISTNODEMESSAGESZRC_H
#define PLUGINS_LOOK_MESSAGES_COLORDECISIONLISTNODEMESSAGESZRC_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "ColorDecisionListZRC", in the order the descriptor registers them.
namespace ColorDecisionListNodeMessagesZRC
{
extern const NodeMessageDefinition msgSetRgbSlope;
extern const NodeMessageDefinition msgSetRgbOffset;
extern const NodeMessageDefinition msgSetRgbPower;
// From here on the names repeat those of ColorDecisionList, but these are separate objects in
// their own namespace, so a default can change for one type alone.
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
} // namespace ColorDecisionListNodeMessagesZRC

#endif
