#ifndef GUI_TOOLKIT_PERFMONRELAY_H
#define GUI_TOOLKIT_PERFMONRELAY_H

#include <QEvent>
#include <QObject>

#include <mutex>

class PerformanceSensor;

namespace Zr
{
// Posts events for callbacks that run in measuring threads. It outlives its receiver (the callback
// holds it), and the receiver's destructor detaches it under the lock, so nothing is ever posted to
// a destroyed object. It also guards the sensor pointer: once the sensor is gone, nothing reads it.
class PerfMonRelay
{
public:
    explicit PerfMonRelay(QObject* target, PerformanceSensor* sensor = nullptr) : m_target(target), m_sensor(sensor) {}

    void post(QEvent::Type type)
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        if (m_target)
            postEventTo(m_target, type);
    }
    // Runs `work` only while the receiver is attached; detaching waits for it.
    template <typename Work>
    void whileAttached(Work work)
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        if (m_target)
            work();
    }
    void detach()
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        m_target = nullptr;
    }

    // Runs `use` with the sensor while it is known to live; false when it is gone.
    template <typename Use>
    bool withSensor(Use use)
    {
        std::lock_guard<std::mutex> lock(m_sensorMutex);
        if (!m_sensor)
            return false;
        use(m_sensor);
        return true;
    }
    PerformanceSensor* sensor()
    {
        std::lock_guard<std::mutex> lock(m_sensorMutex);
        return m_sensor;
    }
    void sensorGone()
    {
        std::lock_guard<std::mutex> lock(m_sensorMutex);
        m_sensor = nullptr;
    }

private:
    static void postEventTo(QObject* target, QEvent::Type type);

    // Two locks: posting runs under the sensor's own lock, reading the sensor takes it.
    std::mutex m_postMutex;
    QObject* m_target;
    std::mutex m_sensorMutex;
    PerformanceSensor* m_sensor;
};
} // namespace Zr

#endif
