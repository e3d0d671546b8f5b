/*
 * Defines the message names for the monochrome parameters and the one calculation that turns
 * stored weights into applied ones.
 */
#include "plugins/tintops/monochrome/MonochromeNodeMessages.h"

namespace MonochromeNodeMessages
{
const std::string msgSetMonochromeWeightRed = "setMonochromeWeightRed";
const std::string msgSetMonochromeWeightGreen = "setMonochromeWeightGreen";
const std::string msgSetMonochromeWeightBlue = "setMonochromeWeightBlue";
const std::string msgSetMonochromeNormalizeCoeffSum = "setNormalizeCoeffSum";
} // namespace MonochromeNodeMessages

MonochromeWeights MonochromeWeights::effective(double red, double green, double blue, bool normalize)
{
    MonochromeWeights w{red, green, blue};
    if (normalize)
    {
        // Weights 1, 1, 2 sum to 4, so k is 0.25 and the result is 0.25, 0.25, 0.5.
        const double k = 1.0 / ((green + red) + blue);
        w.red *= k;
        w.green *= k;
        w.blue *= k;
    }
    return w;
}
