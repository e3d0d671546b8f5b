#include "ParallelNodes/thrpool/TThreadPool.h"

#include "ParallelNodes/thrpool/TThreadPoolBase.tpp"

const char* const TThreadPoolFamily::name = "TThreadPool";

template class TThreadPoolBase<TThreadPoolFamily>;
