#ifndef GUI_NODEMATRIX_ZRNODEPANELACCESS_H
#define GUI_NODEMATRIX_ZRNODEPANELACCESS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QGridLayout;

namespace Zr
{
class ZrNode;
class ZrNodeMatrixParameterWidget;

// What tiles, ports and the wiring operations ask of a node's parameter panel, in one place.
namespace ZrNodePanelAccess
{
void setTitle(ZrNodeMatrixParameterWidget* panel, const QString& title);
void requestedForViewing(ZrNodeMatrixParameterWidget* panel);
void enableChildWidgets(ZrNodeMatrixParameterWidget* panel, const QStringList& names, bool enable);
void enableChildWidgets(ZrNodeMatrixParameterWidget* panel, bool enable);
void displayNodeExportIndicator(ZrNodeMatrixParameterWidget* panel, bool display);
QStringList portHidingRequests(ZrNodeMatrixParameterWidget* panel);
// Puts the panel's controls, action controls and labels of the extended destination into the grid,
// whose widget holds every extended control from then on; they go with the window or the panel.
void placeExtendedWidgets(ZrNodeMatrixParameterWidget* panel, QGridLayout* grid);
// Presets the panel's control of that parameter and lets it send its node message; false
// when the panel has no such control.
bool presetAndSend(ZrNodeMatrixParameterWidget* panel, const QString& parameter, const QVariant& value);
} // namespace ZrNodePanelAccess
} // namespace Zr

#endif
