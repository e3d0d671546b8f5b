#ifndef PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURCALCULATOR_H
#define PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATURCALCULATOR_H

#include "foundation/ErrorValue.h"

// Red, green and blue gains for a colour temperature in kelvin, from a table of 100 K rows
// between 2000 K and 11500 K, interpolated linearly in kelvin.
class ColorTemperaturCalculator
{
public:
    // Temperatures up to 0 (and NaN) give 1, 1, 1; the table's ends hold outside it. Never fails.
    ErrorValue calcGainFactors(double& red, double& green, double& blue, double kelvin) const;
    // The same into gains[0..2] (red, green, blue).
    ErrorValue calcGainFactors(double* gains, double kelvin) const;
};

#endif
