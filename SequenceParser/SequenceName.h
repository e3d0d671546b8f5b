#ifndef SEQUENCEPARSER_SEQUENCENAME_H
#define SEQUENCEPARSER_SEQUENCENAME_H

#include <string>

#include "foundation/ErrorValue.h"

// Names a numbered image sequence in printf style: directory, prefix, zero-padded number field
// and postfix, plus the full pattern (e.g. /shots/A/clip_%04d.dpx).
//
// A '%' that belongs to the directory, prefix or postfix is written as "%%" in the pattern, so
// that names taken from disk never act as format directives; parsing reads "%%" back as '%'.
class SequenceName
{
public:
    enum Flags : int
    {
        AllowSingleFile = 1,
        NormaliseDiscRecorderPath = 2
    };

    static const char ms_pathsep;

    SequenceName();
    SequenceName(const char* pattern, int flags);
    SequenceName(const char* path, const char* prefix, int numDigits, const char* postfix);
    SequenceName(const SequenceName& other);
    SequenceName& operator=(const SequenceName& other);
    ~SequenceName();

    ErrorValue set(const char* pattern, int flags);
    void set(const char* path, const char* prefix, int numDigits, const char* postfix);
    ErrorValue updateFromFullname(int flags);
    void updateToFullname();

    // The file name of one frame, allocated with new[]; null on failure.
    char* getNameOfFrame(int frame) const;
    // The same as a string; empty on failure.
    std::string getNameOfFrameStr(int frame) const;

    void deep_copy(const SequenceName& source, bool freeOwn);
    void clear();
    void setEmpty();
    void init();
    void dump() const;

    bool isEmpty() const;
    bool good() const { return m_good; }
    const char* Path() const { return m_path; }
    const char* FilePrefix() const { return m_prefix; }
    const char* FilePostfix() const { return m_postfix; }
    int FileNumDigits() const { return m_numDigits; }
    const char* SequenceFullName() const { return m_fullName; }
    const char* SequenceBaseName() const;

private:
    void freeParts();
    std::string expand(int frame) const;

    char* m_path;
    char* m_prefix;
    char* m_postfix;
    int m_numDigits;
    char* m_fullName;
    int m_baseOffset;
    bool m_good;
};

#endif
