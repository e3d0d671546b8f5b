#include "ImageOutput/OsState.h"

#include <atomic>

#include <ace/Guard_T.h>
#include <ace/Thread_Mutex.h>
#include <boost/signals2/signal.hpp>

struct OsState::Impl
{
    Impl() : isError(false), generation(0) {}

    // Under the lock.
    void store(const ErrorValue& value)
    {
        error = value;
        isError = true;
        errorSignal(error);
    }

    mutable ACE_Thread_Mutex lock;
    ErrorValue error;
    boost::signals2::signal<void(ErrorValue)> errorSignal;
    // Mirrors error.isError() for the lock-free check.
    std::atomic<bool> isError;
    std::atomic<unsigned long> generation;
};

OsState::OsState() : ErrorObject(0, "OsState"), m_impl(new Impl) {}

OsState::~OsState() {}

void OsState::connect(const boost::function1<void, ErrorValue>& subscriber)
{
    m_impl->errorSignal.connect(subscriber);
}

void OsState::setError(const ErrorValue& error)
{
    if (!error.isError())
        return;
    ACE_Guard<ACE_Thread_Mutex> guard(m_impl->lock);
    m_impl->store(error);
}

ErrorValue OsState::getError() const
{
    ACE_Guard<ACE_Thread_Mutex> guard(m_impl->lock);
    return m_impl->error;
}

bool OsState::isError() const
{
    return m_impl->isError;
}

ErrorValue OsState::resetError()
{
    ACE_Guard<ACE_Thread_Mutex> guard(m_impl->lock);
    logDebug("resetError: old ErrorValue = '%s'", m_impl->error.getMsg().c_str());
    m_impl->error = ErrorValue();
    m_impl->isError = false;
    ++m_impl->generation;
    return m_impl->error;
}

unsigned long OsState::generation() const
{
    return m_impl->generation;
}

bool OsState::setFirstError(const ErrorValue& error, unsigned long generation)
{
    ACE_Guard<ACE_Thread_Mutex> guard(m_impl->lock);
    if (generation != m_impl->generation)
        return false;
    if (error.isError() && !m_impl->isError)
        m_impl->store(error);
    return true;
}
