/*
 * Keeps a sequence name in two forms, a full printf-style pattern and its separate parts, and
 * writes out the file name of a given frame. Setting a pattern stores it and parses the parts from
 * it; setting the parts rebuilds the pattern from them. The pattern carries literal percent signs
 * doubled while the parts hold plain text, so each conversion escapes or unescapes. Frame names
 * come from the pattern, with the digit count deciding whether a number field is looked for. The
 * strings are malloc-allocated and owned by the object.
 */
#include "SequenceParser/SequenceName.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/KivoLog.h"

const char SequenceName::ms_pathsep = '/';

namespace
{
// Null stays null, so copying an object with unset parts leaves them unset in the copy. The result
// comes from malloc and must go back through free, not delete.
char* dupString(const char* text)
{
    return text ? strdup(text) : nullptr;
}

void freeString(char*& text)
{
    free(text);
    text = nullptr;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Text taken from disk goes into a pattern with every '%' doubled.
std::string escapePercent(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        out += *p;
        if (*p == '%')
            out += '%';
    }
    return out;
}

// Pattern text back to plain text: "%%" is one '%'.
std::string unescapePercent(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return out;
}

// Index of the first '%' that is not part of a "%%" pair at or after from; npos when none.
size_t findFieldPercent(const std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
    {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%')
        {
            // Pairs are consumed from the left, so in "%%%04d" the first two characters are
            // literal and index 2 is returned.
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

// dr:/disk/./clip -> dr:/disk/clip, only for disc-recorder paths.
void normaliseDiscRecorderPath(char* pattern)
{
    // The comparisons stop at the first mismatch, so a string shorter than three characters is not
    // read past its terminator.
    if (!pattern || std::tolower(static_cast<unsigned char>(pattern[0])) != 'd' ||
        std::tolower(static_cast<unsigned char>(pattern[1])) != 'r' || pattern[2] != ':')
        return;
    size_t len = strlen(pattern);
    size_t i = 0;
    while (i + 2 < len)
    {
        if (isSeparator(pattern[i]) && pattern[i + 1] == '.' && isSeparator(pattern[i + 2]))
        {
            // Keeps the first separator and moves the rest down with its terminator. The index
            // stays put, so "/././clip" shrinks twice and ends as "/clip".
            memmove(pattern + i + 1, pattern + i + 3, len - i - 2);
            len -= 2;
            continue;
        }
        ++i;
    }
}
} // namespace

SequenceName::SequenceName()
{
    init();
}

SequenceName::SequenceName(const char* pattern, int flags)
{
    init();
    set(pattern, flags);
}

SequenceName::SequenceName(const char* path, const char* prefix, int numDigits, const char* postfix)
{
    init();
    set(path, prefix, numDigits, postfix);
}

SequenceName::SequenceName(const SequenceName& other)
{
    init();
    deep_copy(other, false);
}

SequenceName& SequenceName::operator=(const SequenceName& other)
{
    // deep_copy frees the target's strings before reading the source, so self-assignment would
    // lose the name.
    if (this != &other)
        deep_copy(other, true);
    return *this;
}

SequenceName::~SequenceName()
{
    clear();
}

// Overwrites the pointers without freeing them, so owned strings must be released first, as
// clear() does. An empty name counts as good.
void SequenceName::init()
{
    m_path = nullptr;
    m_prefix = nullptr;
    m_postfix = nullptr;
    m_numDigits = 0;
    m_fullName = nullptr;
    m_baseOffset = 0;
    m_good = true;
}

void SequenceName::freeParts()
{
    freeString(m_path);
    freeString(m_prefix);
    freeString(m_postfix);
}

void SequenceName::clear()
{
    freeParts();
    freeString(m_fullName);
    init();
}

void SequenceName::setEmpty()
{
    clear();
}

// A name whose parse failed is not empty: its parts are "" rather than null.
bool SequenceName::isEmpty() const
{
    return !m_path && !m_prefix && !m_postfix && !m_fullName && m_numDigits <= 0;
}

// Points into m_fullName, so the result is valid only until the pattern is next replaced or
// cleared.
const char* SequenceName::SequenceBaseName() const
{
    return m_fullName ? m_fullName + m_baseOffset : nullptr;
}

void SequenceName::deep_copy(const SequenceName& source, bool freeOwn)
{
    if (freeOwn)
    {
        freeParts();
        freeString(m_fullName);
    }
    m_path = dupString(source.m_path);
    m_prefix = dupString(source.m_prefix);
    m_postfix = dupString(source.m_postfix);
    m_numDigits = source.m_numDigits;
    m_fullName = dupString(source.m_fullName);
    m_baseOffset = source.m_baseOffset;
    m_good = source.m_good;
}

ErrorValue SequenceName::set(const char* pattern, int flags)
{
    freeString(m_fullName);
    m_fullName = dupString(pattern);
    if (!m_fullName)
    {
        m_good = false;
        return ErrorValue("NULL pointer m_SequenceName.");
    }
    // Must come before parsing, because the parts and the base-name offset are taken from the
    // shortened text.
    if (flags & NormaliseDiscRecorderPath)
        normaliseDiscRecorderPath(m_fullName);
    return updateFromFullname(flags);
}

// Splits m_fullName at its last separator and its single number field. "/shots/A/clip_%04d.dpx"
// gives path "/shots/A", prefix "clip_", 4 digits, postfix ".dpx" and base offset 9. Without a
// field the name is accepted only under AllowSingleFile; the whole file name is then the prefix
// and the digit count is 0.
ErrorValue SequenceName::updateFromFullname(int flags)
{
    freeParts();
    m_numDigits = 0;
    m_baseOffset = 0;

    ErrorValue result;
    auto fail = [this, &result](const ErrorValue& error)
    {
        // After a failure the parts read as empty strings instead of null, while m_fullName stays
        // as it was.
        freeParts();
        m_path = strdup("");
        m_prefix = strdup("");
        m_postfix = strdup("");
        m_numDigits = 0;
        m_baseOffset = 0;
        m_good = false;
        result = error;
        return result;
    };

    if (!m_fullName)
        return fail(ErrorValue("NULL pointer m_SequenceName."));
    const std::string pattern(m_fullName);

    size_t sep = pattern.find_last_of("/\\");
    size_t nameStart = (sep == std::string::npos) ? 0 : sep + 1;
    size_t percent = findFieldPercent(pattern, 0);
    size_t dPos = std::string::npos;
    if (percent != std::string::npos)
    {
        dPos = pattern.find('d', percent + 1);
        // Rejects a second number field, a field with no 'd' after it, and a field that sits in
        // the directory part.
        bool invalid = findFieldPercent(pattern, percent + 1) != std::string::npos || dPos == std::string::npos ||
                       (sep != std::string::npos && sep > percent);
        for (size_t i = percent + 1; !invalid && i < dPos; ++i)
        {
            unsigned char c = static_cast<unsigned char>(pattern[i]);
            if (c >= 1 && c <= 9)
                invalid = true;
        }
        if (invalid)
            return fail(ErrorValue("missing or invalid format specifier in '%s'", m_fullName));
    }
    else if (!(flags & AllowSingleFile))
        return fail(ErrorValue("missing format specifier in '%s'", m_fullName));

    const std::string path = unescapePercent(sep == std::string::npos ? std::string() : pattern.substr(0, sep));
    int digits = 0;
    std::string prefix;
    std::string postfix;
    if (percent != std::string::npos)
    {
        if (dPos == percent + 1)
            digits = 1;
        else
        {
            const std::string field = pattern.substr(percent + 1, dPos - percent - 1);
            char* end = nullptr;
            long value = strtol(field.c_str(), &end, 10);
            // The text between '%' and 'd' must be a whole nonzero number: "04" gives 4, while
            // "4l" leaves a character unread and fails. The limits also keep the cast to int
            // exact.
            if (end != field.c_str() + field.size() || value == 0 || value > 1000000 || value < -1000000)
                return fail(ErrorValue("format specifier in %s does not specify integer numbers", m_fullName));
            digits = static_cast<int>(value);
        }
        prefix = unescapePercent(pattern.substr(nameStart, percent - nameStart));
        postfix = unescapePercent(pattern.substr(dPos + 1));
    }
    else
        prefix = unescapePercent(pattern.substr(nameStart));

    m_path = strdup(path.c_str());
    m_prefix = strdup(prefix.c_str());
    m_postfix = strdup(postfix.c_str());
    if (!m_path || !m_prefix || !m_postfix)
        return fail(ErrorValue("cannot copy prefix '%s'", prefix.c_str()));
    m_numDigits = digits;
    m_baseOffset = static_cast<int>(nameStart);
    m_good = true;
    return result;
}

void SequenceName::set(const char* path, const char* prefix, int numDigits, const char* postfix)
{
    freeParts();
    m_path = strdup(path ? path : "");
    m_prefix = strdup(prefix ? prefix : "");
    m_postfix = strdup(postfix ? postfix : "");
    m_numDigits = numDigits;
    if (!m_path || !m_prefix || !m_postfix)
    {
        m_good = false;
        return;
    }
    updateToFullname();
}

// A positive digit count writes a zero-padded field, a negative one a bare "%d", and zero writes
// no field. Path "/a%b", prefix "c_", 4 digits and postfix ".dpx" give "/a%%b/c_%04d.dpx".
void SequenceName::updateToFullname()
{
    freeString(m_fullName);
    const std::string path = escapePercent(m_path);
    std::string text = path + ms_pathsep + escapePercent(m_prefix);
    if (m_numDigits > 0)
        text += "%0" + std::to_string(m_numDigits) + "d";
    else if (m_numDigits < 0)
        text += "%d";
    text += escapePercent(m_postfix);
    m_fullName = strdup(text.c_str());
    if (!m_fullName)
    {
        m_baseOffset = 0;
        m_good = false;
        return;
    }
    // Counts the escaped path, since the offset indexes the pattern: "/a%%b" has 5 characters, so
    // the base name starts at 6.
    m_baseOffset = static_cast<int>(path.size()) + 1;
    m_good = true;
}

// The pattern is never handed to printf as a whole: only its validated number field is.
std::string SequenceName::expand(int frame) const
{
    const std::string pattern(m_fullName);
    // With a digit count of zero no field is looked for, and the pattern is copied with only its
    // pairs reduced.
    size_t field = m_numDigits != 0 ? findFieldPercent(pattern, 0) : std::string::npos;
    size_t dPos = field != std::string::npos ? pattern.find('d', field + 1) : std::string::npos;
    if (dPos == std::string::npos)
        field = std::string::npos;
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        if (i == field)
        {
            const std::string format = pattern.substr(field, dPos - field + 1);
            char number[64];
            int n = snprintf(number, sizeof(number), format.c_str(), frame);
            // snprintf returns the untruncated length, so the append is capped at the 63
            // characters that fit.
            if (n > 0)
                out.append(number, static_cast<size_t>(n) < sizeof(number) ? n : sizeof(number) - 1);
            i = dPos;
            continue;
        }
        out += pattern[i];
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%')
            ++i;
    }
    return out;
}

char* SequenceName::getNameOfFrame(int frame) const
{
    // A negative frame is refused only when there is a number field; a single file ignores the
    // frame number.
    if (frame < 0 && m_numDigits != 0)
    {
        Kivo::logErr("invalid (negative) frame number %d", frame);
        return nullptr;
    }
    if (!m_fullName)
        return nullptr;
    const std::string name = expand(m_numDigits != 0 ? frame : 0);
    char* out = new (std::nothrow) char[name.size() + 1];
    if (!out)
    {
        Kivo::logErr("cannot allocate string of length %d", static_cast<int>(name.size() + 1));
        return nullptr;
    }
    memcpy(out, name.c_str(), name.size() + 1);
    return out;
}

std::string SequenceName::getNameOfFrameStr(int frame) const
{
    if (frame < 0 && m_numDigits != 0)
    {
        Kivo::logErr("invalid (negative) frame number %d", frame);
        return std::string();
    }
    if (!m_fullName)
        return std::string();
    return expand(m_numDigits != 0 ? frame : 0);
}

void SequenceName::dump() const
{
    auto text = [](const char* s) { return s ? s : "(null)"; };
    Kivo::logMsg("dump of SequenceName:");
    Kivo::logMsg("    status    : %s", m_good ? "good" : "bad");
    Kivo::logMsg("    full name : '%s'", text(m_fullName));
    Kivo::logMsg("    base name : '%s'", text(SequenceBaseName()));
    Kivo::logMsg("    parts     : (%s,%s,%d,%s)", text(m_path), text(m_prefix), m_numDigits, text(m_postfix));
}
