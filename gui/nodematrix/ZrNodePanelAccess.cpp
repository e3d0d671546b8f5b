#include "gui/nodematrix/ZrNodePanelAccess.h"

#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include <QGridLayout>
#include <QLabel>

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

void placeExtendedWidgets(ZrNodeMatrixParameterWidget* panel, QGridLayout* grid)
{
    if (!panel || !grid)
        return;
    const QMap<QString, GridPosition> positions = panel->extendedWidgetPositions();
    const QMap<QString, ZrNodeMatrixParameterCommInterface*> controls = panel->extendedWidgets();
    for (auto it = controls.constBegin(); it != controls.constEnd(); ++it)
    {
        auto* widget = dynamic_cast<QWidget*>(it.value());
        if (widget && positions.contains(it.key()))
        {
            const GridPosition p = positions.value(it.key());
            grid->addWidget(widget, p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
        }
    }
    const QMap<QString, GridPosition> labelPositions = panel->extendedLabelPositions();
    const QMap<QString, QLabel*> labels = panel->extendedLabels();
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it)
    {
        if (it.value() && labelPositions.contains(it.key()))
        {
            const GridPosition p = labelPositions.value(it.key());
            grid->addWidget(it.value(), p.fromRow, p.fromColumn, p.rowSpan, p.columnSpan);
        }
    }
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
