#ifndef TESTS_SUPPORT_SQLITEWRITELOCK_H
#define TESTS_SUPPORT_SQLITEWRITELOCK_H

// Another program's long write on a SQLite file: a connection of its own locks the whole file,
// readers included, makes its change and commits it after a while or when released, as a second
// workstation does. The lock is held once the constructor has returned.

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport
{
class SqliteWriteLock
{
public:
    // The statement (none: only the lock) may use ?1, which takes the text.
    SqliteWriteLock(const std::string& file, std::chrono::milliseconds hold, const std::string& statement = {},
                    const std::string& text = {})
    {
        std::future<std::string> taken = m_taken.get_future();
        m_thread = std::thread([this, file, hold, statement, text] { run(file, hold, statement, text); });
        m_error = taken.get();
    }
    ~SqliteWriteLock() { release(); }
    SqliteWriteLock(const SqliteWriteLock&) = delete;
    SqliteWriteLock& operator=(const SqliteWriteLock&) = delete;

    // Empty once the lock is held and the change made; else why not.
    const std::string& error() const { return m_error; }
    // Commits now, if the time has not passed yet; false when the commit failed.
    bool release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_committed;
    }

private:
    void run(const std::string& file, std::chrono::milliseconds hold, const std::string& statement,
             const std::string& text)
    {
        sqlite3* db = nullptr;
        std::string error;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            error = db ? sqlite3_errmsg(db) : "cannot open";
        // A statement the others still read with ends first.
        if (error.empty() && (sqlite3_busy_timeout(db, 60000) != SQLITE_OK ||
                              sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK))
            error = sqlite3_errmsg(db);
        if (error.empty() && !statement.empty())
        {
            sqlite3_stmt* change = nullptr;
            if (sqlite3_prepare_v2(db, statement.c_str(), -1, &change, nullptr) != SQLITE_OK ||
                (!text.empty() && sqlite3_bind_text(change, 1, text.data(), static_cast<int>(text.size()),
                                                    SQLITE_TRANSIENT) != SQLITE_OK) ||
                sqlite3_step(change) != SQLITE_DONE || sqlite3_changes(db) < 1)
                error = std::string("the change failed: ") + sqlite3_errmsg(db);
            sqlite3_finalize(change);
        }
        const bool held = error.empty();
        m_taken.set_value(error);
        if (held)
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait_for(lock, hold, [this] { return m_released; });
            m_committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    std::promise<std::string> m_taken;
    std::string m_error;
    bool m_committed = false;
    std::thread m_thread;
};
} // namespace testsupport

#endif
