#ifndef PARALLELNODES_THREADSTRIPES_H
#define PARALLELNODES_THREADSTRIPES_H

#include <string>
#include <vector>

#include "OstraIP/OstraAOI.h"
#include "foundation/ErrorValue.h"

namespace Ravell
{
// "Pixels x [x0-x1] y [y0-y1]" of an area of interest.
std::string asClearText(const AOI& aoi);

struct ThreadStripe
{
    int firstLine;
    int numLines;
    int overlapBefore;
    int overlapAfter;
};

// Horizontal stripes of an image, one per thread, covering every line exactly once, with
// optional overlap lines and borders on multiples of a line count.
class ThreadStripes
{
public:
    struct Param
    {
        int DY;
        int numStripes;
        int overlap;
        int lineMul;

        std::string asText() const;
    };

    ThreadStripes();

    void setParam(const Param& p);
    void update();
    const Param& getParam() const { return param; }
    const std::vector<ThreadStripe>& getStripes() const { return stripes; }
    int getNonEmptyStripes() const { return nonEmptyStripes; }

    static std::vector<ThreadStripe> calcThreadStripes(int numStripes, int height);
    static std::vector<ThreadStripe> calcThreadStripes(int numStripes, int height, int overlap);
    static std::vector<ThreadStripe> calcThreadStripes(int numStripes, int height, int overlap, int lineMul);
    static void addOverlap(std::vector<ThreadStripe>& stripes, int height, int overlap);

    std::string asText(const std::string& prefix, const std::string& suffix, const std::string& separator) const;
    static ErrorValue check(const ThreadStripes& stripes);

    // For check's tests: the split as computed elsewhere.
    void setRaw(const Param& p, const std::vector<ThreadStripe>& s, int nonEmpty);

private:
    Param param;
    std::vector<ThreadStripe> stripes;
    int nonEmptyStripes;
};
} // namespace Ravell

#endif
