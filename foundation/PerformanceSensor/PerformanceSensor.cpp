/*
 * Keeps the latest, smallest and largest value of one measurement while somebody has it activated.
 * setValue drops a value while the activation count is 0; otherwise it updates the numbers and, if
 * the sensor was built to signal, emits the new-value signal, all under the one mutex that the
 * getters take too. A sensor given a monitor registers itself there on construction and
 * deregisters on destruction.
 */
#include "foundation/PerformanceSensor/PerformanceSensor.h"

#include "foundation/PerformanceSensor/PerformanceMonitor.h"

#include <boost/signals2/signal.hpp>
#include <boost/thread/mutex.hpp>

struct PerformanceSensor::Shared
{
    // not recursive: a new-value callback that calls back into its sensor deadlocks
    boost::mutex mutex;
    boost::signals2::signal<void()> newValue;
};

PerformanceSensor::PerformanceSensor(char const* name, PerformanceMonitor* monitor, bool signalsUpdate)
    : m_shared(new Shared), m_name(name ? name : ""), m_monitor(monitor), m_value(0.0),
      m_min(1.0), // minimum above maximum: nothing recorded yet
      m_max(0.0), m_activationCount(0), m_signalsUpdate(signalsUpdate)
{
    if (m_monitor)
        m_monitor->registerSensor(this);
}

PerformanceSensor::~PerformanceSensor()
{
    if (m_monitor)
        m_monitor->deregisterSensor(this);
}

void PerformanceSensor::activate()
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    ++m_activationCount;
}

void PerformanceSensor::release()
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    // A release without a matching activate leaves the count at 0; a negative count would pass the
    // test in setValue as active.
    if (m_activationCount > 0)
        --m_activationCount;
}

void PerformanceSensor::reset()
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    m_value = 0.0;
    m_min = 0.0;
    m_max = 0.0;
}

double PerformanceSensor::value() const
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    return m_value;
}

double PerformanceSensor::min() const
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    return m_min;
}

double PerformanceSensor::max() const
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    return m_max;
}

void PerformanceSensor::setValue(double v)
{
    boost::mutex::scoped_lock lock(m_shared->mutex);
    if (m_activationCount == 0)
        return;
    m_value = v;
    // On a new sensor a first value of 5 is not below the starting minimum 1.0, but 1.0 > 0.0
    // still marks the range as empty, so 5 becomes the minimum and, below, the maximum.
    if (m_min > v)
        m_min = v;
    else if (m_min > m_max)
        m_min = v;
    if (m_value > m_max)
        m_max = m_value;
    if (m_signalsUpdate)
        m_shared->newValue();
}

void PerformanceSensor::onNewValue(const boost::function<void()>& callback)
{
    // The signal does its own locking, so the sensor's mutex is not needed here.
    m_shared->newValue.connect(callback);
}
