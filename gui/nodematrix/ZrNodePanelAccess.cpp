#include "gui/nodematrix/ZrNodePanelAccess.h"

#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace Zr
{
namespace ZrNodePanelAccess
{
void setTitle(ZrNodeMatrixParameterWidget* panel, const QString& title)
{
    if (panel)
        panel->setTitle(title);
}

void requestedForViewing(ZrNodeMatrixParameterWidget* panel)
{
    if (panel)
        panel->requestedForViewing();
}

void enableChildWidgets(ZrNodeMatrixParameterWidget* panel, const QStringList& names, bool enable)
{
    if (panel)
        panel->enableChildWidgets(names, enable);
}

void enableChildWidgets(ZrNodeMatrixParameterWidget* panel, bool enable)
{
    if (panel)
        panel->enableChildWidgets(enable);
}

void displayNodeExportIndicator(ZrNodeMatrixParameterWidget* panel, bool display)
{
    if (panel)
        panel->displayNodeExportIndicator(display);
}

QStringList portHidingRequests(ZrNodeMatrixParameterWidget* panel)
{
    return panel ? panel->portHidingRequests() : QStringList();
}

namespace
{
// Puts the panel's widget into the grid at its position. Factory controls come without a parent:
// one without a position is not shown, but the grid's widget holds it all the same. Either way the
// widget goes when the window or the panel goes, whichever is first. A widget already in the grid
// stays where it is.
void placeInGrid(ZrNodeMatrixParameterWidget* panel, QWidget* widget, const QString& name,
                 const QMap<QString, GridPosition>& positions, QGridLayout* grid)
{
    if (!widget || grid->indexOf(widget) >= 0)
        return;
    if (positions.contains(name))
    {
        const GridPosition p = positions.value(name);
        grid->addWidget(widget, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
    }
    else if (!widget->parentWidget())
    {
        widget->setParent(grid->parentWidget());
        widget->hide();
    }
    else
    {
        return;
    }
    QObject::connect(panel, &QObject::destroyed, widget, [widget] { delete widget; });
}

template <class Item>
void placeAllInGrid(ZrNodeMatrixParameterWidget* panel, const QMap<QString, Item*>& items,
                    const QMap<QString, GridPosition>& positions, QGridLayout* grid)
{
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        placeInGrid(panel, dynamic_cast<QWidget*>(it.value()), it.key(), positions, grid);
}
} // namespace

void placeExtendedWidgets(ZrNodeMatrixParameterWidget* panel, QGridLayout* grid)
{
    if (!panel || !grid)
        return;
    placeAllInGrid(panel, panel->extendedWidgets(), panel->extendedWidgetPositions(), grid);
    placeAllInGrid(panel, panel->actionControls(ZrNodeMatrixParameterWidget::Extended),
                   panel->extendedActionPositions(), grid);
    placeAllInGrid(panel, panel->extendedLabels(), panel->extendedLabelPositions(), grid);
}

bool presetAndSend(ZrNodeMatrixParameterWidget* panel, const QString& parameter, const QVariant& value)
{
    ZrNodeMatrixParameterCommInterface* control = panel ? panel->childWidget(parameter) : nullptr;
    if (!control)
        return false;
    control->preset(value);
    control->sendMessage(false);
    return true;
}
} // namespace ZrNodePanelAccess
} // namespace Zr
