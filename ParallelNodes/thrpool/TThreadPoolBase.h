#ifndef PARALLELNODES_THRPOOL_TTHREADPOOLBASE_H
#define PARALLELNODES_THRPOOL_TTHREADPOOLBASE_H

#include <condition_variable>
#include <mutex>
#include <vector>

#include "ParallelNodes/thrpool/TThread.h"
#include "ParallelNodes/thrpool/sll.h"

// The worker pool shared by TThreadPool and TThreadPoolShared; each instance family has its own
// job and worker types and its own message texts (Family::name).
//
// Workers are joinable threads ended by their stop flag; a pool counts only workers that run,
// so a worker that cannot be started never makes sync_all or the destructor wait.
template <typename Family>
class TThreadPoolBase
{
public:
    class TJob
    {
    public:
        explicit TJob(int jobNo) : job_no(jobNo), busy(false) {}
        virtual ~TJob();
        TJob(const TJob&) = delete;
        TJob& operator=(const TJob&) = delete;

        virtual void run(void* arg) = 0;

        int get_job_no() const { return job_no; }
        bool is_busy() const
        {
            std::lock_guard<std::mutex> lock(busyMutex);
            return busy;
        }

    private:
        friend class TThreadPoolBase;
        void setBusy()
        {
            std::lock_guard<std::mutex> lock(busyMutex);
            busy = true;
        }
        void endBusy()
        {
            std::lock_guard<std::mutex> lock(busyMutex);
            busy = false;
            busyCond.notify_all();
        }
        void waitIdle()
        {
            std::unique_lock<std::mutex> lock(busyMutex);
            busyCond.wait(lock, [this] { return !busy; });
        }

        int job_no;
        // Set by the submitting thread, ended by the worker.
        bool busy;
        mutable std::mutex busyMutex;
        std::condition_variable busyCond;
    };

    class Worker : public TThread
    {
    public:
        Worker(int no, TThreadPoolBase* pool)
            : TThread(no), pool(pool), job(nullptr), arg(nullptr), del(false), stop(false)
        {
        }
        void run() override;

    private:
        friend class TThreadPoolBase;
        TThreadPoolBase* pool;
        TJob* job;
        void* arg;
        bool del;
        std::mutex handoverMutex;
        std::condition_variable handoverCond;
        bool stop;
        std::mutex aliveMutex;
    };

    explicit TThreadPoolBase(unsigned n);
    ~TThreadPoolBase();
    TThreadPoolBase(const TThreadPoolBase&) = delete;
    TThreadPoolBase& operator=(const TThreadPoolBase&) = delete;

    // Blocks until a worker is idle, hands the job over and returns without waiting for it.
    void run(TJob* job, void* arg = nullptr, bool deleteAfterRunning = true);
    void sync(TJob* job);
    void sync_all();
    unsigned get_max_parallel() const;
    unsigned idle_count() const;

protected:
    // Grows the pool to n workers; a pool never shrinks.
    void grow(unsigned n);

private:
    friend class Worker;
    Worker* get_idle();
    void append_idle(Worker* worker);
    // Starts worker number no; null (after printing why) when it cannot run.
    Worker* startWorker(unsigned no);

    unsigned numThreads;
    std::vector<Worker*> workers;
    sll<Worker*> idleList;
    mutable std::mutex poolMutex;
    std::condition_variable poolCond;
};

#endif
