#include "remote/quillTally.h"

#include <QtGlobal>

quillTally::quillTally(const char* what, std::chrono::seconds period) : m_what(what), m_period(period) {}

bool quillTally::note(Clock::time_point now)
{
    flush(now);
    if (!m_open)
    {
        m_open = true;
        m_since = now;
        return true;
    }
    ++m_count;
    return false;
}

void quillTally::flush(Clock::time_point now, bool ending)
{
    if (!m_open || (!ending && now - m_since < m_period))
        return;
    if (m_count > 0)
        qWarning("RemoteControl - [Server] %s: %lld more in the last %lld s", m_what, m_count,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(now - m_since).count()));
    m_open = false;
    m_count = 0;
}
