#include "lut/LookTableSize.h"

#include <sys/stat.h>

#include <fstream>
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

ErrorValue fileRefusal(const std::string& fileName)
{
    // A device or a pipe may never end; what it is, its reader says.
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return ErrorValue();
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
} // namespace LookTableSize
