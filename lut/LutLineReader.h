#pragma once

#include <cstddef>
#include <istream>

// Reads the lines of a table into one fixed buffer of 2048 bytes.
class LutLineReader
{
public:
    enum Result
    {
        Line,     // a line ended by a line feed
        LastLine, // the last line, without a line feed
        End,      // no more data
        TooLong,  // 2048 characters or more before the line feed
        IoError
    };

    static constexpr std::size_t kBufferSize = 2048;

    explicit LutLineReader(std::istream& in) : m_in(in) {}

    Result next()
    {
        m_buf[0] = '\0';
        m_len = 0;
        if (m_in.eof())
            return End;
        if (m_in.fail())
            return IoError;
        m_in.getline(m_buf, kBufferSize);
        const std::streamsize n = m_in.gcount();
        if (m_in.bad())
            return IoError;
        if (m_in.eof())
        {
            if (n == 0)
                return End;
            m_len = std::size_t(n);
            return LastLine;
        }
        if (m_in.fail())
            return TooLong;
        m_len = std::size_t(n) - 1;
        return Line;
    }

    const char* text() const { return m_buf; }
    std::size_t length() const { return m_len; }

private:
    std::istream& m_in;
    char m_buf[kBufferSize];
    std::size_t m_len = 0;
};
