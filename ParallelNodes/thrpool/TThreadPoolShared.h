#ifndef PARALLELNODES_THRPOOL_TTHREADPOOLSHARED_H
#define PARALLELNODES_THRPOOL_TTHREADPOOLSHARED_H

#include "ParallelNodes/thrpool/TThreadPoolBase.h"

struct TThreadPoolSharedFamily
{
    static const char* const name;
};

// The pool of one thread group, shared by all processors of the group; it can grow.
class TThreadPoolShared : public TThreadPoolBase<TThreadPoolSharedFamily>
{
public:
    explicit TThreadPoolShared(unsigned n) : TThreadPoolBase<TThreadPoolSharedFamily>(n) {}

    // Grows the pool to n workers; a smaller or equal count changes nothing.
    void increaseThreads(unsigned n) { grow(n); }
};

typedef TThreadPoolShared::Worker TPoolThrShared;

extern template class TThreadPoolBase<TThreadPoolSharedFamily>;

#endif
