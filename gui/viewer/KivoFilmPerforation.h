#ifndef GUI_VIEWER_KIVOFILMPERFORATION_H
#define GUI_VIEWER_KIVOFILMPERFORATION_H

#include <utility>
#include <vector>

// Outline of one perforation in a unit square centred at the origin: a disc of the
// perforation's width cut to its height, as a triangle fan (lower edge, then upper edge).
class KivoFilmPerforation
{
public:
    // radius: half the perforation width in image pixels; the segment count follows it.
    static int segments(double radius);
    static std::vector<std::pair<float, float>> fan(double radius);
};

#endif
