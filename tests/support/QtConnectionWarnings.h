#ifndef TESTS_SUPPORT_QTCONNECTIONWARNINGS_H
#define TESTS_SUPPORT_QTCONNECTIONWARNINGS_H

// A connection made by name (SIGNAL()/SLOT()) that Qt cannot make is only a warning at run time,
// and a queued connection whose argument type is not registered drops every call with a warning.
// Every test program that links Qt carries a message handler (CMake links it in) that records
// these warnings from any thread, passes every message on to the handler it replaced, and fails
// the test that was running when it ends; a warning outside any test fails the program's set-up
// or tear-down. A test that installs its own handler passes messages on to the one it replaced,
// so these still arrive.

#include <QString>

namespace testsupport
{
// Whether Qt wrote this text because a connection it was asked for does not exist.
bool isBrokenConnectionWarning(const QString& text);

// Fails the running test once for each such warning written since the last call. The test event
// listener calls it when a test ends; a test may call it earlier.
void failOnBrokenConnections();
} // namespace testsupport

#endif
