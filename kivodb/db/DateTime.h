#pragma once

#include <cstdint>
#include <string>

namespace dbintern
{
class DataBase;
}

namespace db
{

// Calendar date of a database cell; no range is enforced.
class Date
{
public:
    Date();
    Date(unsigned year, unsigned month, unsigned day);
    explicit Date(std::string text);

    unsigned year() const { return mYear; }
    unsigned month() const { return mMonth; }
    unsigned day() const { return mDay; }

    bool operator==(const Date& other) const;
    bool operator!=(const Date& other) const { return !(*this == other); }

    std::string isoString() const;
    static Date now();
    std::string sql(const dbintern::DataBase& db) const;

protected:
    uint32_t mYear;
    uint32_t mMonth;
    uint32_t mDay;
};

// Time of day of a database cell; no range is enforced.
class Time
{
public:
    Time();
    Time(unsigned hour, unsigned minutes, unsigned seconds);
    explicit Time(std::string text);

    unsigned hour() const { return mHour; }
    unsigned minutes() const { return mMinutes; }
    unsigned seconds() const { return mSeconds; }

    bool operator==(const Time& other) const;
    bool operator!=(const Time& other) const { return !(*this == other); }

    std::string isoString() const;
    static Time now();
    std::string sql(const dbintern::DataBase& db) const;

protected:
    uint32_t mHour;
    uint32_t mMinutes;
    uint32_t mSeconds;
};

class DateTime : public Date, public Time
{
public:
    DateTime();
    DateTime(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes, unsigned seconds);
    explicit DateTime(std::string text);

    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }

    std::string isoString() const;
    static DateTime now();
    std::string sql(const dbintern::DataBase& db) const;
};

} // namespace db
