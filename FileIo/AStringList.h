#ifndef FILEIO_ASTRINGLIST_H
#define FILEIO_ASTRINGLIST_H

#include <list>
#include <string>

namespace Kivo
{
namespace Beam
{
// A list of texts with splitting at a separator and joining.
class AStringList : public std::list<std::string>
{
public:
    AStringList() {}

    // The pieces between separators; empty pieces only with keepEmpty.
    static AStringList split(const std::string& separator, const std::string& text, bool keepEmpty);
    static AStringList split(char separator, const std::string& text, bool keepEmpty);
    std::string join(const std::string& separator) const;
};
} // namespace Beam
} // namespace Kivo

#endif
