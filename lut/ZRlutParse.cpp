/*
 * Fills a table from a stream or from memory in three forms: raw binary, text lines with an index,
 * and a plain list of text values. The readers store into storage already allocated, so the table
 * has to be sized first; the analyze methods find the line and channel counts of indexed text for
 * that. readLutData picks the reader, and the string overloads wrap their data in a stream and go
 * through it. Indexed text may hold fewer entries than the table, which lowers the depth; the
 * other forms must supply all values.
 */
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "lut/LutLineReader.h"
#include "lut/LutTypes.h"
#include "lut/LutValueFormat.h"
#include "lut/ZRlut.h"

namespace
{

// scanf format for a data line: the index, then one value per channel.
template <typename T>
std::string lineFormat(unsigned long noOfChan)
{
    std::string fmt = "%lu";
    // Three channels give %lu and three value conversions, four fields in all.
    for (unsigned long c = 0; c < noOfChan; ++c)
    {
        fmt += ' ';
        fmt += LutValueFormat<T>::scan;
    }
    return fmt;
}

// The error for a line the reader could not give; no error otherwise.
ErrorValue lineError(LutLineReader::Result r)
{
    if (r == LutLineReader::TooLong)
        return ErrorValue("Line of more than %d characters.", int(LutLineReader::kBufferSize - 1));
    if (r == LutLineReader::IoError)
        return ErrorValue("Serious I/O error.");
    return ErrorValue();
}

// The characters isspace accepts in the C locale, without its dependence on the current locale.
bool isFieldSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int countFields(const char* s, std::size_t len)
{
    // Counts the changes from space to non-space, so leading and repeated spaces add nothing: "  0
    // 10 20" has 3 fields.
    int fields = 0;
    bool inField = false;
    for (std::size_t i = 0; i < len; ++i)
    {
        const bool space = isFieldSpace(s[i]);
        if (!space && !inField)
            ++fields;
        inField = !space;
    }
    return fields;
}

} // namespace

template <typename T>
ErrorValue ZRlut<T>::readLutData(std::istream& in, bool binary, bool indexed)
{
    if (binary)
        return readBinary(in);
    if (indexed)
        return readIndexedText(in);
    return readValueList(in);
}

template <typename T>
ErrorValue ZRlut<T>::readBinary(std::istream& in)
{
    if (m_noOfChan == 0 || m_depth == 0)
        return ErrorValue();
    // Channels follow one another in the memory layout of T, so the data must match this
    // platform's type size and byte order.
    const std::streamsize bytes = std::streamsize(m_depth * sizeof(T));
    for (unsigned long c = 0; c < m_noOfChan; ++c)
    {
        in.read(reinterpret_cast<char*>(m_values[c]), bytes);
        // A short read sets both eofbit and failbit, so the end of file is tested first to get its
        // own message.
        if (in.eof())
            return ErrorValue("Unexpected end of file.");
        if (in.fail())
            return ErrorValue("Serious I/O error.");
    }
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::readIndexedText(std::istream& in)
{
    // The array v holds four values and sscanf is passed that many pointers, so a larger count
    // must not get past here.
    if (m_noOfChan != 1 && m_noOfChan != 3 && m_noOfChan != 4)
        return ErrorValue("Internal error: no default format for this datatype.");
    const std::string fmt = lineFormat<T>(m_noOfChan);

    std::unique_ptr<unsigned char[]> seen(new (std::nothrow) unsigned char[m_depth ? m_depth : 1]());
    if (!seen)
        return ErrorValue("Out of memory.");

    LutLineReader reader(in);
    unsigned long entries = 0;
    // Stops once the table is full; later lines are neither read nor checked.
    while (entries < m_depth)
    {
        const LutLineReader::Result r = reader.next();
        if (r == LutLineReader::End)
            break;
        const ErrorValue lineEv = lineError(r);
        if (lineEv.isError())
            return lineEv;

        // a last line without a line feed is a line like any other
        const char* line = reader.text();
        while (*line == ' ' || *line == '\t')
            ++line;
        if (*line == '\0' || *line == '#')
            continue;

        unsigned long idx = 0;
        T v[4] = {};
        const int n = std::sscanf(line, fmt.c_str(), &idx, &v[0], &v[1], &v[2], &v[3]);
        // The index counts as a field, so three channels need n = 4. Further fields on the line
        // are ignored.
        if (n < int(m_noOfChan) + 1)
        {
            if (m_noOfChan == 1)
                return ErrorValue("Incorrect number of channels %d.", int(m_noOfChan));
            return ErrorValue("Incorrect number of channels.");
        }
        if (idx >= m_depth)
            return ErrorValue("Index %lu out of range.", idx);
        // Without this a repeated index would count twice in entries, and the depth would come out
        // too large.
        if (seen[idx])
            return ErrorValue("Index %lu specified twice.", idx);
        for (unsigned long c = 0; c < m_noOfChan; ++c)
            m_values[c][idx] = v[c];
        seen[idx] = 1;
        ++entries;
    }

    // A shorter table lowers the depth. Move the channels together so that
    // the block operations (copy, clear, binary write) see them where they are.
    if (entries < m_depth && m_values)
    {
        // Depth 1024 cut to 256 moves channel 1 from offset 1024 to 256 and channel 2 from 2048 to
        // 512. Going upwards, a channel lands below the start of the next one still to move, and
        // memmove allows for overlap with its own old place.
        for (unsigned long c = 1; c < m_noOfChan; ++c)
        {
            T* packed = m_values[0] + c * entries;
            std::memmove(packed, m_values[c], entries * sizeof(T));
            m_values[c] = packed;
        }
    }
    m_depth = entries;
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::readValueList(std::istream& in)
{
    // A table without channels holds no values however deep it is said to be: no row to walk.
    if (m_noOfChan == 0)
        return ErrorValue();
    for (unsigned long i = 0; i < m_depth; ++i)
    {
        // Values come row by row, all channels of entry 0 first: with three channels the fifth
        // value is channel 1 of entry 1.
        for (unsigned long c = 0; c < m_noOfChan; ++c)
        {
            // The last number may touch the end of the stream and set eof without failing, so eof
            // is an error only when another value is still wanted.
            if (in.eof())
                return ErrorValue("unexpected end of file while trying to read value for color %d , index %d", int(c),
                                  int(i));
            if (in.fail())
                return ErrorValue("failed to read file");
            T value{};
            readLutNumber(in, value);
            if (in.fail())
                return ErrorValue("invalid value for color %d , index %d", int(c), int(i));
            m_values[c][i] = value;
        }
    }
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::readLutFromString(const std::string& data, bool binary, bool indexed)
{
    std::istringstream in(data);
    return readLutData(in, binary, indexed);
}

template <typename T>
ErrorValue ZRlut<T>::readLutFromString(const char* data, uint32_t length, bool binary)
{
    std::istringstream in(data ? std::string(data, length) : std::string());
    return readLutData(in, binary, true);
}

template <typename T>
ErrorValue ZRlut<T>::analyzeLutData(int* noOfChan, int* depth, std::istream& in)
{
    *noOfChan = 0;
    *depth = 0;
    int lines = 0;
    int fields = 0;
    // Blank and comment lines are counted too, so the depth is an upper bound; readIndexedText
    // lowers it to the entries it finds.
    LutLineReader reader(in);
    for (;;)
    {
        const LutLineReader::Result r = reader.next();
        if (r == LutLineReader::End)
            break;
        const ErrorValue lineEv = lineError(r);
        if (lineEv.isError())
            return lineEv;
        // a last line without a line feed counts as well, so its entry is read
        ++lines;
        // The first line alone sets the channel count: "0 10 20 30" has 4 fields, the index and 3
        // channels.
        if (lines == 1)
            fields = countFields(reader.text(), reader.length());
        if (r == LutLineReader::LastLine)
            break;
    }
    *depth = lines;
    *noOfChan = fields - 1;
    return ErrorValue();
}

template <typename T>
ErrorValue ZRlut<T>::analyzeLut(int* noOfChan, int* depth, const std::string& text)
{
    std::istringstream in(text);
    return analyzeLutData(noOfChan, depth, in);
}

template <typename T>
ErrorValue ZRlut<T>::analyzeLut(int* noOfChan, int* depth, const std::string* text)
{
    return analyzeLut(noOfChan, depth, *text);
}

template <typename T>
ErrorValue ZRlut<T>::analyzeLut(int* noOfChan, int* depth, const char* text, int length)
{
    // Null text or a length of 0 or less is analyzed as empty input.
    return analyzeLut(noOfChan, depth, text && length > 0 ? std::string(text, std::size_t(length)) : std::string());
}

// These members are instantiated one by one because the class instantiation in ZRlut.cpp does not
// see their bodies.
#define ZRLUT_INSTANTIATE_PARSE(T)                                                                                     \
    template ErrorValue ZRlut<T>::readLutData(std::istream&, bool, bool);                                              \
    template ErrorValue ZRlut<T>::readBinary(std::istream&);                                                           \
    template ErrorValue ZRlut<T>::readIndexedText(std::istream&);                                                      \
    template ErrorValue ZRlut<T>::readValueList(std::istream&);                                                        \
    template ErrorValue ZRlut<T>::readLutFromString(const std::string&, bool, bool);                                   \
    template ErrorValue ZRlut<T>::readLutFromString(const char*, uint32_t, bool);                                      \
    template ErrorValue ZRlut<T>::analyzeLutData(int*, int*, std::istream&);                                           \
    template ErrorValue ZRlut<T>::analyzeLut(int*, int*, const std::string&);                                          \
    template ErrorValue ZRlut<T>::analyzeLut(int*, int*, const std::string*);                                          \
    template ErrorValue ZRlut<T>::analyzeLut(int*, int*, const char*, int);
ZRLUT_FOR_EACH_TYPE(ZRLUT_INSTANTIATE_PARSE)
