#ifndef PLUGINS_SENSORCURVES_UTIL_CURVETEXT_H
#define PLUGINS_SENSORCURVES_UTIL_CURVETEXT_H

#include <string>

// Numbers in texts of the curve plug-ins (message defaults, log lines, parameter dumps) always use
// "." as decimal point, whatever locale the process runs in; no call switches the locale.
namespace CurveText
{
// As "%f" prints it in the C locale: fixed notation, six decimals.
std::string fixed6(double value);
// As "%d" prints it.
std::string decimal(int value);
// As atof reads it in the C locale (leading blanks, sign, hex, inf, nan; 0 when no number).
double parseDouble(const char* text);
// As atoi reads it in the C locale; values beyond int are clamped.
int parseInt(const char* text);
} // namespace CurveText

#endif
