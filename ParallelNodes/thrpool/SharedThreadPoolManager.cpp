#include "ParallelNodes/thrpool/SharedThreadPoolManager.h"

#include "ParallelNodes/thrpool/TThreadPoolShared.h"

SharedThreadPoolManager* SharedThreadPoolManager::mInstance = nullptr;
int SharedThreadPoolManager::mRefCount = 0;

namespace
{
std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}

bool hasNoPool(const std::string& group)
{
    return group.empty() || group == "default";
}
} // namespace

SharedThreadPoolManager::SharedThreadPoolManager() {}

SharedThreadPoolManager::~SharedThreadPoolManager()
{
    for (auto& g : mGroups)
        delete g.second.pool;
    mGroups.clear();
}

SharedThreadPoolManager* SharedThreadPoolManager::Instance()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!mInstance)
        mInstance = new SharedThreadPoolManager();
    return mInstance;
}

void SharedThreadPoolManager::destroy()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    delete mInstance;
    mInstance = nullptr;
}

TThreadPoolShared* SharedThreadPoolManager::getThreadPool(const std::string& group)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (hasNoPool(group))
        return nullptr;
    auto it = mGroups.find(group);
    if (it != mGroups.end())
    {
        ++it->second.refCount;
        return it->second.pool;
    }
    TThreadPoolShared* pool = new TThreadPoolShared(1);
    mGroups[group] = Entry{pool, 1};
    return pool;
}

void SharedThreadPoolManager::releaseThreadPool(const std::string& group)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (hasNoPool(group))
        return;
    auto it = mGroups.find(group);
    if (it == mGroups.end())
        return;
    if (--it->second.refCount <= 0)
    {
        delete it->second.pool;
        mGroups.erase(it);
    }
}

void SharedThreadPoolManager::initThreadPool(const std::string& group)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (hasNoPool(group) || mGroups.count(group))
        return;
    mGroups[group] = Entry{new TThreadPoolShared(1), 1};
}

SharedThreadPoolManager* SharedThreadPoolManager::getRef()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mRefCount;
    }
    return Instance();
}

void SharedThreadPoolManager::release()
{
    bool last;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        last = --mRefCount == 0;
    }
    if (last)
        destroy();
}

int SharedThreadPoolManager::referenceCount(const std::string& group)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mGroups.find(group);
    return it == mGroups.end() ? 0 : it->second.refCount;
}
