#ifndef OSTRAIP_OSTRAVEC_H
#define OSTRAIP_OSTRAVEC_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "OstraIP/OstraTypes.h"
#include "foundation/ByteOrder.h"
#include "foundation/ErrorValue.h"

namespace Ravell
{
// One-dimensional typed array that either owns its buffer or views memory mapped into it.
// Used as look-up table, histogram and operand of the element-wise vector operations.
//
// Lifecycle and access are defined here (usable for every element type, signed char included);
// fills, statistics and files are instantiated in OstraVec.cpp for unsigned char, unsigned short,
// short, unsigned int, int, unsigned long, long, float and double (swapBytes also for signed char).
//
// The fields are public in this order: histogram and LUT code reads them directly.
template <class T>
class vec
{
public:
    typedef T value_type;

    vec() : mSize(0), mData(nullptr), mOwnsData(false) {}
    explicit vec(SInt n) : mSize(0), mData(nullptr), mOwnsData(false) { initialize(n); }
    vec(T* p, SInt n) : mSize(0), mData(nullptr), mOwnsData(false) { map(p, n); }
    // Deep copy: a member-wise copy of an owning vector would free one buffer twice.
    vec(const vec& src) : mSize(0), mData(nullptr), mOwnsData(false) { copyFrom(src); }
    ~vec() { deinitialize(); }

    // Frees an owned buffer (mapped memory is left alone) and empties the vector.
    void deinitialize()
    {
        if (mOwnsData)
            delete[] mData;
        mSize = 0;
        mData = nullptr;
        mOwnsData = false;
    }

    // For an empty vector only: allocates n zeroed elements; n <= 0 changes nothing.
    void initialize(SInt n)
    {
        if (n <= 0)
            return;
        T* p = new T[static_cast<size_t>(n)];
        std::memset(static_cast<void*>(p), 0, static_cast<size_t>(n) * sizeof(T));
        mData = p;
        mSize = n;
        mOwnsData = true;
    }

    // Keeps everything when n equals the size; otherwise a new zeroed buffer (none for n <= 0).
    void adjust(SInt n)
    {
        if (n == mSize)
            return;
        deinitialize();
        initialize(n);
    }

    bool map(T* p, SInt n)
    {
        deinitialize();
        if (p == nullptr || n <= 0)
            throw ErrorValue("vec<T>::map(%p,%ld) failed: invalid parameters.", static_cast<void*>(p), n);
        mData = p;
        mSize = n;
        mOwnsData = false;
        return true;
    }

    void copyFrom(const vec& src)
    {
        if (&src == this)
            return;
        if (src.mSize != mSize)
        {
            deinitialize();
            initialize(src.mSize);
        }
        if (mSize > 0)
            std::memcpy(static_cast<void*>(mData), static_cast<const void*>(src.mData),
                        static_cast<size_t>(mSize) * sizeof(T));
    }

    vec& operator=(const vec& src)
    {
        copyFrom(src);
        return *this;
    }

    vec& operator=(const std::vector<T>& v)
    {
        const SInt n = static_cast<SInt>(v.size());
        if (n != mSize)
        {
            deinitialize();
            if (n == 0)
                return *this;
            initialize(n);
        }
        for (SInt i = 0; i < n; ++i)
            mData[i] = v[static_cast<size_t>(i)];
        return *this;
    }

    std::vector<T> asStdVector() const
    {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(mSize));
        for (SInt i = 0; i < mSize; ++i)
            out.push_back(mData[i]);
        return out;
    }

    T& operator[](SInt i) { return mData[i]; }
    const T& operator[](SInt i) const { return mData[i]; }
    T* GetDataPtr() { return mData; }
    const T* GetDataPtr() const { return mData; }
    SInt GetSize() const { return mSize; }

    // -- fills (nothing happens on an empty vector) -------------------------------------------
    void set(T v);
    void zero();
    // Element i becomes i; a vector longer than the type can count is cleared instead.
    void setID();
    // Step (end - start) / size: end itself is never reached.
    void setRamp(T start, T end);
    void setWedge(T start, double slope);
    void setGauss(double centre, double sigma, double amplitude);
    // Normal density with area 1.
    void setGauss(double centre, double sigma);

    // -- statistics (0 for an empty vector) ------------------------------------------------------
    T MinOf() const;
    T MaxOf() const;
    double SumOf_d() const;

    // -- byte order and files ------------------------------------------------------------------
    void swapBytes();
    bool freadRAW(FILE* fin, Kivo::ByteOrder order);
    bool fwriteRAW(FILE* fout, Kivo::ByteOrder order);
    bool readRAW(std::string path, Kivo::ByteOrder order);
    bool writeRAW(std::string path, Kivo::ByteOrder order);
    bool writeASCII(std::string path, bool withIndex, const char* format);
    const char* _getDefaultASCIIFmt() const;

    SInt mSize;
    T* mData;
    bool mOwnsData;
};
} // namespace Ravell

#endif
