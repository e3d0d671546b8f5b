#ifndef FOUNDATION_PERFORMANCESENSOR_PERFORMANCEMONITOR_H
#define FOUNDATION_PERFORMANCESENSOR_PERFORMANCEMONITOR_H

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class PerformanceSensor;

// The engine's registry of performance sensors. Sensors register on construction and deregister
// on destruction; every change notifies the listener connected last through onSensorsChanged.
// The monitor must outlive its sensors. A pointer returned by sensor() is only good while that
// sensor lives.
class PerformanceMonitor
{
public:
    PerformanceMonitor();
    virtual ~PerformanceMonitor();
    PerformanceMonitor(const PerformanceMonitor&) = delete;
    PerformanceMonitor& operator=(const PerformanceMonitor&) = delete;

    void registerSensor(PerformanceSensor* sensor);
    void deregisterSensor(PerformanceSensor* sensor);
    std::size_t count() const;
    PerformanceSensor* sensor(std::uint32_t index) const;

    // The returned connection is also kept; notifications are sent only while the kept one is
    // connected, so disconnecting the latest listener silences the monitor.
    boost::signals2::connection onSensorsChanged(const boost::function<void()>& callback);

private:
    void notify();

    struct Signal;

    // Sensors come and go in engine threads while the interface reads the list: the list and the
    // kept connection are guarded by a lock of their own, never held while listeners run.
    mutable std::mutex m_listMutex;
    std::vector<PerformanceSensor*> m_sensors;
    std::unique_ptr<Signal> m_sensorsChanged;
    boost::signals2::connection m_connection;
};

#endif
