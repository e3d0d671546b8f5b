/*
 * Declares the table template and its one-, three- and four-channel variants. The base class owns
 * the storage and does the sizing, copying, resampling, reading and writing; the variants choose
 * the channel count at construction and add shorter or named access. m_values, m_depth and
 * m_noOfChan describe one state and have to change together; m_values is null when a dimension is
 * zero or an allocation failed. adjust and copyAndAdjust can still give a variant another channel
 * count, so the variants' setters check it.
 */
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "foundation/ErrorValue.h"

// Look-up table of one or more channels over element type T. All channels
// share one contiguous block (channel after channel), so copies, clears and
// file transfers are single block operations.
// Instantiated for unsigned char, unsigned short, unsigned int, unsigned long,
// float and double.
template <typename T>
class ZRlut
{
public:
    // fixed underlying type: callers may pass values outside the named ones
    enum ZRLutFiletype_t : int
    {
        LUT_TEXT = 0,
        LUT_BINARY = 1,
        LUT_AUTO = 2,
        LUT_XML = 3,
        LUT_LOOKXML = 4
    };

    enum ZRLutCacheUse_t : int
    {
        LUT_FROM_DISK = 0,
        LUT_FROM_CACHE = 1
    };

    // Nearest takes the source entry at the position rounded down; linear weights the two
    // neighbouring entries. When depth 3 is resampled to 5, entry 1 lies at position 0.5: nearest
    // takes source entry 0, linear blends entries 0 and 1 half and half.
    enum LutInterpolation : int
    {
        LUT_NEAREST = 0,
        LUT_LINEAR = 1
    };

    ZRlut();
    ZRlut(unsigned long noOfChan, unsigned long depth);
    ZRlut(const ZRlut<T>& lut);
    ZRlut(const ZRlut<T>* lut);
    virtual ~ZRlut();

    ZRlut<T>& operator=(ZRlut<T>& lut);
    ZRlut<T>& operator=(const ZRlut<T>& lut);

    // storage
    ErrorValue alloc(bool clear);
    // Discards the old values, even when the dimensions stay the same.
    ErrorValue adjust(unsigned long noOfChan, unsigned long depth);
    ErrorValue adjust(unsigned long depth);
    void clear();
    // Tests the dimensions, not the storage: true when either is zero, false after a failed
    // allocation of a non-zero size.
    bool empty() const;

    // access
    unsigned long getNoOfChan() const { return m_noOfChan; }
    unsigned long getDepth() const { return m_depth; }
    T** getValues() { return m_values; }
    T* const* getValues() const { return m_values; }
    // Null without storage; chan itself is not checked and must be below getNoOfChan().
    T* getValue(unsigned long chan) const { return m_values ? m_values[chan] : nullptr; }
    // Does no checks: the storage must exist and both indexes must be in range.
    T getValue(unsigned long chan, unsigned long idx) const { return m_values[chan][idx]; }
    // Returns 0, or -1 without writing when an index is out of range or there is no storage.
    int setValue(unsigned long chan, unsigned long idx, T value);
    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    bool compareName(const std::string& name) const;
    // A static member of a template exists once per element type, so this sets the flag for T
    // alone.
    static void enableLutCache(bool enable) { ms_enableLutCache = enable; }

    // copying
    ErrorValue copy(const ZRlut<T>* lut);
    ErrorValue copy(const ZRlut<T>& lut) { return copy(&lut); }
    // Takes over the dimensions of the source, where copy fails unless they already match. A null
    // source gives an empty table and no error.
    ErrorValue copyAndAdjust(const ZRlut<T>* lut);
    ErrorValue copyAndAdjust(const ZRlut<T>& lut) { return copyAndAdjust(&lut); }

    // resampling; source and destination must be different objects
    ErrorValue interpolate(const ZRlut<T>& src, unsigned long newDepth, LutInterpolation mode);

    // reading files
    ErrorValue readFile(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse,
                        bool autoAdjust);
    ErrorValue readFile(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse);
    ErrorValue readFileAndAdjust(const std::string& fileName, ZRLutFiletype_t fileType, ZRLutCacheUse_t cacheUse);
    // Throws ErrorValue from its auto-adjust steps.
    ErrorValue readFileFromDisk(const std::string& fileName, ZRLutFiletype_t fileType, bool autoAdjust);
    ErrorValue analyzeLutFile(int* noOfChan, int* depth, std::string fileName);

    // writing
    int writeFile(const std::string& fileName, ZRLutFiletype_t fileType) const;
    int writeData(std::ostream& out, bool binary) const;
    int writeToString(std::string& out, bool binary) const;

    // parsing table data held in memory
    ErrorValue readLutData(std::istream& in, bool binary, bool indexed);
    ErrorValue readLutFromString(const std::string& data, bool binary, bool indexed);
    // Text is read as indexed lines; a plain value list needs the overload above. Null data counts
    // as empty input.
    ErrorValue readLutFromString(const char* data, uint32_t length, bool binary);
    // Reports the size that indexed text needs without changing the table, so a caller can adjust
    // before reading.
    ErrorValue analyzeLutData(int* noOfChan, int* depth, std::istream& in);
    ErrorValue analyzeLut(int* noOfChan, int* depth, const std::string& text);
    ErrorValue analyzeLut(int* noOfChan, int* depth, const std::string* text);
    ErrorValue analyzeLut(int* noOfChan, int* depth, const char* text, int length);

protected:
    // frees the storage and empties the name
    void release();
    // frees the storage only; the name stays
    void freeStorage();
    void copyBlock(const ZRlut<T>& src);
    ErrorValue readIndexedText(std::istream& in);
    ErrorValue readValueList(std::istream& in);
    ErrorValue readBinary(std::istream& in);

    // One pointer per channel; m_values[0] owns the whole block, the others point into it.
    T** m_values;
    unsigned long m_depth;
    unsigned long m_noOfChan;
    std::string m_name;

    static bool ms_enableLutCache;
};

template <typename T>
class ZR1ChanLut : public ZRlut<T>
{
public:
    ZR1ChanLut() : ZRlut<T>(1, 65536) {}
    explicit ZR1ChanLut(unsigned long depth) : ZRlut<T>(1, depth) {}

    // The getValue overloads declared here hide those of the base class, hence the qualified call.
    T* getValue() { return ZRlut<T>::getValue(0); }
    T getValue(unsigned long idx) const { return this->m_values[0][idx]; }
    int setValue(unsigned long idx, T value);
};

template <typename T>
class ZR3ChanLut : public ZRlut<T>
{
public:
    enum
    {
        RED = 0,
        GREEN = 1,
        BLUE = 2
    };

    ZR3ChanLut() : ZRlut<T>(3, 65536) {}
    explicit ZR3ChanLut(unsigned long depth) : ZRlut<T>(3, depth) {}

    T* getRed() { return this->getValue(RED); }
    T* getGreen() { return this->getValue(GREEN); }
    T* getBlue() { return this->getValue(BLUE); }
    const T* getRed() const { return this->getValue(RED); }
    const T* getGreen() const { return this->getValue(GREEN); }
    const T* getBlue() const { return this->getValue(BLUE); }
    // Unchecked: besides a valid idx, the table must still have this channel.
    T getRed(unsigned long idx) const { return this->m_values[RED][idx]; }
    T getGreen(unsigned long idx) const { return this->m_values[GREEN][idx]; }
    T getBlue(unsigned long idx) const { return this->m_values[BLUE][idx]; }
    int setValues(unsigned long idx, T red, T green, T blue);
};

template <typename T>
class ZR4ChanLut : public ZRlut<T>
{
public:
    enum
    {
        RED = 0,
        GREEN = 1,
        BLUE = 2,
        ALPHA = 3
    };

    ZR4ChanLut() : ZRlut<T>(4, 65536) {}
    explicit ZR4ChanLut(unsigned long depth) : ZRlut<T>(4, depth) {}

    T* getRed() { return this->getValue(RED); }
    T* getGreen() { return this->getValue(GREEN); }
    T* getBlue() { return this->getValue(BLUE); }
    T* getAlpha() { return this->getValue(ALPHA); }
    T getRed(unsigned long idx) const { return this->m_values[RED][idx]; }
    T getGreen(unsigned long idx) const { return this->m_values[GREEN][idx]; }
    T getBlue(unsigned long idx) const { return this->m_values[BLUE][idx]; }
    T getAlpha(unsigned long idx) const { return this->m_values[ALPHA][idx]; }
    int setValues(unsigned long idx, T red, T green, T blue, T alpha);
};

template <typename T>
int ZR1ChanLut<T>::setValue(unsigned long idx, T value)
{
    // The channel count is tested too because adjust can have set it to 0.
    if (this->m_noOfChan < 1 || idx >= this->m_depth || !this->m_values)
        return -1;
    this->m_values[0][idx] = value;
    return 0;
}

// Writes every named channel the table has when idx is in range; -1 unless
// all named channels exist and idx is in range.
template <typename T>
int ZR3ChanLut<T>::setValues(unsigned long idx, T red, T green, T blue)
{
    if (idx >= this->m_depth || !this->m_values)
        return -1;
    const T v[3] = {red, green, blue};
    // On a table re-dimensioned to two channels, red and green are written, blue is dropped and
    // the result is -1.
    for (unsigned long c = 0; c < 3 && c < this->m_noOfChan; ++c)
        this->m_values[c][idx] = v[c];
    return this->m_noOfChan >= 3 ? 0 : -1;
}

template <typename T>
int ZR4ChanLut<T>::setValues(unsigned long idx, T red, T green, T blue, T alpha)
{
    // Nothing is written on this path, unlike the -1 at the end, which comes after the existing
    // channels were written.
    if (idx >= this->m_depth || !this->m_values)
        return -1;
    const T v[4] = {red, green, blue, alpha};
    for (unsigned long c = 0; c < 4 && c < this->m_noOfChan; ++c)
        this->m_values[c][idx] = v[c];
    return this->m_noOfChan >= 4 ? 0 : -1;
}

// A copy of a three-channel table indexed by byte-swapped 16-bit samples
// (65536 entries). The caller deletes the result; null for a null input.
template <typename T>
ZR3ChanLut<T>* SwapShortLutIdx(const ZR3ChanLut<T>* lut);

// Keeps other source files from instantiating these themselves; the bodies live in the .cpp files.
extern template class ZRlut<unsigned char>;
extern template class ZRlut<unsigned short>;
extern template class ZRlut<unsigned int>;
extern template class ZRlut<unsigned long>;
extern template class ZRlut<float>;
extern template class ZRlut<double>;
