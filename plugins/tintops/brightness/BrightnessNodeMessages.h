#ifndef PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSNODEMESSAGES_H
#define PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSNODEMESSAGES_H

#include <string>

namespace BrightnessNodeMessages
{
extern const std::string msgSetBrightness;
} // namespace BrightnessNodeMessages

#endif
