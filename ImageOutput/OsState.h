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
    // Clears the stored error without telling anyone; returns the cleared value. Work begun before
    // the clearing can no longer store an error (see setFirstError).
    ErrorValue resetError();

    // Counts the clearings; work remembers the value it was started under.
    unsigned long generation() const;
    // Stores the error of work started under `generation` unless an error is stored already (the
    // first one wins). False, storing nothing, when the state was cleared since that work began:
    // such an error belongs to nobody who still waits for it.
    bool setFirstError(const ErrorValue& error, unsigned long generation);

private:
    OsState(const OsState&) = delete;
    OsState& operator=(const OsState&) = delete;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

#endif
