#ifndef PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURECALCULATOR_H
#define PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATURECALCULATOR_H

#include "foundation/ErrorValue.h"

class NorvaColorTemperatureData;

// White-balance gains and colour matrices of one data set for a temperature in kelvin and a
// green-magenta tint; rows are interpolated in reciprocal temperature.
class NorvaColorTemperatureCalculator
{
public:
    virtual ~NorvaColorTemperatureCalculator() = default;

    // The data set is not owned; null is accepted.
    ErrorValue useDataset(const NorvaColorTemperatureData* dataSet);
    const NorvaColorTemperatureData* dataSet() const { return m_dataSet; }

    ErrorValue calcGainFactors(double& red, double& green, double& blue, double kelvin, double tint) const;
    // Into gains[0..2]; a failed computation leaves 0, 0, 0 there.
    ErrorValue calcGainFactors(double gains[3], double kelvin, double tint) const;
    // Moves red and blue along the slope by the tint; green never changes.
    ErrorValue applyTintToGainFactors(double* red, double* green, double* blue, double tint, double slope) const;
    ErrorValue calcMatrix(double matrix[3][3], double kelvin) const;

private:
    const NorvaColorTemperatureData* m_dataSet = nullptr;
};

#endif
