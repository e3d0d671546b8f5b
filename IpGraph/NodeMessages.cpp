/*
 * Defines the text of the message names for nodes.
 */
#include "IpGraph/NodeMessages.h"

const char* const NodeMessages::msgDisableNode = "disable";
const char* const RootNodeMessages::msgMode = "mode";
