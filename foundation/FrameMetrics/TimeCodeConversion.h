#ifndef FOUNDATION_FRAMEMETRICS_TIMECODECONVERSION_H
#define FOUNDATION_FRAMEMETRICS_TIMECODECONVERSION_H

#include <string>

// Packed time codes as camera and film-scan headers store them: eight BCD digits in one 32-bit
// word, two each for hours, minutes, seconds and frames from the most significant end. Groups
// above 9 are taken at their full value. Stateless; safe from any thread.
class TimeCodeConversion
{
public:
    static void timeCodeToFields(int packed, int* hours, int* minutes, int* seconds, int* frames);
    static void fieldsToTimeCode(int hours, int minutes, int seconds, int frames, int* packed);
    static int timeCodeToFrameCount(int packed, int framesPerSecond);
    static int frameCountToTimeCode(int frameCount, int framesPerSecond);
    static std::string timeCodeToString(int packed);
    static int stringToTimeCode(const std::string& text);
    static void printFrameCountAsTimeCode(std::string& out, int frameCount, int framesPerSecond);
    static bool isValidTC(const std::string& text, int framesPerSecond);

    // The four image-number print forms write a zero-terminated text into the buffer and return
    // its length; a buffer that is too small (or null) gets nothing and the result is 0.
    static int printImageNum(char* buffer, int bufferLength, int value, int digits);
    static int printImageNumHex(char* buffer, int bufferLength, int packed);
    static int printImageNumBin(char* buffer, int bufferLength, int packed);
    static int printImageNumTimeCode(char* buffer, int bufferLength, int packed);
};

#endif
