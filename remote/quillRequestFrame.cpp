/*
 * Finds the end of one HTTP request in a buffer that grows between calls, as a state machine whose
 * position is m_part. update reads the header first, then follows the announced length, the chunks
 * or the end of sending, and keeps the first final status it reaches. Positions are stored as
 * offsets, so the caller's buffer may move between calls, but the bytes already shown must stay
 * the same. One object serves one request, as nothing resets it.
 */
#include "remote/quillRequestFrame.h"

#include <algorithm>
#include <cstring>

namespace
{
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is folded to lower case, so word must be given in lower case already.
bool sameText(const char* text, size_t length, const char* word)
{
    const size_t wordLength = std::strlen(word);
    if (length != wordLength)
        return false;
    for (size_t i = 0; i < length; ++i)
    {
        if (lower(text[i]) != word[i])
            return false;
    }
    return true;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The line's length without its line break ("\r\n" or "\n" at newline).
size_t lineLength(const char* data, size_t start, size_t newline)
{
    size_t length = newline - start;
    if (length > 0 && data[newline - 1] == '\r')
        --length;
    return length;
}
} // namespace

quillRequestFrame::quillRequestFrame(size_t maxBytes) : m_max(maxBytes) {}

quillRequestFrame::Status quillRequestFrame::update(const char* data, size_t size, bool ended)
{
    if (m_status != Incomplete)
        return m_status;
    Status status = Incomplete;
    if (m_part == Start || m_part == Header)
        status = readHeader(data, size);
    // readHeader may just have moved on to Body, so a body that came along with its header is
    // completed in this same call. With a header of 120 bytes and a length of 30, the request is
    // complete at 150, even if 170 bytes have come.
    if (status == Incomplete && m_part == Body && size - m_headerEnd >= m_length)
        status = completeAt(m_headerEnd + m_length);
    if (status == Incomplete && (m_part == ChunkLine || m_part == ChunkData || m_part == Trailer))
        status = readChunks(data, size);
    if (status == Incomplete && m_part == UntilEnd && ended && size <= m_max)
        status = completeAt(size);
    // Whatever the request turns out to be, no more than the limit is taken in.
    if (status == Incomplete && size > m_max)
        status = TooLarge;
    // Nothing more will come, so a request still incomplete here was cut short.
    if (status == Incomplete && ended)
        status = Malformed;
    m_status = status;
    return status;
}

quillRequestFrame::Status quillRequestFrame::completeAt(size_t end)
{
    if (end > m_max)
        return TooLarge;
    m_end = end;
    return Complete;
}

quillRequestFrame::Status quillRequestFrame::readHeader(const char* data, size_t size)
{
    if (m_part == Start)
    {
        // Empty lines before the request line do not count; an envelope without a header is its own body.
        size_t first = m_scanned;
        while (first < size && (blank(data[first]) || data[first] == '\r' || data[first] == '\n'))
            ++first;
        m_scanned = first;
        if (first == size)
            return size > maxHeaderBytes ? Malformed : Incomplete;
        // The cast matters: where char is signed, the byte would compare as a negative number and
        // never match.
        if (data[first] == '<' || static_cast<unsigned char>(data[first]) == 0xEF)
        {
            m_part = UntilEnd;
            return Incomplete;
        }
        m_part = Header;
        m_lineStart = first;
    }
    const size_t limit = std::min(size, maxHeaderBytes);
    while (m_scanned < limit)
    {
        // The search resumes at m_scanned, not at the line's start, so a long line arriving in
        // pieces is not searched again from its beginning.
        const void* found = std::memchr(data + m_scanned, '\n', limit - m_scanned);
        if (!found)
        {
            m_scanned = limit;
            break;
        }
        const size_t newline = static_cast<size_t>(static_cast<const char*>(found) - data);
        const size_t start = m_lineStart;
        const size_t length = lineLength(data, start, newline);
        m_lineStart = m_scanned = newline + 1;
        // An empty line ends the header. It is caught here because takeHeaderLine looks at the
        // first character of a line and needs at least one.
        if (length == 0)
            return endHeader(newline + 1);
        if (!takeHeaderLine(data + start, length))
            return Malformed;
    }
    return size >= maxHeaderBytes ? TooLarge : Incomplete;
}

bool quillRequestFrame::takeHeaderLine(const char* line, size_t length)
{
    if (!m_requestLineSeen)
    {
        m_requestLineSeen = true;
        const char* space = static_cast<const char*>(std::memchr(line, ' ', length));
        const size_t method = space ? static_cast<size_t>(space - line) : length;
        // Without a space the whole line is taken for the method. endHeader uses the answer only
        // when neither chunks nor a length were announced.
        m_bodyless = sameText(line, method, "get") || sameText(line, method, "head") ||
                     sameText(line, method, "delete") || sameText(line, method, "options");
        return true;
    }
    // A folded line continues a field that is of no interest here.
    if (blank(line[0]))
        return true;
    const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
    if (!colon)
        return true;
    size_t nameLength = static_cast<size_t>(colon - line);
    while (nameLength > 0 && blank(line[nameLength - 1]))
        --nameLength;
    const char* value = colon + 1;
    const char* valueEnd = line + length;
    while (value < valueEnd && blank(*value))
        ++value;
    while (valueEnd > value && blank(valueEnd[-1]))
        --valueEnd;
    const size_t valueLength = static_cast<size_t>(valueEnd - value);

    if (sameText(line, nameLength, "content-length"))
    {
        if (valueLength == 0)
            return false;
        // Counted up to just beyond the limit: a larger length is refused as such.
        size_t announced = 0;
        // The value stops growing once it is past the limit, so a long row of digits cannot
        // overflow it, yet each character is still checked. With a limit of 1000, "99999" stops at
        // 9999 and is then cut to 1001.
        for (const char* c = value; c < valueEnd; ++c)
        {
            if (*c < '0' || *c > '9')
                return false;
            if (announced <= m_max)
                announced = announced * 10 + static_cast<size_t>(*c - '0');
        }
        announced = std::min(announced, m_max + 1);
        // The same length given twice is accepted; two different ones leave the end undecided.
        if (m_hasLength && announced != m_length)
            return false;
        m_hasLength = true;
        m_length = announced;
    }
    else if (sameText(line, nameLength, "transfer-encoding"))
    {
        // As the SOAP runtime reads it: chunked, or the body is not coded.
        if (sameText(value, valueLength, "chunked"))
            m_chunked = true;
    }
    else if (sameText(line, nameLength, "expect"))
    {
        if (sameText(value, valueLength, "100-continue"))
            m_expectsContinue = true;
    }
    return true;
}

quillRequestFrame::Status quillRequestFrame::endHeader(size_t end)
{
    m_headerEnd = end;
    if (end > m_max)
        return TooLarge;
    // Chunks are asked about first: when a header names both, the length is ignored.
    if (m_chunked)
    {
        m_part = ChunkLine;
        return Incomplete;
    }
    if (m_hasLength)
    {
        // Written as a subtraction because end is known to be within m_max, while a sum might
        // wrap. With a limit of 1000 and a header of 200 bytes, a length of 801 is refused before
        // its body arrives.
        if (m_length > m_max - end)
            return TooLarge;
        m_part = Body;
        return Incomplete;
    }
    if (m_bodyless)
        return completeAt(end);
    return LengthRequired;
}

quillRequestFrame::Status quillRequestFrame::readChunks(const char* data, size_t size)
{
    // Each pass takes one line or one chunk's data with its line break, until the bytes run out or
    // the end is found.
    for (;;)
    {
        // m_chunkEnd is the index just after the data. If the '\r' has come without its '\n',
        // nothing is changed and the next call looks here again.
        if (m_part == ChunkData)
        {
            // The chunk's data, then its line break.
            if (size <= m_chunkEnd)
                return Incomplete;
            size_t next = m_chunkEnd + 1;
            if (data[m_chunkEnd] == '\r')
            {
                if (size <= m_chunkEnd + 1)
                    return Incomplete;
                if (data[m_chunkEnd + 1] != '\n')
                    return Malformed;
                next = m_chunkEnd + 2;
            }
            else if (data[m_chunkEnd] != '\n')
            {
                return Malformed;
            }
            m_part = ChunkLine;
            m_lineStart = m_scanned = next;
            continue;
        }

        const size_t lineLimit = m_part == ChunkLine ? maxChunkLineBytes : maxHeaderBytes;
        const size_t limit = std::min(size, m_lineStart + lineLimit);
        const void* found = m_scanned < limit ? std::memchr(data + m_scanned, '\n', limit - m_scanned) : nullptr;
        if (!found)
        {
            m_scanned = std::max(m_scanned, limit);
            // A line that reaches its limit without an end is refused; a shorter one waits for
            // more bytes.
            return size >= m_lineStart + lineLimit ? Malformed : Incomplete;
        }
        const size_t newline = static_cast<size_t>(static_cast<const char*>(found) - data);
        const char* line = data + m_lineStart;
        const size_t length = lineLength(data, m_lineStart, newline);
        m_lineStart = m_scanned = newline + 1;

        if (m_part == Trailer)
        {
            if (length == 0)
                return completeAt(newline + 1);
            // Bounds the trailer as a whole, since many short lines would each pass the limit for
            // one line.
            if (newline + 1 - m_trailerStart > maxHeaderBytes)
                return Malformed;
            continue;
        }

        // A chunk's size in hexadecimal, perhaps followed by extensions.
        size_t chunk = 0;
        size_t digits = 0;
        bool tooLarge = false;
        while (digits < length && hexValue(line[digits]) >= 0)
        {
            // Past this bound one more digit must exceed m_max. With a limit of 1000 the bound is
            // 62, and 63 * 16 is 1008. From 62 the next digit can still give 1007, which the check
            // after the loop catches.
            if (chunk > (m_max >> 4))
                tooLarge = true;
            else
                chunk = chunk * 16 + static_cast<size_t>(hexValue(line[digits]));
            ++digits;
        }
        // "1a" and "1a;name" both give 26, while "1ag" or a line without a digit is refused.
        if (digits == 0 || (digits < length && !blank(line[digits]) && line[digits] != ';'))
            return Malformed;
        if (tooLarge || chunk > m_max)
            return TooLarge;
        if (chunk == 0)
        {
            m_part = Trailer;
            m_trailerStart = m_lineStart;
            continue;
        }
        // If "1a" and its line break end at offset 204, the data ends at 230, and after "\r\n" the
        // next size line begins at 232.
        m_chunkEnd = m_lineStart + chunk;
        if (m_chunkEnd > m_max)
            return TooLarge;
        m_part = ChunkData;
    }
}
