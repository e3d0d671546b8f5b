// Read-ahead room behind a matrix view, and matrix text files.

#include <cstdio>
#include <cstring>
#include <string>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Default conversions per element type; the formats never come from outside the program.
template <class T>
struct TextConv;
// The character conversions store the byte itself, so the value 65 appears as the letter A and not
// as digits. Unlike the numeric conversions, %c does not skip leading white space when it reads.
template <>
struct TextConv<unsigned char>
{
    static const char* w() { return "%c"; }
    static const char* r() { return "%c"; }
};
template <>
struct TextConv<short>
{
    static const char* w() { return "%hd"; }
    static const char* r() { return "%hd"; }
};
template <>
struct TextConv<unsigned short>
{
    static const char* w() { return "%hu"; }
    static const char* r() { return "%hu"; }
};
template <>
struct TextConv<int>
{
    static const char* w() { return "%d"; }
    static const char* r() { return "%d"; }
};
template <>
struct TextConv<unsigned int>
{
    static const char* w() { return "%u"; }
    static const char* r() { return "%u"; }
};
template <>
struct TextConv<long>
{
    static const char* w() { return "%ld"; }
    static const char* r() { return "%ld"; }
};
template <>
struct TextConv<unsigned long>
{
    static const char* w() { return "%lu"; }
    static const char* r() { return "%lu"; }
};
// long long and long have the same width here.
template <>
struct TextConv<long long>
{
    static const char* w() { return "%ld"; }
    static const char* r() { return "%ld"; }
};
template <>
struct TextConv<unsigned long long>
{
    static const char* w() { return "%lu"; }
    static const char* r() { return "%lu"; }
};
// The variadic call turns a float into a double, so %f serves for printing, while scanning stores
// through a float pointer. %f prints six decimals: 0.12345678 is written as 0.123457 and does not
// read back exactly.
template <>
struct TextConv<float>
{
    static const char* w() { return "%f"; }
    static const char* r() { return "%f"; }
};
template <>
struct TextConv<double>
{
    // Scanning needs %lf here: with %f, fscanf would store a float into the double. This
    // difference is why writing and reading have separate conversions.
    static const char* w() { return "%f"; }
    static const char* r() { return "%lf"; }
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// The compiler cannot check a format built at run time, so a caller's own format has to match T.
template <class T>
void printElem(FILE* f, const char* fmt, T v)
{
    std::fprintf(f, fmt, v);
}
// Returns the count from fscanf: 2 for a value with separators after it, 1 for a value alone, 0
// when the text does not match, and EOF at the end of the input.
template <class T>
int scanElem(FILE* f, const char* fmt, T* v, char* sep)
{
    return std::fscanf(f, fmt, v, sep);
}
#pragma GCC diagnostic pop
} // namespace

template <class T>
SInt matrix<T>::PrefetchableBytes() const
{
    if (m_aoi_memstart == nullptr || m_aoi_dy == 0 || m_aoi_dx == 0 || !m_memdesc)
        return 0;
    const char* blockEnd = m_memdesc->m_block + m_memdesc->m_size;
    // The end is taken one full pitch after the start of the last row, so the gap behind that
    // row's pixels is not counted. For a block of 1000 bytes and a view of 8 rows at its start
    // with a pitch of 100, 200 bytes remain. A view that starts inside a line and reaches the
    // block's last line can give a negative result.
    const char* viewEnd = reinterpret_cast<const char*>(m_aoi_memstart) + DY() * m_aoi_memlinelen;
    return static_cast<SInt>(blockEnd - viewEnd);
}

template <class T>
SInt matrix<T>::PrefetchablePixels() const
{
    return PrefetchableBytes() / static_cast<SInt>(sizeof(T));
}

template <class T>
SInt matrix<T>::PrefetchableLines(SInt tail) const
{
    const SInt pitch = m_aoi_memlinelen;
    // Guards the division below.
    if (pitch <= 0)
        return 0;
    const SInt bytes = PrefetchableBytes();
    const SInt q = bytes / pitch;
    const SInt r = bytes - q * pitch;
    // The last partial line counts when no more than tail bytes are missing from it. With a pitch
    // of 100 and a tail of 20, 280 bytes give 3 lines, but 279 give 2.
    return r >= pitch - tail ? q + 1 : q;
}

template <class T>
SInt matrix<T>::PrefetchableLines() const
{
    // With the view's own offset as the tail, a last line counts even if it lacks the gap that
    // follows the view's columns.
    return PrefetchableLines(m_aoi_offs);
}

template <class T>
ErrorValue matrix<T>::fwriteASCII(FILE* file, const char* format) const
{
    ErrorValue result;
    if (file == nullptr)
    {
        result.setError("fwriteASCII: invalid file handle");
        return result;
    }
    // The space follows the last value of a row too, so a row ends in a space and a line feed.
    // freadASCII takes both as one run of separators.
    const std::string line = std::string(format ? format : TextConv<T>::w()) + " ";
    for (SInt r = 0; r < DY(); ++r)
    {
        const T* row = (*this)[r];
        for (SInt c = 0; c < DX(); ++c)
            printElem(file, line.c_str(), row[c]);
        std::fputc('\n', file);
    }
    return result;
}

template <class T>
ErrorValue matrix<T>::writeASCII(std::string path, const char* format) const
{
    ErrorValue result;
    // Mode w empties an existing file before the first element is written.
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
    {
        result.setError("Failed to open %s  for writing", path.c_str());
        return result;
    }
    Kivo::logDbg("writing matrix %s", path.c_str());
    result = fwriteASCII(f, format ? format : TextConv<T>::w());
    std::fclose(f);
    return result;
}

// Fills the matrix at its present size and writes straight into it, so after an error the elements
// read so far keep their new values.
template <class T>
ErrorValue matrix<T>::freadASCII(FILE* file, const char* format)
{
    ErrorValue result;
    try
    {
        if (file == nullptr)
            throw ErrorValue("invalid file handle.");
        // The separators are scanned into a second argument, so a caller's format must store
        // exactly one value. At most 500 characters are taken, which leaves room in sep for the
        // terminating zero.
        const std::string scan = std::string(format ? format : TextConv<T>::r()) + "%500[ \r\n]";
        char sep[512];
        for (SInt r = 0; r < DY(); ++r)
        {
            T* row = (*this)[r];
            for (SInt c = 0; c < DX(); ++c)
            {
                std::memset(sep, 0, sizeof(sep));
                const int n = scanElem(file, scan.c_str(), &row[c], sep);
                if (n == 2)
                {
                    // The line feed after a value shows whether the file's row length matches
                    // DX(). With three columns, "1 2" and a line feed is missing data at column 1,
                    // while "1 2 3 4" is additional data, since 3 is followed by a space alone.
                    // Blank lines between rows vanish in the same run of separators.
                    const bool hasLF = std::strchr(sep, '\n') != nullptr;
                    if (c == DX() - 1 && !hasLF)
                        throw ErrorValue("additional data in scanline %ld", r);
                    if (c != DX() - 1 && hasLF)
                        throw ErrorValue("missing data in scanline %ld", r);
                }
                else if (n == 1)
                {
                    // a value without separators after it: no line test
                }
                else if (n == 0)
                    throw ErrorValue("missing data in scanline %ld", r);
                else if (n == EOF)
                    throw ErrorValue("unexpected end of file in scanline %ld", r);
                else
                    throw ErrorValue("cannot read data of scanline %ld", r);
            }
        }
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("Ravell::matrix<T>::freadASCII: failed to read ASCII file: %s", ev.getMsg().c_str());
        // Keeps the detailed message and adds the context for the caller.
        result = ev;
        result.propagate("failed to read matrix from ASCII file");
    }
    return result;
}

template <class T>
ErrorValue matrix<T>::readASCII(std::string path, const char* format)
{
    ErrorValue result;
    FILE* f = nullptr;
    try
    {
        f = std::fopen(path.c_str(), "r");
        if (f == nullptr)
            throw ErrorValue("failed to open file for reading");
        Kivo::logDbg("reading matrix %s", path.c_str());
        result = freadASCII(f, format ? format : TextConv<T>::r());
        // Throwing sends a failed read through the same handler as a failed open, so both messages
        // name the path.
        if (result.isError())
            throw result;
    }
    catch (const ErrorValue& ev)
    {
        // The exception is a copy, so clearing result does not lose the message in ev.
        result = ErrorValue();
        result.setError("matrix<T>::readASCII : failed to read %s: %s", path.c_str(), ev.getMsg().c_str());
    }
    // Placed after the handler so that success and failure both close the file; f is still null
    // when the open failed, and fclose must not be given null.
    if (f != nullptr)
        std::fclose(f);
    return result;
}

// An element type added to the list also needs a TextConv specialization, because the general
// template is declared but not defined.
#define OSTRA_INSTANTIATE_LIB_TEXT(T)                                                                                  \
    template SInt matrix<T>::PrefetchableBytes() const;                                                                \
    template SInt matrix<T>::PrefetchablePixels() const;                                                               \
    template SInt matrix<T>::PrefetchableLines(SInt) const;                                                            \
    template SInt matrix<T>::PrefetchableLines() const;                                                                \
    template ErrorValue matrix<T>::fwriteASCII(FILE*, const char*) const;                                              \
    template ErrorValue matrix<T>::writeASCII(std::string, const char*) const;                                         \
    template ErrorValue matrix<T>::freadASCII(FILE*, const char*);                                                     \
    template ErrorValue matrix<T>::readASCII(std::string, const char*);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_LIB_TEXT)
} // namespace Ravell
