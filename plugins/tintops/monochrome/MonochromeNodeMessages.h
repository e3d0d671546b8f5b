#ifndef PLUGINS_TINTOPS_MONOCHROME_MONOCHROMENODEMESSAGES_H
#define PLUGINS_TINTOPS_MONOCHROME_MONOCHROMENODEMESSAGES_H

#include <string>

namespace MonochromeNodeMessages
{
extern const std::string msgSetMonochromeWeightRed;
extern const std::string msgSetMonochromeWeightGreen;
extern const std::string msgSetMonochromeWeightBlue;
extern const std::string msgSetMonochromeNormalizeCoeffSum;
} // namespace MonochromeNodeMessages

// The weights a monochrome node applies: as stored, or divided by their sum when normalised.
struct MonochromeWeights
{
    double red;
    double green;
    double blue;

    // k = 1 / ((green + red) + blue) when normalising. With a zero sum k is infinite and every
    // weighted sum is not a number: the CPU writes 0 for it.
    static MonochromeWeights effective(double red, double green, double blue, bool normalize);
};

#endif
