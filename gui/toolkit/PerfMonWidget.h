#ifndef GUI_TOOLKIT_PERFMONWIDGET_H
#define GUI_TOOLKIT_PERFMONWIDGET_H

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class PerformanceSensor;

namespace Zr
{
class PerfMonRelay;

// The last 120 values of one performance sensor as a graph with minimum, current and maximum.
class PerfMonWidget : public QWidget
{
public:
    PerfMonWidget(PerformanceSensor* sensor, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PerfMonWidget() override;

    // The new-value callback; runs in the measuring thread and only posts an event.
    void onSensorUpdate();
    void sensorUpdate();
    bool timedUpdate() const;
    void releaseSensor();

    double maximum() const { return m_maximum; }
    double minimum() const { return m_minimum; }
    const QString& name() const { return m_name; }
    const QVector<double>& history() const { return m_history; }
    PerformanceSensor* sensor() const { return m_sensor; }

    // The guard through which the graph reads its sensor and receives its values.
    std::shared_ptr<PerfMonRelay> relay() const { return m_relay; }

protected:
    void customEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double m_maximum;
    double m_minimum;
    QString m_name;
    PerformanceSensor* m_sensor;
    QVector<double> m_history;
    std::shared_ptr<PerfMonRelay> m_relay;
    // Whether the sensor signals its values is fixed when it is made.
    bool m_polled;
};
} // namespace Zr

#endif
