// Member definitions of TThreadPoolBase; included by the two pool sources only.
#pragma once
#include <iostream>
#include <new>

#include "ParallelNodes/thrpool/TThreadPoolBase.h"

template <typename Family>
TThreadPoolBase<Family>::TJob::~TJob()
{
    if (is_busy())
        std::cerr << "(TJob) destructor : job is still running!" << std::endl;
}

template <typename Family>
void TThreadPoolBase<Family>::Worker::run()
{
    std::lock_guard<std::mutex> alive(aliveMutex);
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(handoverMutex);
            if (stop)
                return;
        }
        pool->append_idle(this);
        TJob* current;
        void* currentArg;
        bool deleteJob;
        {
            std::unique_lock<std::mutex> lock(handoverMutex);
            handoverCond.wait(lock, [this] { return job != nullptr || stop; });
            current = job;
            currentArg = arg;
            deleteJob = del;
        }
        if (!current)
            continue;
        current->run(currentArg);
        // After endBusy the submitter may delete a job it owns: it is not touched again.
        if (deleteJob)
        {
            current->endBusy();
            delete current;
        }
        else
            current->endBusy();
        std::lock_guard<std::mutex> lock(handoverMutex);
        job = nullptr;
        arg = nullptr;
    }
}

template <typename Family>
TThreadPoolBase<Family>::TThreadPoolBase(unsigned n) : numThreads(0)
{
    try
    {
        workers.reserve(n);
    }
    catch (const std::exception&)
    {
        std::cerr << "(" << Family::name << ") " << Family::name << " : could not allocate thread array" << std::endl;
        return;
    }
    grow(n);
}

template <typename Family>
typename TThreadPoolBase<Family>::Worker* TThreadPoolBase<Family>::startWorker(unsigned no)
{
    Worker* worker = new (std::nothrow) Worker(static_cast<int>(no), this);
    if (worker)
    {
        worker->create(false, true);
        if (!worker->is_joinable())
        {
            delete worker;
            worker = nullptr;
        }
    }
    if (!worker)
        std::cerr << "(" << Family::name << ") " << Family::name << " : could not allocate thread" << std::endl;
    return worker;
}

template <typename Family>
void TThreadPoolBase<Family>::grow(unsigned n)
{
    std::lock_guard<std::mutex> lock(poolMutex);
    for (unsigned i = static_cast<unsigned>(workers.size()); i < n; ++i)
    {
        Worker* worker = startWorker(i);
        if (!worker)
            continue;
        workers.push_back(worker);
    }
    numThreads = static_cast<unsigned>(workers.size());
}

template <typename Family>
TThreadPoolBase<Family>::~TThreadPoolBase()
{
    sync_all();
    for (Worker* w : workers)
    {
        std::lock_guard<std::mutex> lock(w->handoverMutex);
        w->stop = true;
        w->job = nullptr;
        w->arg = nullptr;
        w->handoverCond.notify_all();
    }
    for (Worker* w : workers)
    {
        w->join();
        delete w;
    }
    workers.clear();
    std::lock_guard<std::mutex> lock(poolMutex);
    idleList.clear();
}

template <typename Family>
void TThreadPoolBase<Family>::run(TJob* job, void* arg, bool deleteAfterRunning)
{
    if (!job)
        return;
    Worker* worker = get_idle();
    job->setBusy();
    std::lock_guard<std::mutex> lock(worker->handoverMutex);
    worker->job = job;
    worker->arg = arg;
    worker->del = deleteAfterRunning;
    worker->handoverCond.notify_all();
}

template <typename Family>
void TThreadPoolBase<Family>::sync(TJob* job)
{
    if (job)
        job->waitIdle();
}

template <typename Family>
void TThreadPoolBase<Family>::sync_all()
{
    std::unique_lock<std::mutex> lock(poolMutex);
    poolCond.wait(lock, [this] { return idleList.size() >= numThreads; });
}

template <typename Family>
unsigned TThreadPoolBase<Family>::get_max_parallel() const
{
    std::lock_guard<std::mutex> lock(poolMutex);
    return numThreads;
}

template <typename Family>
unsigned TThreadPoolBase<Family>::idle_count() const
{
    std::lock_guard<std::mutex> lock(poolMutex);
    return idleList.size();
}

template <typename Family>
typename TThreadPoolBase<Family>::Worker* TThreadPoolBase<Family>::get_idle()
{
    std::unique_lock<std::mutex> lock(poolMutex);
    poolCond.wait(lock, [this] { return !idleList.empty(); });
    return idleList.remove_first();
}

template <typename Family>
void TThreadPoolBase<Family>::append_idle(Worker* worker)
{
    std::lock_guard<std::mutex> lock(poolMutex);
    if (!idleList.contains(worker))
        idleList.append(worker);
    // Submitters and sync_all callers of several processors wait here: wake them all.
    poolCond.notify_all();
}
