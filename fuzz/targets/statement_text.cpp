// A statement as an error message quotes it: the input is the statement, whose literals may hold
// any bytes a caller stored (a processing's XML, a name); the first byte picks the quoting rule
// (a backslash escapes, as MySQL has it, or only a doubled quote does, as SQLite has it). What is
// shown keeps the text between literals, and cuts a literal only between two of its characters.

#include "fuzz/FuzzSupport.h"
#include "kivodb/dal/DalStatementText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Whether the text is valid UTF-8 (a cut inside a character of several bytes makes it invalid).
bool validUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    if (size < 1)
        return 0;
    const bool backslashEscapes = (data[0] & 1) != 0;
    const std::string sql(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string shown = dal::shownStatement(sql, backslashEscapes);
    // Each literal grows by "..." at most.
    size_t quotes = 0;
    for (char c : sql)
        quotes += c == '\'';
    if (shown.size() > sql.size() + 3 * (quotes / 2 + 1))
        std::abort();
    // A statement without literals is shown as it is.
    if (quotes == 0 && shown != sql)
        std::abort();
    if (validUtf8(sql) && !validUtf8(shown))
        std::abort();
    return 0;
}
