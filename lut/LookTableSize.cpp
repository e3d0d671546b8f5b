#include "lut/LookTableSize.h"

#include "lut/LutValueFormat.h"
#include "lut/ZRlut.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace LookTableSize
{
namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Counts words over pieces of a text; a word may go on from one piece into the next.
class WordCounter
{
public:
    void feed(const char* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
        {
            const bool space = isSpace(text[i]);
            if (!space && !m_inWord)
                ++m_words;
            m_inWord = !space;
        }
    }
    unsigned long long words() const { return m_words; }

private:
    unsigned long long m_words = 0;
    bool m_inWord = false;
};

// The entries of the tone map's curve, which a list of values always held.
constexpr unsigned long curveEntries = 4096;

bool startsValue(const std::string& text, std::size_t at)
{
    if ((text[at] == '+' || text[at] == '-') && at + 1 < text.size())
        ++at;
    return text[at] >= '0' && text[at] <= '9';
}

// Whether a word that starts like a value comes from here on, outside remarks.
bool valueFollows(const std::string& text, std::size_t at)
{
    while (at < text.size())
    {
        if (isSpace(text[at]))
            ++at;
        else if (text[at] == '#')
        {
            at = text.find('\n', at);
            if (at == std::string::npos)
                return false;
        }
        else if (startsValue(text, at))
            return true;
        else
        {
            while (at < text.size() && !isSpace(text[at]))
                ++at;
        }
    }
    return false;
}
} // namespace

ErrorValue refusal(unsigned long entries)
{
    if (entries >= fewestEntries && entries <= mostEntries)
        return ErrorValue();
    return ErrorValue("luts with %lu values are not supported", entries);
}

unsigned long long wordCount(const char* text, std::size_t length)
{
    WordCounter counter;
    counter.feed(text, length);
    return counter.words();
}

namespace
{
// However few words it holds: reading it whole would cost its size in memory several times.
ErrorValue sizeRefusal(const struct stat& st)
{
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > mostBytes)
        return ErrorValue("luts with more than %lu values are not supported (the file holds more than %llu bytes)",
                          mostEntries, mostBytes);
    return ErrorValue();
}
} // namespace

ErrorValue sizeRefusal(const std::string& fileName)
{
    struct stat st;
    return ::stat(fileName.c_str(), &st) == 0 ? sizeRefusal(st) : ErrorValue();
}

ErrorValue fileRefusal(const std::string& fileName)
{
    // A device or a pipe may never end; what it is, its reader says.
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ErrorValue();
    ErrorValue refused = sizeRefusal(st);
    if (refused.isError())
        return refused;
    std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
    if (!file.is_open())
        return ErrorValue();
    std::vector<char> piece(64 * 1024);
    WordCounter counter;
    while (file.read(piece.data(), std::streamsize(piece.size())) || file.gcount() > 0)
    {
        counter.feed(piece.data(), std::size_t(file.gcount()));
        if (counter.words() > mostWords)
            return ErrorValue("luts with more than %lu values are not supported (the file holds more than %llu words)",
                              mostEntries, mostWords);
    }
    return ErrorValue();
}

ErrorValue readValueList(const std::string& text, ZRlut<unsigned short>& table)
{
    // The values as the parser reads them, up to the first it cannot read; the tone map's curve
    // takes no more than its own entries.
    std::istringstream in(text);
    unsigned long values = 0;
    std::size_t end = 0;
    while (values < curveEntries && !in.eof())
    {
        unsigned short value = 0;
        readLutNumber(in, value);
        if (in.fail())
            break;
        ++values;
        end = in.eof() ? text.size() : std::size_t(in.tellg());
    }
    // A shorter list ends at its last value unless it breaks off there.
    const bool broken = values < curveEntries &&
                        ((end > 0 && end < text.size() && !isSpace(text[end])) || valueFollows(text, end));
    if (values == 0 || broken)
    {
        // The parser says which value it cannot read.
        ZRlut<unsigned short> longer(1, values + 1);
        const ErrorValue error = longer.readLutFromString(text, false, false);
        return error.isError() ? error : ErrorValue("invalid value for color 0 , index %lu", values);
    }
    ErrorValue error = refusal(values);
    if (error.isError())
        return error;
    ZRlut<unsigned short> list(1, values);
    error = list.readLutFromString(text, false, false);
    return error.isError() ? error : table.copyAndAdjust(list);
}
} // namespace LookTableSize
