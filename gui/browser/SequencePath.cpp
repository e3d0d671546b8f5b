/*
 * Expands and builds path patterns by walking the characters itself. conversionAt() decides what
 * counts as a conversion for both frameName() and hasFrameConversion(), so the two cannot
 * disagree, and pattern() writes the form they read. The QString overloads of those two go through
 * UTF-8, where the bytes of '%' and the digits never occur inside another character.
 */
#include "gui/browser/SequencePath.h"

#include <cstdio>

namespace
{
// Length of a frame conversion starting at pattern[pos] ('%'), 0 when there is none there; the
// digit count (0 for "%d") goes to *width.
size_t conversionAt(const std::string& pattern, size_t pos, int* width)
{
    size_t i = pos + 1;
    if (i < pattern.size() && pattern[i] == 'd')
    {
        *width = 0;
        return 2;
    }
    if (i >= pattern.size() || pattern[i] != '0')
        return 0;
    ++i;
    size_t digitsStart = i;
    int value = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
    {
        // Growth stops once the value reaches 1000, so it ends at 9999 at most and a long digit
        // run cannot overflow the int. The remaining digits are still consumed.
        if (value < 1000)
            value = value * 10 + (pattern[i] - '0');
        ++i;
    }
    // "%0d" has no digits after the zero and is therefore plain text, as is a run that ends
    // without a 'd'.
    if (i == digitsStart || i >= pattern.size() || pattern[i] != 'd')
        return 0;
    *width = value;
    return i + 1 - pos;
}
} // namespace

namespace SequencePath
{
std::string frameName(const std::string& pattern, int frame)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    bool replaced = false;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (c != '%')
        {
            out += c;
            continue;
        }
        // Tested before the conversion, so that "%%04d" comes out as the text "%04d" and not as a
        // number.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%')
        {
            out += '%';
            ++i;
            continue;
        }
        int width = 0;
        // After the first replacement len stays 0 and later conversions are copied as text:
        // "a%03d_%d" with frame 7 gives "a007_%d".
        const size_t len = replaced ? 0 : conversionAt(pattern, i, &width);
        if (len == 0)
        {
            out += c;
            continue;
        }
        char number[1100];
        // The width is capped at 1000 so that the padded number always fits the buffer.
        std::snprintf(number, sizeof(number), "%0*d", width > 1000 ? 1000 : width, frame);
        out += number;
        replaced = true;
        // One less than the length, because the loop adds the last step.
        i += len - 1;
    }
    return out;
}

QString frameName(const QString& pattern, int frame)
{
    return QString::fromStdString(frameName(pattern.toStdString(), frame));
}

bool hasFrameConversion(const std::string& pattern)
{
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] != '%')
            continue;
        // Both characters are skipped; otherwise the second '%' of "%%d" would look like the start
        // of a conversion.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%')
        {
            ++i;
            continue;
        }
        int width = 0;
        if (conversionAt(pattern, i, &width) > 0)
            return true;
    }
    return false;
}

bool hasFrameConversion(const QString& pattern)
{
    return hasFrameConversion(pattern.toStdString());
}

std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

QString escape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

QString unescape(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return out;
}

QString pattern(const QString& prefix, int digits, const QString& suffix)
{
    // Prefix "50%_", 4 digits and suffix ".dpx" give "50%%_%04d.dpx", in which only the middle
    // part is a conversion.
    return escape(prefix) + QStringLiteral("%0") + QString::number(digits) + QLatin1Char('d') + escape(suffix);
}
} // namespace SequencePath
