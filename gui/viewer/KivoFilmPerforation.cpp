/*
 * Computes the outline points of a film perforation, with more segments for a larger radius.
 */
#include "gui/viewer/KivoFilmPerforation.h"

#include "gui/viewer/LaserFilmConstants.h"

#include <algorithm>
#include <cmath>

int KivoFilmPerforation::segments(double radius)
{
    // A tiny image would give no segment at all and a division by zero below.
    return std::max(2, 2 * (int)radius);
}

std::vector<std::pair<float, float>> KivoFilmPerforation::fan(double radius)
{
    const int n = segments(radius);
    const double a = 0.5 * LaserFilmConstants::dyPerfHeightMm / LaserFilmConstants::dxPerfWidthMm;
    std::vector<std::pair<float, float>> points;
    points.reserve(2 * (n + 1));
    for (int edge = 0; edge < 2; ++edge)
    {
        for (int j = 0; j <= n; ++j)
        {
            // u runs from -0.5 to 0.5 across the width. The circle's half height there, 0.433 at u
            // = 0.25, is capped at a, which gives the flat edges.
            const float u = (float)j / (float)n - 0.5f;
            const float v = (float)std::min(std::sqrt(std::max(0.0, 1.0 - 4.0 * u * u)) * 0.5, a);
            points.emplace_back(u, edge == 0 ? -v : v);
        }
    }
    return points;
}
