#ifndef GPU_PROPERTY_VELORAMANAGEDSTORAGE_H
#define GPU_PROPERTY_VELORAMANAGEDSTORAGE_H

#include <boost/thread/mutex.hpp>

#include <atomic>

// Base of every reference-counted GPU object storage.
class veloraManagedStorage
{
public:
    veloraManagedStorage();
    virtual ~veloraManagedStorage();

    void incRefCount();
    void decRefCount();
    unsigned int refCount() const;

    // Drops one reference; true when it was the last, so that exactly one releaser destroys.
    bool releaseRef();

    static std::atomic<int> mUuid;

private:
    veloraManagedStorage(const veloraManagedStorage&) = delete;
    veloraManagedStorage& operator=(const veloraManagedStorage&) = delete;

    mutable boost::mutex mMutex;
    unsigned int mRefCount;
};

#endif
