#ifndef PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCENODEMESSAGES_H
#define PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCENODEMESSAGES_H

#include <string>

#include "foundation/ErrorValue.h"

namespace BayerColorBalanceNodeMessages
{
extern const std::string msgBayerPattern;
extern const std::string msgBitDepth;
} // namespace BayerColorBalanceNodeMessages

// The 2x2 cell of a colour filter array: letter k of the pattern names the colour of site
// (k / 2, k % 2), that is (row parity, column parity).
namespace BayerPattern
{
// Gives each site the gain of its letter, indexed [row parity][column parity]. Exactly one R,
// two G and one B among the first four letters; later letters are ignored.
ErrorValue decode(const std::string& pattern, double red, double green, double blue, double siteGains[2][2]);
// The pattern in upper case, as the nodes store it.
std::string upperCase(const std::string& pattern);
} // namespace BayerPattern

#endif
