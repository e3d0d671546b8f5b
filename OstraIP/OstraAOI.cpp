/*
 * Prints an area as text, rows first, each start before its length.
 */
#include "OstraIP/OstraAOI.h"

#include <sstream>

namespace Ravell
{
std::string AOI::asText() const
{
    std::ostringstream os;
    os << "[" << y << ":" << dy << "][" << x << ":" << dx << "]";
    return os.str();
}
} // namespace Ravell
