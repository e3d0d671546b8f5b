#ifndef FILEIO_HEADERSIZE_H
#define FILEIO_HEADERSIZE_H

#include <climits>

// A count of bytes or samples worked out from the sizes a file's header states, for the check
// against the file's real length before anything is allocated. A header may state sizes whose
// product no integer holds: such a count does not wrap but stays beyond any file through every
// further step, so the check refuses it as it refuses any file too short for its header.
// Counts are 0 or more; the operators let a size formula read as it would with plain numbers.
class HeaderSize
{
public:
    static constexpr long long kBeyondAnyFile = LLONG_MAX;

    constexpr HeaderSize(long long count = 0) : mCount(count) {}

    // The exact count, or kBeyondAnyFile.
    constexpr long long count() const { return mCount; }
    constexpr bool beyondAnyFile() const { return mCount == kBeyondAnyFile; }

    friend HeaderSize operator*(HeaderSize a, HeaderSize b)
    {
        long long product;
        if (a.beyondAnyFile() || b.beyondAnyFile() || __builtin_mul_overflow(a.mCount, b.mCount, &product))
            return HeaderSize(kBeyondAnyFile);
        return HeaderSize(product);
    }
    friend HeaderSize operator+(HeaderSize a, HeaderSize b)
    {
        long long sum;
        if (a.beyondAnyFile() || b.beyondAnyFile() || __builtin_add_overflow(a.mCount, b.mCount, &sum))
            return HeaderSize(kBeyondAnyFile);
        return HeaderSize(sum);
    }
    // By a divisor above 0.
    friend HeaderSize operator/(HeaderSize a, HeaderSize b)
    {
        return a.beyondAnyFile() ? a : HeaderSize(a.mCount / b.mCount);
    }
    friend bool operator<=(HeaderSize a, HeaderSize b) { return a.mCount <= b.mCount; }
    friend bool operator>(HeaderSize a, HeaderSize b) { return a.mCount > b.mCount; }
    friend bool operator==(HeaderSize a, HeaderSize b) { return a.mCount == b.mCount; }
    friend bool operator!=(HeaderSize a, HeaderSize b) { return a.mCount != b.mCount; }

private:
    long long mCount;
};

#endif
