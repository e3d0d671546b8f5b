/*
 * Declares the messages of a node type that takes tone-curve values, a complete set of logarithmic
 * parameters and look table settings together. The objects are defined in CurveNodeMessages.cpp,
 * and the order there, not here, decides when each is built. Other groups use many of the same
 * identifiers, so the namespace is what tells them apart.
 */
#ifndef PLUGINS_SENSORCURVES_MESSAGES_TONEMAPCURVEV3NODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_TONEMAPCURVEV3NODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "ToneMapCurveV3", in the order they are built.
namespace ToneMapCurveV3NodeMessages
{
extern const NodeMessageDefinition msgUsePreset;
extern const NodeMessageDefinition msgKnee;
extern const NodeMessageDefinition msgShoulder;
extern const NodeMessageDefinition msgNominalSpeed;
extern const NodeMessageDefinition msgBlackSignal;
extern const NodeMessageDefinition msgMidGraySignal;
extern const NodeMessageDefinition msgEncodingGain;
extern const NodeMessageDefinition msgEncodingOffset;
extern const NodeMessageDefinition msgEncodingBlack;
extern const NodeMessageDefinition msgCutPoint;
extern const NodeMessageDefinition msgAsa;
extern const NodeMessageDefinition msgToneMapping;
extern const NodeMessageDefinition msgLookLut;
// A separate message from msgLookLut, with a type of its own: that one is a string, this one
// custom.
extern const NodeMessageDefinition msgLookLutData;
extern const NodeMessageDefinition msgMaxValue;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace ToneMapCurveV3NodeMessages

#endif
