#ifndef PARALLELNODES_THRPOOL_TTHREADPOOL_H
#define PARALLELNODES_THRPOOL_TTHREADPOOL_H

#include "ParallelNodes/thrpool/TThreadPoolBase.h"

struct TThreadPoolFamily
{
    static const char* const name;
};

// A fixed set of worker threads taking jobs one at a time.
class TThreadPool : public TThreadPoolBase<TThreadPoolFamily>
{
public:
    explicit TThreadPool(unsigned n) : TThreadPoolBase<TThreadPoolFamily>(n) {}
};

typedef TThreadPool::Worker TPoolThr;

extern template class TThreadPoolBase<TThreadPoolFamily>;

#endif
