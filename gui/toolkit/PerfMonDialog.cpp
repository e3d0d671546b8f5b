/*
 * Shows a check box for each sensor of the monitor and a live graph for each one the user switches
 * on. A sensor's index is also its button id, its position in the check box layout and its index
 * in m_graphs, and rebuild keeps these in step. When the set of sensors changes, the monitor's
 * callback first tells graphs whose sensor is gone, then posts an event through the relay, and
 * customEvent rebuilds the widgets. A timer drives sampling and repainting. m_guardMutex protects
 * m_guards, which the callback and the widget code share.
 */
#include "gui/toolkit/PerfMonDialog.h"

#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gui/toolkit/PerfMonRelay.h"
#include "gui/toolkit/PerfMonWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Zr
{
PerfMonDialog::PerfMonDialog(PerformanceMonitor* monitor, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags), m_monitor(monitor), m_timerId(0), m_relay(std::make_shared<PerfMonRelay>(this))
{
    setTitle(QCoreApplication::applicationName() + QStringLiteral(" (Performance Monitor)"));
    setMinimizeEnable(false);

    QHBoxLayout* main = new QHBoxLayout;
    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Sensors")));
    m_checkBoxLayout = new QVBoxLayout;
    left->addLayout(m_checkBoxLayout);
    left->addStretch(0);
    main->addLayout(left);
    m_graphLayout = new QVBoxLayout;
    m_graphLayout->setSpacing(0);
    m_graphLayout->setContentsMargins(1, 1, 1, 1);
    main->addLayout(m_graphLayout, 1);
    setLayout(main);

    m_checkBoxes = new QButtonGroup(this);
    // Several sensors can be shown at once, so the boxes must not switch each other off.
    m_checkBoxes->setExclusive(false);
    const int count = m_monitor ? static_cast<int>(m_monitor->count()) : 0;
    for (int i = 0; i < count; ++i)
    {
        PerformanceSensor* sensor = m_monitor->sensor(static_cast<std::uint32_t>(i));
        m_checkBoxLayout->addWidget(makeCheckBox(i, sensor ? QString::fromLatin1(sensor->name().c_str()) : QString()));
        // A null entry means that the sensor has a box but no graph.
        m_graphs.append(nullptr);
    }

    QSettings settings;
    settings.beginGroup(objectName());
    // The present geometry serves as the default, so a first start without a stored value changes
    // nothing.
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    settings.endGroup();

    connect(m_checkBoxes, &QButtonGroup::idClicked, this, &PerfMonDialog::addRemoveSensor);
    if (m_monitor)
    {
        std::shared_ptr<PerfMonRelay> relay = m_relay;
        PerfMonDialog* self = this;
        m_sensorsChanged = m_monitor->onSensorsChanged(
            [relay, self]()
            {
                // The relay is detached (under its lock) before the dialog goes, so `self` is alive
                // whenever the relay still has a target.
                relay->whileAttached([self]() { self->forgetGoneSensors(); });
                relay->post(QEvent::User);
            });
    }
    m_timerId = startTimer(500);
}

PerfMonDialog::~PerfMonDialog()
{
    // Disconnect first; a callback already running finds the relay detached.
    m_sensorsChanged.disconnect();
    m_relay->detach();
    killTimer(m_timerId);
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

QCheckBox* PerfMonDialog::makeCheckBox(int id, const QString& name)
{
    QCheckBox* box = new QCheckBox(name);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(150, 150, 160) }"));
    m_checkBoxes->addButton(box, id);
    return box;
}

void PerfMonDialog::updateSensors()
{
    // Takes the same route as a sensor change, so the rebuild happens in customEvent and not
    // inside the caller.
    m_relay->post(QEvent::User);
}

void PerfMonDialog::forgetGoneSensors()
{
    std::lock_guard<std::mutex> lock(m_guardMutex);
    const std::size_t count = m_monitor->count();
    for (auto& guard : m_guards)
    {
        bool present = false;
        // The stored sensor pointer is compared and never dereferenced here, since its sensor may
        // already be gone. m_monitor needs no null test because the callback is connected only
        // when there is a monitor.
        for (std::size_t i = 0; i < count && !present; ++i)
            present = m_monitor->sensor(static_cast<std::uint32_t>(i)) == guard.second;
        if (!present)
            guard.first->sensorGone();
    }
}

void PerfMonDialog::addRemoveSensor(int id)
{
    if (id < 0 || id >= m_graphs.size())
        return;
    // The existing graph decides the direction of the toggle, not the state of the check box.
    if (m_graphs.at(id))
    {
        removeSensor(id, true);
        return;
    }
    PerformanceSensor* sensor = m_monitor ? m_monitor->sensor(static_cast<std::uint32_t>(id)) : nullptr;
    if (!sensor)
        return;
    PerfMonWidget* graph = new PerfMonWidget(sensor);
    m_graphs[id] = graph;
    {
        std::lock_guard<std::mutex> lock(m_guardMutex);
        // Registers the graph's relay with its sensor so that forgetGoneSensors can reach it.
        m_guards.emplace_back(graph->relay(), sensor);
    }
    m_graphLayout->addWidget(graph);
}

// Pass release as true while the sensor still exists, as when the user switches it off. rebuild
// passes false, because the sensor at this index may have been replaced or removed.
void PerfMonDialog::removeSensor(int id, bool release)
{
    if (id < 0 || id >= m_graphs.size())
        return;
    PerfMonWidget* graph = m_graphs.at(id);
    for (int i = 0; i < m_graphLayout->count(); ++i)
    {
        QLayoutItem* item = m_graphLayout->itemAt(i);
        if (!graph || item->widget() != graph)
            continue;
        m_graphLayout->takeAt(i);
        m_graphs[id] = nullptr;
        if (release)
            graph->releaseSensor();
        {
            // The guard goes before the graph is deleted, so the callback no longer finds an entry
            // for it.
            std::lock_guard<std::mutex> lock(m_guardMutex);
            const std::shared_ptr<PerfMonRelay> relay = graph->relay();
            m_guards.erase(
                std::remove_if(m_guards.begin(), m_guards.end(), [&relay](const auto& g) { return g.first == relay; }),
                m_guards.end());
        }
        delete graph;
        // takeAt hands over the layout item, and deleting the widget does not delete the item, so
        // both are deleted.
        delete item;
        return;
    }
}

void PerfMonDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return;
    for (PerfMonWidget* graph : m_graphs)
    {
        // Graphs that ask for timed updates take their new sample first; the second loop then
        // repaints every graph.
        if (graph && graph->timedUpdate())
            graph->sensorUpdate();
    }
    update();
    for (PerfMonWidget* graph : m_graphs)
    {
        if (graph)
            graph->update();
    }
}

void PerfMonDialog::customEvent(QEvent* event)
{
    if (event->type() != QEvent::User)
        return;
    rebuild();
    event->accept();
}

void PerfMonDialog::rebuild()
{
    const int n = m_monitor ? static_cast<int>(m_monitor->count()) : 0;
    for (int i = 0; i < n; ++i)
    {
        PerformanceSensor* sensor = m_monitor->sensor(static_cast<std::uint32_t>(i));
        const QString name = sensor ? QString::fromLatin1(sensor->name().c_str()) : QString();
        if (QAbstractButton* button = m_checkBoxes->button(i))
        {
            // Sensors are matched by name at each index. If B leaves A, B, C, index 1 changes from
            // B to C: its graph is dropped, the box is renamed, and the surplus index 2 is removed
            // below.
            if (button->text() != name)
            {
                removeSensor(i, false);
                button->setText(name);
            }
        }
        else
        {
            m_checkBoxLayout->addWidget(makeCheckBox(i, name));
            m_graphs.append(nullptr);
        }
    }
    if (m_graphs.size() > n)
    {
        for (int k = n; k < m_graphs.size(); ++k)
        {
            removeSensor(k, false);
            if (QAbstractButton* button = m_checkBoxes->button(k))
                m_checkBoxes->removeButton(button);
            // Each removal moves the following boxes up, so the next surplus one is again at n,
            // not at k.
            if (QLayoutItem* item = m_checkBoxLayout->takeAt(n))
            {
                delete item->widget();
                delete item;
            }
        }
        // Shrinks last, because removeSensor ignores an id beyond the size of m_graphs.
        m_graphs.resize(n);
    }
}
} // namespace Zr
