#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_SIXDIGITS_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_SIXDIGITS_H

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace curvetest
{
// True when `expected` is `actual` rounded to six significant digits (the worked values' form).
inline ::testing::AssertionResult sixDigits(double actual, double expected)
{
    if (expected == 0.0)
        return actual == 0.0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << actual << " is not 0";
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5.0);
    if (std::fabs(actual - expected) <= 0.5 * unit * (1.0 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << actual << " does not round to " << expected;
}
} // namespace curvetest

#endif
