/*
 * Defines the message names for saturation; both saturation nodes compare against
 * msgSetSaturation.
 */
#include "plugins/tintops/saturation/SaturationNodeMessages.h"

namespace SaturationNodeMessages
{
const std::string msgSetSaturation = "setSaturation";
const std::string msgSetSaturationAsPercent = "setSaturationAsPercent";
} // namespace SaturationNodeMessages
