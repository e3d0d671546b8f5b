#pragma once

// A statement on a SQLite file that meets another connection's lock (another workstation writing
// the shared file) waits for it. The program may want to show that it waits: the observer is told,
// in the thread of the statement, when such a wait begins (true) and when it is over (false),
// whether the statement then went ahead or gave up.

namespace dal
{
using SqliteLockWaitObserver = void (*)(bool waiting);

// Installs the observer for every SQLite connection of the process (null: none); returns the one
// installed before.
SqliteLockWaitObserver setSqliteLockWaitObserver(SqliteLockWaitObserver observer);
} // namespace dal
