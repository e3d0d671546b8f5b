#ifndef PARALLELNODES_THRPOOL_SHAREDTHREADPOOLMANAGER_H
#define PARALLELNODES_THRPOOL_SHAREDTHREADPOOLMANAGER_H

#include <map>
#include <mutex>
#include <string>

class TThreadPoolShared;

// Process-wide table from thread group name to one reference-counted shared pool. The groups
// "" and "default" have no pool. The manager lock is always taken before a pool's lock.
class SharedThreadPoolManager
{
public:
    static SharedThreadPoolManager* Instance();
    static void destroy();

    // Takes a reference on the group's pool, creating it with one worker; null for "" and "default".
    TThreadPoolShared* getThreadPool(const std::string& group);
    void releaseThreadPool(const std::string& group);
    void initThreadPool(const std::string& group);

    SharedThreadPoolManager* getRef();
    void release();

    // Reference count of the group's pool; 0 when the group has none.
    int referenceCount(const std::string& group);

private:
    SharedThreadPoolManager();
    ~SharedThreadPoolManager();
    SharedThreadPoolManager(const SharedThreadPoolManager&) = delete;
    SharedThreadPoolManager& operator=(const SharedThreadPoolManager&) = delete;

    struct Entry
    {
        TThreadPoolShared* pool;
        int refCount;
    };

    static SharedThreadPoolManager* mInstance;
    static int mRefCount;

    std::map<std::string, Entry> mGroups;
    std::mutex mMutex;
};

#endif
