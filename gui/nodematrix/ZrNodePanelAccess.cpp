#include "gui/nodematrix/ZrNodePanelAccess.h"

#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"

#include <QGridLayout>
#include <QGroupBox>

namespace Zr
{
namespace ZrNodePanelAccess
{
// The panel class is filled in by its own sources; until they are part of the library these
// reach only what its Qt base offers.

void setTitle(ZrNodeMatrixParameterWidget* panel, const QString& title)
{
    if (panel)
    {
        static_cast<QGroupBox*>(panel)->setTitle(title);
    }
}

void requestedForViewing(ZrNodeMatrixParameterWidget*) {}

void enableChildWidgets(ZrNodeMatrixParameterWidget*, const QStringList&, bool) {}

void enableChildWidgets(ZrNodeMatrixParameterWidget*, bool) {}

void displayNodeExportIndicator(ZrNodeMatrixParameterWidget*, bool) {}

QStringList portHidingRequests(ZrNodeMatrixParameterWidget*)
{
    return {};
}

void placeExtendedWidgets(ZrNodeMatrixParameterWidget*, QGridLayout*) {}

bool presetAndSend(ZrNodeMatrixParameterWidget*, const QString&, const QVariant&)
{
    return false;
}
} // namespace ZrNodePanelAccess
} // namespace Zr
