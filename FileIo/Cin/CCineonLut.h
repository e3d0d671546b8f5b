#ifndef FILEIO_CIN_CCINEONLUT_H
#define FILEIO_CIN_CCINEONLUT_H

#include <boost/shared_array.hpp>

// Linear-to-log table on the 10-bit Cineon code scale, scaled to the table's own range: a straight
// line in log10 of the input through (refLinear, refCode) with a slope in code values per decade.
// The table is recomputed only when a setter finds changed parameters.
// Full class for (unsigned char, 8), (unsigned short, 8|16), (unsigned long, 8|16), (long, 8|16);
// getASCIIFmt also for unsigned int, float and double.
template <class T, int bits>
class CCineonLut
{
public:
    struct Param
    {
        Param();
        bool operator==(const Param& other) const;
        bool operator!=(const Param& other) const { return !(*this == other); }

        T refCode;
        double slope;
        double refLinear;
        double logOffset;
        double offsetSteps;
        double stepSize;
    };

    enum : long
    {
        Entries = 1L << bits
    };

    CCineonLut();
    CCineonLut(const CCineonLut& other);
    CCineonLut& operator=(const CCineonLut& other);
    ~CCineonLut();

    void set(T refCode, double slope, long refLinear, bool* changed);
    void setIP(T refCode, double slope, long refLinear, double logOffset, double offsetSteps, bool* changed);
    void recalc();
    Param getParam() const { return param; }
    bool writeASCII(char* path);
    static const char* getASCIIFmt();

    // Entry i: the code value for linear input i.
    T operator[](long i) const { return table[i]; }
    const T* data() const { return table.get(); }

private:
    boost::shared_array<T> table;
    Param param;
};

// CCineonLut<T, 16> under a one-parameter name.
template <class T>
class CCineonLut16 : public CCineonLut<T, 16>
{
public:
    CCineonLut16() {}
};

#endif
