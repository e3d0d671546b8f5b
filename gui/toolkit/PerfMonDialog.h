#ifndef GUI_TOOLKIT_PERFMONDIALOG_H
#define GUI_TOOLKIT_PERFMONDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QVector>

#include <boost/signals2/connection.hpp>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class PerformanceMonitor;
class PerformanceSensor;
class QButtonGroup;
class QCheckBox;
class QVBoxLayout;

namespace Zr
{
class PerfMonRelay;
class PerfMonWidget;

// Every sensor of one monitor as a check box; a checked sensor gets a live graph.
class PerfMonDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    PerfMonDialog(PerformanceMonitor* monitor, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PerfMonDialog() override;

    // The sensors-changed callback; runs in the registering thread and only posts an event.
    void updateSensors();
    void removeSensor(int id, bool release);

    QButtonGroup* checkBoxes() const { return m_checkBoxes; }
    const QVector<Zr::PerfMonWidget*>& graphs() const { return m_graphs; }
    QVBoxLayout* graphLayout() const { return m_graphLayout; }
    QVBoxLayout* checkBoxLayout() const { return m_checkBoxLayout; }

protected slots:
    void addRemoveSensor(int id);

protected:
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QCheckBox* makeCheckBox(int id, const QString& name);
    void rebuild();
    // Runs in the registering thread: graphs whose sensor left the monitor stop reading it before
    // the sensor is freed.
    void forgetGoneSensors();

    QButtonGroup* m_checkBoxes;
    PerformanceMonitor* m_monitor;
    int m_timerId;
    QVector<Zr::PerfMonWidget*> m_graphs;
    QVBoxLayout* m_graphLayout;
    QVBoxLayout* m_checkBoxLayout;
    boost::signals2::scoped_connection m_sensorsChanged;
    std::shared_ptr<PerfMonRelay> m_relay;
    // The graphs' sensor guards, read by the registering thread.
    std::mutex m_guardMutex;
    std::vector<std::pair<std::shared_ptr<PerfMonRelay>, PerformanceSensor*>> m_guards;
};
} // namespace Zr

#endif
