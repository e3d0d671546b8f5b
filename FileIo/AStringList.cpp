/*
 * Splits texts at a separator and joins them again.
 */
#include "FileIo/AStringList.h"

namespace Kivo
{
namespace Beam
{
AStringList AStringList::split(const std::string& separator, const std::string& text, bool keepEmpty)
{
    AStringList list;
    size_t start = 0;
    size_t pos = text.find(separator, start);
    while (pos != std::string::npos)
    {
        // With separator "," the text "a,,b" gives a, an empty piece and b under keepEmpty, and
        // just a and b without it.
        if (pos > start)
            list.push_back(text.substr(start, pos - start));
        else if (keepEmpty)
            list.push_back(std::string());
        // an empty separator advances one character per step
        start = pos + (separator.empty() ? 1 : separator.size());
        if (start > text.size())
            break;
        pos = text.find(separator, start);
        if (separator.empty() && pos >= text.size())
            break;
    }
    // Text after the last separator is the last piece. If none is left, as in "a," or an empty
    // text, keepEmpty adds one empty piece.
    if (start < text.size())
        list.push_back(text.substr(start));
    else if (keepEmpty)
        list.push_back(std::string());
    return list;
}

AStringList AStringList::split(char separator, const std::string& text, bool keepEmpty)
{
    return split(std::string(1, separator), text, keepEmpty);
}

std::string AStringList::join(const std::string& separator) const
{
    std::string text;
    bool first = true;
    for (const std::string& entry : *this)
    {
        // The separator goes before each entry but the first, so an empty list gives an empty
        // text.
        if (!first)
            text += separator;
        text += entry;
        first = false;
    }
    return text;
}
} // namespace Beam
} // namespace Kivo
