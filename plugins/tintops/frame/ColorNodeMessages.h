#ifndef PLUGINS_TINTOPS_FRAME_COLORNODEMESSAGES_H
#define PLUGINS_TINTOPS_FRAME_COLORNODEMESSAGES_H

#include <string>

// Message names shared by several colour node families.
namespace ColorNodeMessages
{
extern const std::string msgSetImageDataOffsetValue;
extern const std::string msgSetNumCpuThreads;
extern const std::string msgSetThreadingModel;
extern const std::string msgSetThreadingGroupId;
} // namespace ColorNodeMessages

#endif
