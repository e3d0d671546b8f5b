#include "plugins/colortemperature/NorvaColorTemperatureCalculator.h"

#include "plugins/colortemperature/NorvaColorTemperatureData.h"

#include <cmath>

namespace
{
// Interpolates the N - 1 value columns of a table for the temperature into out.
template <int N>
ErrorValue lookUp(const CCTData<N>& data, double kelvin, double* out)
{
    const int n = data.rowCount;
    if (!data.table || n < 1)
        return ErrorValue("empty calibration table");
    int lower = 0;
    int upper = 0;
    if (data.firstK >= kelvin)
    {
        lower = upper = 0;
    }
    else if (kelvin >= data.lastK)
    {
        lower = upper = n - 1;
    }
    else
    {
        for (int i = 1; i < n; ++i)
        {
            if (data.table[i][0] == kelvin)
            {
                lower = i;
                break;
            }
            if (data.table[i][0] > kelvin)
            {
                lower = i - 1;
                break;
            }
        }
        for (int i = 1; i < n; ++i)
        {
            if (data.table[i][0] >= kelvin)
            {
                upper = i;
                break;
            }
        }
    }
    const double* low = data.table[lower];
    const double* up = data.table[upper];
    if (low[0] == up[0])
    {
        for (int c = 1; c < N; ++c)
            out[c - 1] = low[c];
        return ErrorValue();
    }
    // Reciprocal temperature, never kelvin.
    const double a = 1.0 / low[0];
    const double b = 1.0 / up[0];
    const double x = 1.0 / kelvin;
    const double wLower = (b - x) / (b - a);
    const double wUpper = (x - a) / (b - a);
    for (int c = 1; c < N; ++c)
        out[c - 1] = wLower * low[c] + wUpper * up[c];
    return ErrorValue();
}
} // namespace

ErrorValue NorvaColorTemperatureCalculator::useDataset(const NorvaColorTemperatureData* dataSet)
{
    m_dataSet = dataSet;
    return ErrorValue();
}

ErrorValue NorvaColorTemperatureCalculator::calcGainFactors(double& red, double& green, double& blue, double kelvin,
                                                            double tint) const
{
    if (!m_dataSet)
        return ErrorValue("no data set");
    if (!(kelvin > 0.0))
    {
        red = green = blue = 1.0;
        return ErrorValue();
    }
    double row[4];
    const ErrorValue found = lookUp(m_dataSet->gains, kelvin, row);
    if (found.isError())
        return found;
    red = row[0];
    green = row[1];
    blue = row[2];
    return applyTintToGainFactors(&red, &green, &blue, tint, row[3]);
}

ErrorValue NorvaColorTemperatureCalculator::calcGainFactors(double gains[3], double kelvin, double tint) const
{
    if (!m_dataSet)
        return ErrorValue("no data set");
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    const ErrorValue result = calcGainFactors(red, green, blue, kelvin, tint);
    if (result.isError())
    {
        gains[0] = gains[1] = gains[2] = 0.0;
    }
    else
    {
        gains[0] = red;
        gains[1] = green;
        gains[2] = blue;
    }
    return result;
}

ErrorValue NorvaColorTemperatureCalculator::applyTintToGainFactors(double* red, double* green, double* blue,
                                                                   double tint, double slope) const
{
    if (!(slope >= 0.0) || tint == 0.0)
        return ErrorValue();
    if (!(std::fabs(*green - 1.0) < 1e-5))
        return ErrorValue("Tint is not implemented for slope == %f, tint == %f, g == %f, as g != 1.0.", slope, tint,
                          *green);
    // Normalised reciprocal gains of the white; the tint moves (rho, beta) along (1, slope).
    const double sum = 1.0 / *green + 1.0 / *red + 1.0 / *blue;
    const double rho = (1.0 / *red) / sum;
    const double beta = (1.0 / *blue) / sum;
    const double gamma = 1.0 - rho - beta;
    const double delta = tint * 0.005 / std::sqrt(slope * slope + 1.0);
    *red = gamma / (rho + delta);
    *blue = gamma / (beta + delta * slope);
    return ErrorValue();
}

ErrorValue NorvaColorTemperatureCalculator::calcMatrix(double matrix[3][3], double kelvin) const
{
    if (!m_dataSet)
        return ErrorValue("no data set");
    double row[9];
    const ErrorValue found = lookUp(m_dataSet->matrices, kelvin, row);
    if (found.isError())
        return found;
    for (int i = 0; i < 9; ++i)
        matrix[i / 3][i % 3] = row[i];
    return ErrorValue();
}
