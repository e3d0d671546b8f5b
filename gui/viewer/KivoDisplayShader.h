#ifndef GUI_VIEWER_KIVODISPLAYSHADER_H
#define GUI_VIEWER_KIVODISPLAYSHADER_H

#include <string>

// The texts of the viewer's display program, assembled from the display settings.
namespace KivoDisplayShader
{
struct Settings
{
    int planes = 3;
    double minimum = 0.0;
    double maximum = 1.0;
    int channelView = 3; // 0 red, 1 green, 2 blue, 3 all
    bool zebra = false;
};

std::string vertexText();
std::string fragmentText(const Settings& settings);

// The zebra limits as the shader receives them: code value / 65535, or out of reach when off.
float upperLimitUniform(bool enabled, int limit);
float lowerLimitUniform(bool enabled, int limit);

// A usable display range: a maximum above the minimum, neither a NaN.
bool isValidRange(double minimum, double maximum);
} // namespace KivoDisplayShader

#endif
