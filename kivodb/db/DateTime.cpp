#include "kivodb/db/DateTime.h"

#include "kivodb/dbintern/DataBase.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace db
{
namespace
{

// Reads count fields with atoi rules; seps[i] is the separator before field i
// (seps[0] unused). A missing separator counts as standing before the text start.
void parseFields(const std::string& text, const char* seps, int count, uint32_t* out)
{
    long prev = -1;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            std::string::size_type found = text.find(seps[i], static_cast<std::string::size_type>(prev + 1));
            prev = found == std::string::npos ? -1 : static_cast<long>(found);
        }
        out[i] = static_cast<uint32_t>(std::atoi(text.c_str() + (prev + 1)));
    }
}

std::tm utcNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm;
}

} // namespace

Date::Date() : mYear(0), mMonth(0), mDay(0) {}

Date::Date(unsigned year, unsigned month, unsigned day) : mYear(year), mMonth(month), mDay(day) {}

Date::Date(std::string text)
{
    uint32_t f[3];
    parseFields(text, "?--", 3, f);
    mYear = f[0];
    mMonth = f[1];
    mDay = f[2];
}

bool Date::operator==(const Date& o) const
{
    return mYear == o.mYear && mMonth == o.mMonth && mDay == o.mDay;
}

std::string Date::isoString() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", mYear, mMonth, mDay);
    return buf;
}

Date Date::now()
{
    std::tm tm = utcNow();
    return Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string Date::sql(const dbintern::DataBase& db) const
{
    return db.date2Sql(mYear, mMonth, mDay);
}

Time::Time() : mHour(0), mMinutes(0), mSeconds(0) {}

Time::Time(unsigned hour, unsigned minutes, unsigned seconds) : mHour(hour), mMinutes(minutes), mSeconds(seconds) {}

Time::Time(std::string text)
{
    uint32_t f[3];
    parseFields(text, "?::", 3, f);
    mHour = f[0];
    mMinutes = f[1];
    mSeconds = f[2];
}

bool Time::operator==(const Time& o) const
{
    return mHour == o.mHour && mMinutes == o.mMinutes && mSeconds == o.mSeconds;
}

std::string Time::isoString() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", mHour, mMinutes, mSeconds);
    return buf;
}

Time Time::now()
{
    std::tm tm = utcNow();
    return Time(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string Time::sql(const dbintern::DataBase& db) const
{
    return db.time2Sql(mHour, mMinutes, mSeconds);
}

DateTime::DateTime() = default;

DateTime::DateTime(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes, unsigned seconds)
    : Date(year, month, day), Time(hour, minutes, seconds)
{
}

DateTime::DateTime(std::string text)
{
    uint32_t f[6];
    parseFields(text, "?-- ::", 6, f);
    mYear = f[0];
    mMonth = f[1];
    mDay = f[2];
    mHour = f[3];
    mMinutes = f[4];
    mSeconds = f[5];
}

bool DateTime::operator==(const DateTime& o) const
{
    return Date::operator==(o) && Time::operator==(o);
}

std::string DateTime::isoString() const
{
    return Date::isoString() + " " + Time::isoString();
}

DateTime DateTime::now()
{
    Date d = Date::now();
    Time t = Time::now();
    return DateTime(d.year(), d.month(), d.day(), t.hour(), t.minutes(), t.seconds());
}

std::string DateTime::sql(const dbintern::DataBase& db) const
{
    return db.dateTime2Sql(mYear, mMonth, mDay, mHour, mMinutes, mSeconds);
}

} // namespace db
