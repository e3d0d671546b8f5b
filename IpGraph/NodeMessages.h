#ifndef IPGRAPH_NODEMESSAGES_H
#define IPGRAPH_NODEMESSAGES_H

// Message names every node base knows.
namespace NodeMessages
{
// bool: true disables the node (its input passes on unchanged), false enables it.
extern const char* const msgDisableNode;
} // namespace NodeMessages

namespace RootNodeMessages
{
// std::string: the render manager's mode ("None", "Playback", "Record", "LiveView", "Stop").
extern const char* const msgMode;
} // namespace RootNodeMessages

#endif
