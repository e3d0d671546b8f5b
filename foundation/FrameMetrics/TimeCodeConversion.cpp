/*
 * Converts packed time codes to and from separate fields, frame counts and text, and prints packed
 * words digit by digit. timeCodeToFields and fieldsToTimeCode do the unpacking and packing; the
 * frame-count and time-text conversions build on them. No conversion folds fields into the next
 * unit, so a packed value with odd digits passes through as it is. The result 0 serves both as
 * midnight and as the answer to rejected input, so callers who must tell them apart check the
 * input first.
 */
#include "foundation/FrameMetrics/TimeCodeConversion.h"

#include "foundation/FrameMetrics/DecimalText.h"
#include "foundation/StringUtil.h"

#include <cstring>

namespace
{

// Index 0 is the lowest four bits and 7 the highest; the unsigned shift keeps a set top bit from
// spreading.
unsigned group(int packed, int index)
{
    return (static_cast<unsigned>(packed) >> (4 * index)) & 0xFu;
}

int pairAt(int packed, int highIndex)
{
    // A pair can exceed 99, because two groups of 15 read as 165.
    return static_cast<int>(group(packed, highIndex) * 10 + group(packed, highIndex - 1));
}

// Two decimal digits in one byte; values of 100 and more spill into the next byte by design.
unsigned toBcd(int x)
{
    // 64 bits: a huge field must not overflow on its way to the bits that fall off
    return static_cast<unsigned>(static_cast<long long>(x / 10) * 16 + x % 10);
}

} // namespace

void TimeCodeConversion::timeCodeToFields(int packed, int* hours, int* minutes, int* seconds, int* frames)
{
    // If one pointer is null, none of the fields is written.
    if (!hours || !minutes || !seconds || !frames)
        return;
    *hours = pairAt(packed, 7);
    *minutes = pairAt(packed, 5);
    *seconds = pairAt(packed, 3);
    *frames = pairAt(packed, 1);
}

void TimeCodeConversion::fieldsToTimeCode(int hours, int minutes, int seconds, int frames, int* packed)
{
    if (!packed)
        return;
    // unsigned arithmetic: bits pushed above bit 31 fall off without overflow
    const unsigned v = ((toBcd(hours) * 256u | toBcd(minutes)) * 256u | toBcd(seconds)) * 256u | toBcd(frames);
    *packed = static_cast<int>(v);
}

int TimeCodeConversion::timeCodeToFrameCount(int packed, int framesPerSecond)
{
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
    timeCodeToFields(packed, &hours, &minutes, &seconds, &frames);
    // The sum is built in 64 bits and narrowed at the end. 0x01000010 at 24 gives 10 + 24 * 3600 =
    // 86410.
    const long long count =
        frames + static_cast<long long>(framesPerSecond) * (seconds + 60LL * minutes + 3600LL * hours);
    return static_cast<int>(count);
}

int TimeCodeConversion::frameCountToTimeCode(int frameCount, int framesPerSecond)
{
    if (frameCount < 0 || framesPerSecond <= 0)
        return 0;
    const int s = frameCount / framesPerSecond;
    int packed = 0;
    // Hours are not wrapped at 24. A count of 86410 at 24 gives 3600 seconds and 10 frames, packed
    // as 0x01000010.
    fieldsToTimeCode(s / 3600, (s / 60) % 60, s % 60, frameCount % framesPerSecond, &packed);
    return packed;
}

std::string TimeCodeConversion::timeCodeToString(int packed)
{
    int hours = 0, minutes = 0, seconds = 0, frames = 0;
    timeCodeToFields(packed, &hours, &minutes, &seconds, &frames);
    return asprintf("%02i:%02i:%02i:%02i", hours, minutes, seconds, frames);
}

int TimeCodeConversion::stringToTimeCode(const std::string& text)
{
    // Measured up to the first zero character, so the fixed positions below lie within the text.
    if (std::strlen(text.c_str()) < 11)
        return 0;
    const auto pairAtText = [&text](std::string::size_type pos)
    { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); };
    // Digits are taken at positions 0, 3, 6 and 9; what stands between them, and after the
    // eleventh character, is ignored.
    int packed = 0;
    fieldsToTimeCode(pairAtText(0), pairAtText(3), pairAtText(6), pairAtText(9), &packed);
    return packed;
}

void TimeCodeConversion::printFrameCountAsTimeCode(std::string& out, int frameCount, int framesPerSecond)
{
    // Only the rate is caught here; a negative count comes back as 0 and prints as 00:00:00:00.
    if (framesPerSecond <= 0)
    {
        out = "??:??:??:??";
        return;
    }
    out = timeCodeToString(frameCountToTimeCode(frameCount, framesPerSecond));
}

bool TimeCodeConversion::isValidTC(const std::string& text, int framesPerSecond)
{
    // The exact length must be checked before the characters are indexed.
    if (framesPerSecond <= 0 || text.size() != 11)
        return false;
    if (text[2] != ':' || text[5] != ':' || (text[8] != ':' && text[8] != ';' && text[8] != '.'))
        return false;
    static const int digitPositions[] = {0, 1, 3, 4, 6, 7};
    for (int pos : digitPositions)
        if (!FrameMetrics::isDecimalDigit(text[pos]))
            return false;
    const auto pairAtText = [&text](std::string::size_type pos)
    { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); };
    if (pairAtText(0) > 23 || pairAtText(3) > 59 || pairAtText(6) > 59)
        return false;
    return FrameMetrics::readDecimal(text.substr(9, 2)) < framesPerSecond;
}

int TimeCodeConversion::printImageNum(char* buffer, int bufferLength, int value, int digits)
{
    // guards the caller's preconditions instead of writing before the buffer
    if (!buffer || bufferLength < 1)
        return 0;
    // A short buffer costs the leading digits: 1234 with 6 digits gives "001234", but with a
    // buffer of 4 it gives "234".
    int n = bufferLength - 1 < digits ? bufferLength - 1 : digits;
    if (n < 0)
        n = 0;
    buffer[n] = '\0';
    // Filled from the right, which adds leading zeros by itself.
    for (int i = n - 1; i >= 0; --i)
    {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return n;
}

// Writes a dash before each byte, so 0x12345678 becomes "-21-43-65-87".
int TimeCodeConversion::printImageNumHex(char* buffer, int bufferLength, int packed)
{
    if (!buffer || bufferLength < 14)
        return 0;
    static const char hex[] = "0123456789ABCDEF";
    char* p = buffer;
    for (int byteIndex = 3; byteIndex >= 0; --byteIndex)
    {
        *p++ = '-';
        // within each byte the low digit is written first
        *p++ = hex[group(packed, 2 * byteIndex)];
        *p++ = hex[group(packed, 2 * byteIndex + 1)];
    }
    *p = '\0';
    return 12;
}

int TimeCodeConversion::printImageNumBin(char* buffer, int bufferLength, int packed)
{
    if (!buffer || bufferLength < 34)
        return 0;
    const unsigned v = static_cast<unsigned>(packed);
    // The most significant bit comes first.
    for (int bit = 31; bit >= 0; --bit)
        buffer[31 - bit] = ((v >> bit) & 1u) ? '1' : '0';
    buffer[32] = '\0';
    return 32;
}

int TimeCodeConversion::printImageNumTimeCode(char* buffer, int bufferLength, int packed)
{
    if (!buffer || bufferLength < 14)
        return 0;
    char* p = buffer;
    for (int pair = 3; pair >= 0; --pair)
    {
        // Dashes stand only between pairs and the high digit leads, so 0x12345678 gives
        // "12-34-56-78".
        if (pair != 3)
            *p++ = '-';
        *p++ = static_cast<char>('0' + group(packed, 2 * pair + 1));
        *p++ = static_cast<char>('0' + group(packed, 2 * pair));
    }
    *p = '\0';
    return 11;
}
