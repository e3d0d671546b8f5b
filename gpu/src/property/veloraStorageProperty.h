/*
 * Gives GPU objects handle semantics: copies point at one heap storage, and each handle holds one
 * reference to it. Constructors add a reference, while assignment and destruction drop one through
 * releaseStorage. The demangled type name is kept for echo, which prints it with the current
 * count.
 */
#ifndef GPU_PROPERTY_VELORASTORAGEPROPERTY_H
#define GPU_PROPERTY_VELORASTORAGEPROPERTY_H

#include "gpu/src/property/veloraManagedStorage.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

namespace velora
{
std::string demangledTypeName(const std::type_info& info);
}

// Shared handle on a reference-counted storage of type T; the last handle destroys it.
template <class T>
class veloraStorageProperty
{
public:
    // Takes ownership of the storage, which starts with a count of zero; it must come from new,
    // since the last handle deletes it.
    explicit veloraStorageProperty(T* storage)
        : mStorage(storage), mStorageTypeName(velora::demangledTypeName(typeid(T)))
    {
        mStorage->incRefCount();
    }

    veloraStorageProperty(const veloraStorageProperty& other)
        : mStorage(other.mStorage), mStorageTypeName(other.mStorageTypeName)
    {
        mStorage->incRefCount();
    }

    veloraStorageProperty& operator=(const veloraStorageProperty& other)
    {
        if (&other == this)
            return *this;
        // Take the new reference first: assigning between handles of one storage must not destroy it.
        other.mStorage->incRefCount();
        releaseStorage();
        mStorage = other.mStorage;
        mStorageTypeName = other.mStorageTypeName;
        return *this;
    }

    virtual ~veloraStorageProperty() { releaseStorage(); }

    virtual void echo(const std::string& text) const
    {
        printf("%s - %s [ref count %u]\n", mStorageTypeName.c_str(), text.c_str(), mStorage->refCount());
        fflush(stdout);
    }

    // The downcast holds because a handle's storage starts as a T* and is replaced only from a
    // handle of the same T.
    T* storage() { return static_cast<T*>(mStorage); }
    const T* c_storage() const { return static_cast<const T*>(mStorage); }

private:
    void releaseStorage()
    {
        // Deletes through the base pointer, which works because the base destructor is virtual.
        if (mStorage->releaseRef())
            delete mStorage;
        mStorage = nullptr;
    }

    veloraManagedStorage* mStorage;
    std::string mStorageTypeName;
};

#endif
