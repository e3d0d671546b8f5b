/*
 * Keeps a list of sensor pointers that it does not own and signals listeners after each
 * registration or deregistration. The list is changed under the mutex, and the signal is sent once
 * the mutex is free.
 */
#include "foundation/PerformanceSensor/PerformanceMonitor.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>

struct PerformanceMonitor::Signal
{
    boost::signals2::signal<void()> signal;
};

PerformanceMonitor::PerformanceMonitor() : m_sensorsChanged(new Signal) {}

// Defined here because unique_ptr needs the complete Signal type to delete it.
PerformanceMonitor::~PerformanceMonitor() {}

void PerformanceMonitor::registerSensor(PerformanceSensor* sensor)
{
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        m_sensors.push_back(sensor);
    }
    notify();
}

void PerformanceMonitor::deregisterSensor(PerformanceSensor* sensor)
{
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        // Removes every occurrence of the pointer; an unknown one changes nothing, yet listeners
        // are still notified.
        m_sensors.erase(std::remove(m_sensors.begin(), m_sensors.end(), sensor), m_sensors.end());
    }
    notify();
}

std::size_t PerformanceMonitor::count() const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return m_sensors.size();
}

PerformanceSensor* PerformanceMonitor::sensor(std::uint32_t index) const
{
    std::lock_guard<std::mutex> lock(m_listMutex);
    return index < m_sensors.size() ? m_sensors[index] : nullptr;
}

boost::signals2::connection PerformanceMonitor::onSensorsChanged(const boost::function<void()>& callback)
{
    const boost::signals2::connection c = m_sensorsChanged->signal.connect(callback);
    std::lock_guard<std::mutex> lock(m_listMutex);
    m_connection = c;
    return c;
}

// Listeners may call count or sensor, which lock the non-recursive m_listMutex, so only the
// connection check happens under it.
void PerformanceMonitor::notify()
{
    bool connected = false;
    {
        std::lock_guard<std::mutex> lock(m_listMutex);
        connected = m_connection.connected();
    }
    if (connected)
        m_sensorsChanged->signal();
}
