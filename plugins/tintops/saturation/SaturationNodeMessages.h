#ifndef PLUGINS_TINTOPS_SATURATION_SATURATIONNODEMESSAGES_H
#define PLUGINS_TINTOPS_SATURATION_SATURATIONNODEMESSAGES_H

#include <string>

namespace SaturationNodeMessages
{
extern const std::string msgSetSaturation;
// Declared with the others; no node handles it and the plug-in does not offer it.
extern const std::string msgSetSaturationAsPercent;
} // namespace SaturationNodeMessages

#endif
