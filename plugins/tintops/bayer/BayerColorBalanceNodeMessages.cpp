#include "plugins/tintops/bayer/BayerColorBalanceNodeMessages.h"

#include <cctype>

namespace BayerColorBalanceNodeMessages
{
const std::string msgBayerPattern = "bayerPattern";
const std::string msgBitDepth = "bitDepth";
} // namespace BayerColorBalanceNodeMessages

namespace BayerPattern
{
ErrorValue decode(const std::string& pattern, double red, double green, double blue, double siteGains[2][2])
{
    int reds = 0, greens = 0, blues = 0;
    double gains[4];
    for (size_t k = 0; k < 4; ++k)
    {
        const char letter = k < pattern.size() ? pattern[k] : '\0';
        if (letter == 'R')
        {
            gains[k] = red;
            ++reds;
        }
        else if (letter == 'G')
        {
            gains[k] = green;
            ++greens;
        }
        else if (letter == 'B')
        {
            gains[k] = blue;
            ++blues;
        }
        else
        {
            // A missing position is shown as a blank: a NUL would cut the text short.
            return ErrorValue("invalid bayer pattern '%s' (color specifier '%c' is not allowed, must bei R,G or B",
                              pattern.c_str(), letter == '\0' ? ' ' : letter);
        }
    }
    if (reds != 1 || greens != 2 || blues != 1)
        return ErrorValue("invalid bayer pattern '%s' (incorrect color counts)", pattern.c_str());
    for (int k = 0; k < 4; ++k)
        siteGains[k / 2][k % 2] = gains[k];
    return ErrorValue();
}

std::string upperCase(const std::string& pattern)
{
    std::string upper = pattern;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
} // namespace BayerPattern
