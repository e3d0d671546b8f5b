#ifndef IMAGEOUTPUT_OSSTATE_H
#define IMAGEOUTPUT_OSSTATE_H

#include <memory>

#include <boost/function.hpp>

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

// The engine's shared error state: one stored error and the subscribers told of each error stored.
class OsState : public ErrorObject
{
public:
    OsState();
    ~OsState() override;

    // Set-up before frames run; takes no lock. Subscribers stay connected for the state's lifetime
    // and run in the thread that stores the error, while the state is locked.
    void connect(const boost::function1<void, ErrorValue>& subscriber);

    // A value without error is ignored; otherwise replaces the stored error and tells the subscribers.
    void setError(const ErrorValue& error);
    ErrorValue getError() const;
    // Lock-free.
    bool isError() const;
    // Clears the stored error without telling anyone; returns the cleared value.
    ErrorValue resetError();

private:
    OsState(const OsState&) = delete;
    OsState& operator=(const OsState&) = delete;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

#endif
