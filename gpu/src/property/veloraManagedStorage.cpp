/*
 * Keeps the reference count of a GPU storage under a mutex, and a global tally of storages
 * constructed.
 */
#include "gpu/src/property/veloraManagedStorage.h"

std::atomic<int> veloraManagedStorage::mUuid(0);

veloraManagedStorage::veloraManagedStorage() : mRefCount(0)
{
    ++mUuid;
}

veloraManagedStorage::~veloraManagedStorage() {}

void veloraManagedStorage::incRefCount()
{
    boost::mutex::scoped_lock lock(mMutex);
    ++mRefCount;
}

void veloraManagedStorage::decRefCount()
{
    boost::mutex::scoped_lock lock(mMutex);
    if (mRefCount > 0)
        --mRefCount;
}

unsigned int veloraManagedStorage::refCount() const
{
    boost::mutex::scoped_lock lock(mMutex);
    return mRefCount;
}

bool veloraManagedStorage::releaseRef()
{
    // Decrement and test share one lock: with separate decRefCount and refCount calls, two
    // releasing threads could both see zero.
    boost::mutex::scoped_lock lock(mMutex);
    if (mRefCount > 0)
        --mRefCount;
    return mRefCount == 0;
}
