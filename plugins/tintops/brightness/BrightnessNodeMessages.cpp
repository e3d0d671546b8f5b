#include "plugins/tintops/brightness/BrightnessNodeMessages.h"

namespace BrightnessNodeMessages
{
const std::string msgSetBrightness = "setBrightness";
} // namespace BrightnessNodeMessages
