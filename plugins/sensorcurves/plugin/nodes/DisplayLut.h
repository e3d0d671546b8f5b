#ifndef PLUGINS_SENSORCURVES_PLUGIN_NODES_DISPLAYLUT_H
#define PLUGINS_SENSORCURVES_PLUGIN_NODES_DISPLAYLUT_H

#include "IpGraph/Node.h"
#include "lut/ZRlut.h"

// The "lutForDisplay" node message of the tone-map nodes.
namespace DisplayLut
{
// Sends a copy of curve, or an empty table for a null curve (a failed build), with message
// policy 1; throws the first error of opening, sending or closing the node's channel.
void send(Node& node, const ZRlut<unsigned short>* curve);
} // namespace DisplayLut

#endif
