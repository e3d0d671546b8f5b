/*
 * Keeps a time of day as hours, minutes, seconds and frames, and converts it from and to frame
 * counts and text. The setters end in storeFields, which folds the values into range by the
 * current frame rate and marks the result valid, so code that wants an invalid result must clear
 * the flag afterwards. Arithmetic goes through linearFrames, adds in 64 bits and splits the sum
 * again with setFromFrameCount64, which gives the wrap at 24 hours. Passing FR_NONE to a setter
 * keeps the rate already set.
 */
#include "foundation/FrameMetrics/TimeCode.h"

#include "foundation/FrameMetrics/DecimalText.h"
#include "foundation/StringUtil.h"

#include <cmath>
#include <ostream>
#include <vector>

using FrameMetrics::readDecimal;

namespace
{

int fpsOf(TimeCode::frameRateType type)
{
    switch (type)
    {
        case TimeCode::FR_24:
            return 24;
        case TimeCode::FR_25:
            return 25;
        case TimeCode::FR_30:
            return 30;
        default:
            // Stands for "no frame rate"; it is used as a divisor, so it must not be 0.
            return -1;
    }
}

long long absOf(long long v)
{
    return v < 0 ? -v : v;
}

} // namespace

TimeCode::TimeCode(frameRateType type)
    : m_hours(0), m_minutes(0), m_seconds(0), m_frames(0), m_type(type), m_valid(true)
{
    // Unlike the other constructors, this one leaves a time code without a frame rate valid.
    normalize();
}

TimeCode::TimeCode(int hours, int minutes, int seconds, int frames, frameRateType type)
    : m_hours(0), m_minutes(0), m_seconds(0), m_frames(0), m_type(FR_NONE), m_valid(true)
{
    setTimeCode(hours, minutes, seconds, frames, type);
    // Must follow setTimeCode, whose normalisation sets the flag to true.
    if (type == FR_NONE)
        m_valid = false;
}

TimeCode::TimeCode(int frameCount, frameRateType type)
    : m_hours(0), m_minutes(0), m_seconds(0), m_frames(0), m_type(FR_NONE), m_valid(true)
{
    setFromFrameCount(frameCount, type);
    if (type == FR_NONE)
        m_valid = false;
}

TimeCode::TimeCode(const std::string& text, frameRateType type)
    : m_hours(0), m_minutes(0), m_seconds(0), m_frames(0), m_type(FR_NONE), m_valid(true)
{
    setFromString(text, type);
    if (type == FR_NONE)
        m_valid = false;
}

bool TimeCode::clear()
{
    // The frame rate survives a clear.
    m_hours = m_minutes = m_seconds = m_frames = 0;
    m_valid = true;
    return true;
}

bool TimeCode::setFrameRate(frameRateType type)
{
    if (type != FR_NONE)
        m_type = type;
    // Hours, minutes and seconds are kept, not the frame count: 00:00:00.29 at 30 becomes
    // 00:00:01.05 at 24.
    return normalize();
}

bool TimeCode::setTimeCode(int hours, int minutes, int seconds, int frames, frameRateType type)
{
    // The rate comes first because the final normalisation folds the new frames by it.
    setFrameRate(type);
    m_hours = hours;
    m_minutes = minutes;
    m_seconds = seconds;
    m_frames = frames;
    return normalize();
}

bool TimeCode::setFromFrameCount(int frameCount, frameRateType type)
{
    clear();
    if (type != FR_NONE)
        m_type = type;
    normalize();
    setFromFrameCount64(frameCount);
    return true;
}

// Counts are split in 64 bits so that sums near the int limits (and the division by -1 of a
// time code without frame rate) cannot overflow.
void TimeCode::setFromFrameCount64(long long n)
{
    const long long fps = getFPSValue();
    const long long frames = fps == -1 ? 0 : n % fps;
    const long long s = n / fps;
    // The remainders keep the sign of the count and storeFields borrows for them: -1 at 24 frames
    // per second arrives as 0, 0, 0, -1 and becomes 23:59:59.23.
    storeFields((s / 3600) % 24, (s / 60) % 60, s % 60, frames);
}

bool TimeCode::setFromString(const std::string& textIn, frameRateType type)
{
    if (type != FR_NONE)
        m_type = type;
    normalize();
    clear();

    std::string text = textIn;
    // Digits are paired from the right, so "123" becomes "1:23", one second and 23 frames.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
    {
        // "01020304" reads as "01:02:03:04"
        for (long long pos = static_cast<long long>(text.size()) - 2; pos > 0; pos -= 2)
            text.insert(static_cast<std::string::size_type>(pos), 1, ':');
    }

    bool hasFrameText = false;
    std::string frameText;
    if (text.find('.') != std::string::npos)
    {
        frameText = as_strsplit(".", text)[1];
        hasFrameText = true;
    }
    else if (text.find(',') != std::string::npos)
    {
        frameText = as_strsplit(",", text)[1];
        hasFrameText = true;
    }
    // Tested separately from the other two separators, so the text after a semicolon wins when
    // both kinds occur.
    if (text.find(';') != std::string::npos)
    {
        frameText = as_strsplit(";", text)[1];
        hasFrameText = true;
    }

    // reading a field stops at the frame separator, so "03.04" gives 3 and the frame field 4
    std::vector<std::string> fields = as_strsplit(":", text);
    // The separated frames become a field of their own: "01:02:03.04" splits into three fields and
    // gets "04" as the fourth.
    if (hasFrameText)
        fields.push_back(frameText);

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    const std::vector<std::string>::size_type n = fields.size();
    // Shorter texts lose their larger units first, because the last field is the frames: two
    // fields are seconds and frames, one is frames alone.
    if (n >= 4)
    {
        hours = readDecimal(fields[0]);
        minutes = readDecimal(fields[1]);
        seconds = readDecimal(fields[2]);
        frames = readDecimal(fields[3]);
    }
    else if (n == 3)
    {
        minutes = readDecimal(fields[0]);
        seconds = readDecimal(fields[1]);
        frames = readDecimal(fields[2]);
    }
    else if (n == 2)
    {
        seconds = readDecimal(fields[0]);
        frames = readDecimal(fields[1]);
    }
    else
    {
        frames = readDecimal(fields[0]);
    }
    // the rate is already set: this normalises, stores and normalises again
    setTimeCode(hours, minutes, seconds, frames, FR_NONE);
    // More than four fields, as in "01:02:03:04.05", still store the first four but count as
    // invalid. This has to come after setTimeCode, which sets the flag to true.
    if (n > 4)
        m_valid = false;
    return m_valid;
}

bool TimeCode::setValid(bool valid)
{
    m_valid = valid;
    return true;
}

bool TimeCode::normalize()
{
    storeFields(m_hours, m_minutes, m_seconds, m_frames);
    return true;
}

// Folds from the smallest unit to the largest, since each step may carry into or borrow from the
// next. At 24 frames per second, -30 frames first give -1 second and -6 frames, then -2 seconds
// and 18 frames. The parameters are 64 bits wide so that carries cannot overflow.
void TimeCode::storeFields(long long hours, long long minutes, long long seconds, long long frames)
{
    const long long fps = getFPSValue();
    // without a frame rate F is -1, so the frames always move into the seconds
    if (absOf(frames) >= fps)
    {
        seconds += frames / fps;
        frames %= fps;
    }
    if (frames < 0)
    {
        frames += fps;
        seconds -= 1;
    }
    if (absOf(seconds) >= 60)
    {
        minutes += seconds / 60;
        seconds %= 60;
    }
    if (seconds < 0)
    {
        seconds += 60;
        minutes -= 1;
    }
    if (absOf(minutes) >= 60)
    {
        hours += minutes / 60;
        minutes %= 60;
    }
    if (minutes < 0)
    {
        minutes += 60;
        hours -= 1;
    }
    // Whole days are dropped: 25 hours become 1, and -1 becomes 23 below.
    if (absOf(hours) > 23)
        hours %= 24;
    if (hours < 0)
        hours += 24;
    m_hours = static_cast<int>(hours);
    m_minutes = static_cast<int>(minutes);
    m_seconds = static_cast<int>(seconds);
    m_frames = static_cast<int>(frames);
    // Each normalisation makes the time code valid again, including one made by setFrameRate.
    m_valid = true;
}

int TimeCode::getFPSValue() const
{
    return fpsOf(m_type);
}

float TimeCode::getFrameRateAsFloat() const
{
    // An unsupported type yields 24.0 with its error dropped, whereas getFPSValue returns -1 for
    // it.
    float rate = 24.0f;
    frType2frRate(rate, m_type);
    return rate;
}

// Counts frames since midnight, the reverse of setFromFrameCount64: 01:00:00.05 at 25 is 5 + 25 *
// 3600 = 90005. A normalised value stays below 2592000 even at 30, so it fits an int.
int TimeCode::linearFrames() const
{
    const long long seconds =
        static_cast<long long>(m_hours) * 3600 + static_cast<long long>(m_minutes) * 60 + m_seconds;
    return static_cast<int>(m_frames + getFPSValue() * seconds);
}

std::string TimeCode::asText() const
{
    if (!m_valid)
        return "--:--:--.--";
    return asprintf("%02d:%02d:%02d.%02d", m_hours, m_minutes, m_seconds, m_frames);
}

ErrorValue TimeCode::frRate2frType(float rate, frameRateType& type)
{
    ErrorValue ev;
    // rounds halves away from zero; NaN matches nothing
    const float rounded = std::round(rate);
    // Fractional video rates land on their nominal rate: 23.976 gives FR_24 and 29.97 gives FR_30.
    if (rounded == 24.0f)
        type = FR_24;
    else if (rounded == 25.0f)
        type = FR_25;
    else if (rounded == 30.0f)
        type = FR_30;
    else
    {
        type = FR_NONE;
        ev.setError("The frame rate value %g is not supported.", static_cast<double>(rate));
    }
    return ev;
}

ErrorValue TimeCode::frType2frRate(float& rate, frameRateType type)
{
    ErrorValue ev;
    switch (type)
    {
        case FR_24:
            rate = 24.0f;
            break;
        case FR_25:
            rate = 25.0f;
            break;
        case FR_30:
            rate = 30.0f;
            break;
        default:
            rate = 24.0f;
            ev.setError(std::string("The frame rate type is not supported."));
            break;
    }
    return ev;
}

// ---------------------------------------------------------------------------------------------
// operators

bool operator==(const TimeCode& a, const TimeCode& b)
{
    // Rate and validity count too, so equal fields at different rates are unequal.
    return a.getHours() == b.getHours() && a.getMinutes() == b.getMinutes() && a.getSeconds() == b.getSeconds() &&
           a.getFrames() == b.getFrames() && a.getFrameRate() == b.getFrameRate() && a.isValid() == b.isValid();
}

bool operator!=(const TimeCode& a, const TimeCode& b)
{
    return !(a == b);
}

// The ordering operators compare bare frame counts without converting rates. 00:00:01.00 at 24 and
// 00:00:00.24 at 25 both count 24, so <= and >= hold although == does not.
bool operator<(const TimeCode& a, const TimeCode& b)
{
    return a.linearFrames() < b.linearFrames();
}

bool operator<=(const TimeCode& a, const TimeCode& b)
{
    return a.linearFrames() <= b.linearFrames();
}

bool operator>(const TimeCode& a, const TimeCode& b)
{
    return a.linearFrames() > b.linearFrames();
}

bool operator>=(const TimeCode& a, const TimeCode& b)
{
    return a.linearFrames() >= b.linearFrames();
}

TimeCode operator+(const TimeCode& tc, int frames)
{
    TimeCode result(0, tc.m_type);
    // The sum is formed in 64 bits because the offset may be near the int limits.
    result.setFromFrameCount64(static_cast<long long>(tc.linearFrames()) + frames);
    if (tc.m_type == TimeCode::FR_NONE)
        result.m_valid = false;
    return result;
}

TimeCode operator-(const TimeCode& tc, int frames)
{
    TimeCode result(0, tc.m_type);
    result.setFromFrameCount64(static_cast<long long>(tc.linearFrames()) - frames);
    if (tc.m_type == TimeCode::FR_NONE)
        result.m_valid = false;
    return result;
}

TimeCode operator+(const TimeCode& a, const TimeCode& b)
{
    TimeCode result(0, a.m_type);
    result.setFromFrameCount64(static_cast<long long>(a.linearFrames()) + b.linearFrames());
    // The sum is still computed in a's rate, but counts taken at different rates do not add up to
    // a meaningful time, so it is marked invalid.
    if (a.m_type == TimeCode::FR_NONE || !a.isValid() || !b.isValid() || a.getFPSValue() != b.getFPSValue())
        result.m_valid = false;
    return result;
}

TimeCode operator-(const TimeCode& tc)
{
    // The constructor folds the negated fields into the day: one second becomes 23:59:59.00.
    return TimeCode(-tc.getHours(), -tc.getMinutes(), -tc.getSeconds(), -tc.getFrames(), tc.getFrameRate());
}

TimeCode operator-(const TimeCode& a, const TimeCode& b)
{
    // Adding the complement works because sums wrap at 24 hours: two seconds minus one is 2 +
    // 86399 = 86401 seconds, which folds to 1.
    return a + (-b);
}

std::ostream& operator<<(std::ostream& os, const TimeCode& tc)
{
    return os << tc.asText();
}
