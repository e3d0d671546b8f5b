/*
 * Defines the temperature message's name and the default temperature, whose number and text must
 * agree.
 */
#include "plugins/tintops/colortemperature/ColorTemperatureNodeMessages.h"

namespace ColorTemperatureNodeMessages
{
const double defaultColorTemperature = 3200.0;
const std::string defaultColorTemperatureAsString = "3200.0";
const std::string msgSetColorTemperature = "setColorTemperature";
} // namespace ColorTemperatureNodeMessages
