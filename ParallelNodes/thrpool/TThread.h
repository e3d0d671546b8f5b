#ifndef PARALLELNODES_THRPOOL_TTHREAD_H
#define PARALLELNODES_THRPOOL_TTHREAD_H

#include <atomic>
#include <pthread.h>

extern "C" void* _run_thread(void* arg);

// A POSIX thread running the object's run(). Failures are printed, never thrown.
class TThread
{
public:
    explicit TThread(int threadNo = 0);
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void set_thread_no(int n) { thread_no = n; }
    int get_thread_no() const { return thread_no; }
    bool is_running() const { return running.load(); }
    // The thread was started joinable and has not been joined or detached yet.
    bool is_joinable() const { return joinable; }

    void create(bool detached = false, bool systemScope = false);
    void join();
    void detach();
    void cancel();
    void exit();
    void sleep(double seconds);

    virtual void run() = 0;

protected:
    friend void* ::_run_thread(void* arg);

    pthread_t thread_id;
    pthread_attr_t thread_attr;
    std::atomic<bool> running;
    int thread_no;
    bool joinable;
};

#endif
