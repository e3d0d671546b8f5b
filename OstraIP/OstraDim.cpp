/*
 * Prints the three extents in order, each in its own brackets.
 */
#include "OstraIP/OstraDim.h"

#include <sstream>

namespace Ravell
{
std::string Dim::asText() const
{
    std::ostringstream os;
    os << "[" << d0 << "][" << d1 << "][" << d2 << "]";
    return os.str();
}
} // namespace Ravell
