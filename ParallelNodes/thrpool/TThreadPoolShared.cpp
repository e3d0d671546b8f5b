#include "ParallelNodes/thrpool/TThreadPoolShared.h"

#include "ParallelNodes/thrpool/TThreadPoolBase.tpp"

const char* const TThreadPoolSharedFamily::name = "TThreadPoolShared";

template class TThreadPoolBase<TThreadPoolSharedFamily>;
