#ifndef FOUNDATION_PERFORMANCESENSOR_PERFORMANCESENSOR_H
#define FOUNDATION_PERFORMANCESENSOR_PERFORMANCESENSOR_H

#include <boost/function.hpp>

#include <memory>
#include <string>

class PerformanceMonitor;

// A named live measurement. Values are recorded only while at least one viewer has activated
// the sensor, so measuring costs almost nothing while nobody looks.
//
// The new-value signal is emitted while the sensor's own (non-recursive) mutex is held: a
// callback connected with onNewValue must not call back into the same sensor, or it deadlocks.
// Viewers post an event to themselves and read value() later.
class PerformanceSensor
{
public:
    PerformanceSensor(char const* name, PerformanceMonitor* monitor, bool signalsUpdate);
    virtual ~PerformanceSensor();
    PerformanceSensor(const PerformanceSensor&) = delete;
    PerformanceSensor& operator=(const PerformanceSensor&) = delete;

    std::string name() const { return m_name; }
    bool signalsUpdate() const { return m_signalsUpdate; }

    void activate();
    void release();
    void reset();
    double value() const;
    double min() const;
    double max() const;
    void setValue(double value);

    // The connection is not kept: the callback stays connected as long as the sensor lives.
    void onNewValue(const boost::function<void()>& callback);

private:
    // The mutex and the signal live out of line to keep Boost.Thread and Boost.Signals2 out of
    // every file that measures something.
    struct Shared;

    const std::unique_ptr<Shared> m_shared;
    const std::string m_name;
    PerformanceMonitor* const m_monitor;
    double m_value;
    double m_min;
    double m_max;
    int m_activationCount;
    const bool m_signalsUpdate;
};

#endif
