#ifndef FOUNDATION_FRAMEMETRICS_KEYCODE_H
#define FOUNDATION_FRAMEMETRICS_KEYCODE_H

#include "foundation/ErrorValue.h"

#include <iosfwd>
#include <list>
#include <map>
#include <string>
#include <utility>

// A position on a roll of motion-picture film, named by the manufacturer's edge code: manufacturer
// and film type (machine-readable), two film-id letters (human-readable), a six-digit prefix, a
// four-digit footage counter and an offset in perforations after the key number.
class keycode
{
public:
    static constexpr int ID_UNKNOWN = 255;

    // One row of the built-in film-stock table.
    struct FilmInfo
    {
        int manufacturer;
        int filmType;
        std::string filmId;
        std::string description;
    };

    keycode();
    keycode(const std::string& filmId, int prefix, int counter, int offset, int interval = 64);
    keycode(int manufacturerId, int filmType, int prefix, int counter, int offset, int interval = 64);
    keycode(const keycode& other);
    keycode& operator=(const keycode& other);
    virtual ~keycode();

    void init();
    void clear();

    int getManufacturerId() const { return m_manufacturerId; }
    int getNormalizedManufacturerId() const;
    int getFilmType() const { return m_filmType; }
    std::string getFilmId() const;
    int getPrefix() const { return m_prefix; }
    int getCounter() const { return m_counter; }
    int getOffset() const { return m_perfOffset; }
    int getInterval() const { return m_interval; }
    int getPerfValue() const;

    void setPrefix(int prefix);
    void setOffset(int perfOffset);
    void setPerfValue(int perfValue);
    void setFrameOffsetMode(bool mode);

    void setKeycode(const keycode& other);
    void setKeycode(int manufacturerId, int filmType, int prefix, int counter, int offset, int interval = 64);
    void setKeycode(const std::string& filmId, int prefix, int counter, int offset, int interval = 64);
    // Throws std::out_of_range for a prefix text shorter than 3 characters.
    void setKeycode(int manufacturerId, int filmType, const std::string& prefixText, int counter, int offset,
                    int interval = 64);
    // Throws std::out_of_range for a text shorter than 13 characters, before changing anything.
    void setKeycode(int manufacturerId, int filmType, const std::string& text, int interval = 64);
    // General parser for the written forms; never fails, unreadable parts stay 0.
    void setKeycode(const std::string& text, int interval = 64);

    std::string getPrefixString() const;
    void getPrefixString(std::string& text) const;
    std::string asPerfOffsetText() const;
    std::string asFrameOffsetText(int perfsPerFrame) const;
    std::string asFrameAsPerfsOffsetText(int perfsPerFrame) const;
    std::string asText() const;
    ErrorValue getKeycodeString(std::string& text) const;
    ErrorValue getKeycodeString(std::string& text, std::string& description) const;
    std::string getDescription() const;

    ErrorValue getFeetFrameInfo(int perfsPerFrame, int& counter, int& frame, int& perfInFrame) const;
    int getFrameCount(int perfsPerFrame) const;

    bool isValid() const;
    bool isComparable(const keycode& other) const;
    int calculateChecksum() const;

    static void setFilmIdList();
    void findFilmId();
    static std::list<FilmInfo> getFilmInfoList();

    friend keycode operator+(const keycode& k, int perfs);
    friend keycode operator-(const keycode& k, int perfs);
    friend bool operator==(const keycode& a, const keycode& b);
    friend bool operator<(const keycode& a, const keycode& b);

private:
    typedef std::pair<int, int> FilmKey;                   // (normalised manufacturer, film type)
    typedef std::pair<std::string, std::string> FilmEntry; // (film id, description)
    typedef std::map<FilmKey, FilmEntry> FilmIdList;

    // The process-wide film-stock table, built on first use exactly once.
    static const FilmIdList& mgFilmIdList();

    void setFilmIdText(const std::string& filmId);
    void normalize();
    void normalize(long long perfOffset);
    keycode movedBy(long long perfs) const;
    std::string frameText(int perfsPerFrame, bool frameAsPerfs) const;

    int m_manufacturerId;
    int m_filmType;
    char m_filmId[3];
    int m_prefix;
    int m_counter;
    int m_perfOffset;
    int m_interval;
    int m_perfsPerFrame;
    bool m_frameOffsetMode;
};

keycode operator+(const keycode& k, int perfs);
keycode operator-(const keycode& k, int perfs);
bool operator==(const keycode& a, const keycode& b);
bool operator!=(const keycode& a, const keycode& b);
bool operator<(const keycode& a, const keycode& b);
bool operator<=(const keycode& a, const keycode& b);
bool operator>(const keycode& a, const keycode& b);
bool operator>=(const keycode& a, const keycode& b);
std::ostream& operator<<(std::ostream& os, const keycode& k);

#endif
