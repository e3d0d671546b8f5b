/*
 * String helpers on top of the C library: printf-style formatting into a std::string, bounded
 * copying, replacing, number parsing, trimming, splitting and HTML escaping. The functions share
 * no state. Those that take a non-const reference change the caller's string in place; the others
 * return a new value.
 */
#include "foundation/StringUtil.h"

#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

std::string asprintf(const char* format, ...)
{
    if (!format)
        return std::string();
    char* text = nullptr;
    va_list args;
    va_start(args, format);
    int rc = vasprintf(&text, format, args);
    va_end(args);
    // After a failure the content of text is undefined, so it is neither read nor freed.
    if (rc < 0 || !text)
        return std::string();
    // Taking the length from rc keeps zero bytes that a %c may have put into the text.
    std::string result(text, static_cast<size_t>(rc));
    std::free(text);
    return result;
}

char* as_strndup(const char* text, unsigned long n)
{
    if (!text)
        return nullptr;
    // strnlen looks at no more than n bytes, so text needs no terminating zero within them.
    size_t len = strnlen(text, n);
    char* copy = static_cast<char*>(std::malloc(len + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, len);
    copy[len] = '\0';
    return copy;
}

int as_strreplace(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return 0;
    int count = 0;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos)
    {
        text.replace(pos, from.size(), to);
        // The search goes on behind the inserted text. Replacing "a" by "aa" therefore ends, and
        // the count covers matches of the original text only.
        pos += to.size();
        ++count;
    }
    return count;
}

long as_str2long(const std::string& text)
{
    // "0x1F" gives 31. Everything else is read as decimal, so "010" gives 10, not 8, and text
    // without a leading number gives 0.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return static_cast<long>(std::strtoul(text.c_str() + 2, nullptr, 16));
    return std::atol(text.c_str());
}

void as_strtrimleft(std::string& text)
{
    size_t i = 0;
    // isspace is defined only for unsigned char values and EOF, so a plain char above 127 has to
    // be cast first.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    text.erase(0, i);
}

void as_strtrimright(std::string& text)
{
    size_t n = text.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
        --n;
    text.erase(n);
}

void as_strtrim(std::string& text)
{
    // Trimming the right end first leaves fewer characters to move when the left end is erased.
    as_strtrimright(text);
    as_strtrimleft(text);
}

std::vector<std::string> as_strsplit(const std::string& separator, const std::string& text)
{
    std::vector<std::string> pieces;
    // An empty separator would never advance: the whole text is one piece.
    if (separator.empty())
    {
        pieces.push_back(text);
        return pieces;
    }
    size_t pos = 0;
    // The <= lets a separator at the end produce a last empty piece: "a," gives "a" and "". An
    // empty text gives one empty piece. After the last piece pos lies beyond the size, which ends
    // the loop.
    while (pos <= text.size())
    {
        size_t match = text.find(separator, pos);
        if (match == std::string::npos)
            match = text.size();
        pieces.push_back(text.substr(pos, match - pos));
        pos = match + separator.size();
    }
    return pieces;
}

std::string as_strhtmlescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Each character is looked at once, so an inserted & is not escaped again, but text that is
    // already escaped is: "&lt;" becomes "&amp;lt;".
    for (char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
