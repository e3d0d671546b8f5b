/*
 * Declares the messages that configure a Camera2VideoCurve node; their names, types and defaults
 * are set once, in CurveNodeMessages.cpp. Camera2VideoCurveNodeBase reads its starting values from
 * some of them and binds all but the three threading messages to its members.
 */
#ifndef PLUGINS_SENSORCURVES_MESSAGES_CAMERA2VIDEOCURVENODEMESSAGES_H
#define PLUGINS_SENSORCURVES_MESSAGES_CAMERA2VIDEOCURVENODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "Camera2VideoCurve", in the order they are built.
namespace Camera2VideoCurveNodeMessages
{
extern const NodeMessageDefinition msgUsePreset;
// This and the other curve parameters reach the generator only in the Free case of generateLut;
// Norva and R48 use their own constants.
extern const NodeMessageDefinition msgNominalSpeed;
extern const NodeMessageDefinition msgBlackSignal;
extern const NodeMessageDefinition msgBlackOffset;
extern const NodeMessageDefinition msgMidGraySignal;
extern const NodeMessageDefinition msgEncodingGain;
extern const NodeMessageDefinition msgEncodingOffset;
extern const NodeMessageDefinition msgAsa;
extern const NodeMessageDefinition msgGamma;
extern const NodeMessageDefinition msgKnee;
extern const NodeMessageDefinition msgRoll;
extern const NodeMessageDefinition msgMaxValue;
extern const NodeMessageDefinition msgLutBitDepth;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
} // namespace Camera2VideoCurveNodeMessages

#endif
