#include "ParallelNodes/thrpool/TThread.h"

#include <cstring>
#include <ctime>
#include <iostream>

namespace
{
void printError(const char* what, int code)
{
    std::cerr << what << " (" << strerror(code) << ")" << std::endl;
}
} // namespace

extern "C" void* _run_thread(void* arg)
{
    TThread* thread = static_cast<TThread*>(arg);
    if (thread)
    {
        thread->run();
        thread->running = false;
    }
    return NULL;
}

TThread::TThread(int threadNo) : thread_id(), thread_attr(), running(false), thread_no(threadNo), joinable(false) {}

TThread::~TThread()
{
    if (running)
        cancel();
    // A joinable thread nobody joined must not stay a zombie.
    if (joinable)
        detach();
}

void TThread::create(bool detached, bool systemScope)
{
    if (running || joinable)
    {
        std::cout << "(TThread) create : thread is already running" << std::endl;
        return;
    }
    int rc = pthread_attr_init(&thread_attr);
    if (rc != 0)
    {
        printError("(TThread) create : pthread_attr_init", rc);
        return;
    }
    if (detached)
    {
        rc = pthread_attr_setdetachstate(&thread_attr, PTHREAD_CREATE_DETACHED);
        if (rc != 0)
            printError("(TThread) create : pthread_attr_setdetachstate", rc);
    }
    if (systemScope)
    {
        rc = pthread_attr_setscope(&thread_attr, PTHREAD_SCOPE_SYSTEM);
        if (rc != 0)
            printError("(TThread) create : pthread_attr_setscope", rc);
    }
    // Set before the thread can reach the end of run(), so the flag never outlives the thread.
    running = true;
    rc = pthread_create(&thread_id, &thread_attr, _run_thread, this);
    pthread_attr_destroy(&thread_attr);
    if (rc != 0)
    {
        running = false;
        printError("(TThread) create : pthread_create", rc);
        return;
    }
    joinable = !detached;
}

void TThread::join()
{
    if (!joinable)
        return;
    int rc = pthread_join(thread_id, NULL);
    if (rc != 0)
        printError("(TThread) join : pthread_join", rc);
    joinable = false;
    running = false;
}

void TThread::detach()
{
    if (!joinable)
        return;
    int rc = pthread_detach(thread_id);
    if (rc != 0)
        printError("(TThread) detach : pthread_detach", rc);
    joinable = false;
}

void TThread::cancel()
{
    if (!running || !pthread_equal(pthread_self(), thread_id))
        return;
    int rc = pthread_cancel(thread_id);
    if (rc != 0)
        printError("(TThread) cancel : pthread_cancel", rc);
}

void TThread::exit()
{
    if (!running || !pthread_equal(pthread_self(), thread_id))
        return;
    running = false;
    pthread_exit(NULL);
}

void TThread::sleep(double seconds)
{
    if (!running || seconds <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    nanosleep(&ts, NULL);
}
