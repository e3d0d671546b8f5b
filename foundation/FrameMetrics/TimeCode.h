#ifndef FOUNDATION_FRAMEMETRICS_TIMECODE_H
#define FOUNDATION_FRAMEMETRICS_TIMECODE_H

#include "foundation/ErrorValue.h"

#include <iosfwd>
#include <string>

// Time of day of a film or video frame at 24, 25 or 30 frames per second. Values out of range
// are folded into the next larger unit and wrap at 24 hours in both directions.
class TimeCode
{
public:
    // fixed underlying type: a type read from a file header may be any number, and every number
    // outside the named ones behaves as a type without a frame rate
    enum frameRateType : int
    {
        FR_NONE = 0,
        FR_24 = 1,
        FR_25 = 2,
        FR_30 = 3
    };

    explicit TimeCode(frameRateType type = FR_NONE);
    TimeCode(int hours, int minutes, int seconds, int frames, frameRateType type);
    TimeCode(int frameCount, frameRateType type);
    TimeCode(const std::string& text, frameRateType type);

    bool clear();
    bool setFrameRate(frameRateType type);
    bool setTimeCode(int hours, int minutes, int seconds, int frames, frameRateType type);
    bool setFromFrameCount(int frameCount, frameRateType type);
    bool setFromString(const std::string& text, frameRateType type);
    bool setValid(bool valid);
    bool normalize();

    int getHours() const { return m_hours; }
    int getMinutes() const { return m_minutes; }
    int getSeconds() const { return m_seconds; }
    int getFrames() const { return m_frames; }
    frameRateType getFrameRate() const { return m_type; }
    bool isValid() const { return m_valid; }
    int getFPSValue() const;
    float getFrameRateAsFloat() const;
    int linearFrames() const;
    std::string asText() const;

    static ErrorValue frRate2frType(float rate, frameRateType& type);
    static ErrorValue frType2frRate(float& rate, frameRateType type);

private:
    void setFromFrameCount64(long long frameCount);
    void storeFields(long long hours, long long minutes, long long seconds, long long frames);

    int m_hours;
    int m_minutes;
    int m_seconds;
    int m_frames;
    frameRateType m_type;
    bool m_valid;

    friend TimeCode operator+(const TimeCode& tc, int frames);
    friend TimeCode operator-(const TimeCode& tc, int frames);
    friend TimeCode operator+(const TimeCode& a, const TimeCode& b);
};

bool operator==(const TimeCode& a, const TimeCode& b);
bool operator!=(const TimeCode& a, const TimeCode& b);
bool operator<(const TimeCode& a, const TimeCode& b);
bool operator<=(const TimeCode& a, const TimeCode& b);
bool operator>(const TimeCode& a, const TimeCode& b);
bool operator>=(const TimeCode& a, const TimeCode& b);
TimeCode operator+(const TimeCode& tc, int frames);
TimeCode operator-(const TimeCode& tc, int frames);
TimeCode operator+(const TimeCode& a, const TimeCode& b);
TimeCode operator-(const TimeCode& tc);
TimeCode operator-(const TimeCode& a, const TimeCode& b);
std::ostream& operator<<(std::ostream& os, const TimeCode& tc);

#endif
