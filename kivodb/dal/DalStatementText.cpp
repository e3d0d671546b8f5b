#include "kivodb/dal/DalStatementText.h"

#include <algorithm>

namespace dal
{
namespace
{
// Enough of a literal to tell which value it was.
const size_t shownLiteralBytes = 40;

// Not inside a character of several bytes (UTF-8), and not before first.
size_t characterStart(const std::string& text, size_t at, size_t first)
{
    while (at > first && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}
} // namespace

std::string shownStatement(const std::string& sql, bool backslashEscapes)
{
    std::string shown;
    size_t at = 0;
    while (at < sql.size())
    {
        const size_t open = sql.find('\'', at);
        if (open == std::string::npos)
        {
            shown.append(sql, at, std::string::npos);
            break;
        }
        shown.append(sql, at, open + 1 - at);
        // The closing quote is one that is neither doubled nor escaped; a cut falls between two
        // characters of the literal, never inside an escape.
        size_t close = open + 1;
        size_t cut = std::string::npos;
        while (close < sql.size())
        {
            size_t next = close + 1;
            if (backslashEscapes && sql[close] == '\\')
                next = close + 2;
            else if (sql[close] == '\'' && close + 1 < sql.size() && sql[close + 1] == '\'')
                next = close + 2;
            else if (sql[close] == '\'')
                break;
            if (cut == std::string::npos && next - (open + 1) > shownLiteralBytes)
                cut = characterStart(sql, close, open + 1);
            close = std::min(next, sql.size());
        }
        if (cut == std::string::npos)
        {
            shown.append(sql, open + 1, close - (open + 1));
        }
        else
        {
            shown.append(sql, open + 1, cut - (open + 1));
            shown += "...";
        }
        if (close < sql.size())
            shown += '\'';
        at = close + 1;
    }
    return shown;
}
} // namespace dal
