#ifndef GUI_NODEMATRIX_ZRNODEMATRIXCONSISTENCYCHECK_H
#define GUI_NODEMATRIX_ZRNODEMATRIXCONSISTENCYCHECK_H

#include <QList>
#include <QString>

namespace Zr
{
class ZrNode;
class ZrNodeMatrixImagePumpInterface;

// The plain-text report of where the engine's parameter values and the panels' controls disagree:
// one block per node with a panel, one line (or three) per control, in the order given.
QString dataConsistencyReport(ZrNodeMatrixImagePumpInterface& engine, const QList<ZrNode*>& nodes);
} // namespace Zr

#endif
