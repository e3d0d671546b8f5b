#ifndef PLUGINS_LOOK_MESSAGES_PRINTERLIGHTSNODEMESSAGES_H
#define PLUGINS_LOOK_MESSAGES_PRINTERLIGHTSNODEMESSAGES_H

#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

// The node messages of the node type "PrinterLights", in the order the descriptor registers them.
namespace PrinterLightsNodeMessages
{
extern const NodeMessageDefinition msgSetPrinterPointsRed;
extern const NodeMessageDefinition msgSetPrinterPointsGreen;
extern const NodeMessageDefinition msgSetPrinterPointsBlue;
extern const NodeMessageDefinition msgSetPrinterPointsTriplet;
extern const NodeMessageDefinition msgSetSourceMode;
extern const NodeMessageDefinition msgSetNumCpuThreads;
extern const NodeMessageDefinition msgSetThreadingModel;
extern const NodeMessageDefinition msgSetThreadingGroupId;
extern const NodeMessageDefinition msgSetScaling;
} // namespace PrinterLightsNodeMessages

#endif
