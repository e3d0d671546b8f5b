#ifndef PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURENODEMESSAGES_H
#define PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURENODEMESSAGES_H

#include <string>

namespace ColorTemperatureNodeMessages
{
// Kelvin.
extern const double defaultColorTemperature;
// The text form the plug-in announces as the default.
extern const std::string defaultColorTemperatureAsString;
extern const std::string msgSetColorTemperature;
} // namespace ColorTemperatureNodeMessages

#endif
