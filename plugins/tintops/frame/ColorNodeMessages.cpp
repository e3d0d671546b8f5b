/*
 * Defines message names used by several node families; handlers compare whole strings, so spelling
 * and case count.
 */
#include "plugins/tintops/frame/ColorNodeMessages.h"

namespace ColorNodeMessages
{
const std::string msgSetImageDataOffsetValue = "setImageDataOffsetValue";
const std::string msgSetNumCpuThreads = "setNumCpuThreads";
const std::string msgSetThreadingModel = "setThreadingModel";
const std::string msgSetThreadingGroupId = "setThreadingGroupId";
} // namespace ColorNodeMessages
