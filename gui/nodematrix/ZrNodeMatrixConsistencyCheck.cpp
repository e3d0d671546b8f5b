// The data consistency check and the sequence-browser service of the main window.
#include "gui/nodematrix/ZrNodeMatrixConsistencyCheck.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixDataCheckDialog.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceBrowser.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QVariant>

namespace Zr
{
// Asks the engine for each control's parameter and compares the answer with currentSetting() of
// the control. Null entries and nodes without a panel are left out of the report. Nothing is
// corrected, neither in the engine nor in the panels.
QString dataConsistencyReport(ZrNodeMatrixImagePumpInterface& engine, const QList<ZrNode*>& nodes)
{
    QString report;
    for (ZrNode* node : nodes)
    {
        ZrNodeMatrixParameterWidget* panel = node ? node->parameterWidget() : nullptr;
        if (!panel)
            continue;
        report += QStringLiteral("NodeType %1  (name = %2)\n").arg(node->nodeType(), node->nodeName());
        if (node->mode() == MasterControlNode)
            report += QStringLiteral("(MasterControl)\n");
        for (ZrNodeMatrixParameterCommInterface* control : panel->childWidgets())
        {
            if (!control)
                continue;
            const QVariant engineValue =
                engine.getNodeParameter(node->nodeType(), node->nodeName(), control->parameterName());
            report += QStringLiteral("    Parameter: %1 ...\n").arg(control->parameterName());
            // Taken after the heading line, so any growth beyond this mark means that a check
            // found a difference.
            const int lineEnd = report.size();

            if (!engineValue.isValid())
                report += QStringLiteral("        ImagePump has invalid variant.\n");
            // An invalid QVariant is also null, so an invalid answer produces both lines.
            if (engineValue.isNull())
                report += QStringLiteral("        ImagePump has null variant.\n");
            const QVariant current = control->currentSetting();
            if (!current.isValid())
                report += QStringLiteral("        Node has invalid variant.\n");
            if (current.isNull())
                report += QStringLiteral("        Node has null variant.\n");
            // This compares the declared type, not the type of current: a combo box declared as
            // Int still returns its text from currentSetting(). Type and value are tested apart,
            // so one control can get both messages.
            if (control->returnType() != engineValue.type())
                report += QStringLiteral("        ImagePump says type is [%4] but node has return type [%5].\n")
                              .arg(QString::fromLatin1(engineValue.typeName()),
                                   QString::fromLatin1(QVariant::typeToName(control->returnType())));
            if (!(current == engineValue))
            {
                // The two-argument arg() fills the lowest place markers in order, %4 and then %5,
                // in a single pass. Chained calls would replace a "%5" that happens to be part of
                // the engine's value.
                report += QStringLiteral("        ImagePump says value is [%4] but node has value [%5].\n")
                              .arg(engineValue.toString(), current.toString());
                report +=
                    QStringLiteral("             -- Eventually, widget is still in editing mode / not committed ? \n");
            }
            if (report.size() == lineEnd)
            {
                // Drops the line break of the heading so that the verdict lands on the same line:
                // "Parameter: gain ...         OK."
                report.chop(1);
                report += QStringLiteral("         OK.\n");
            }
        }
        report += QStringLiteral("\n");
    }
    return report;
}

// Without an engine there is nothing to compare and no dialog opens. The report is finished before
// the modal dialog starts, so it shows the state at the time of the call.
void ZrNodeMatrixEditor::slotCheckDataConsistency()
{
    if (!m_imagePump)
        return;
    const QString report = dataConsistencyReport(*m_imagePump, m_scene->nodes());
    Zr::ZrNodeMatrixDataCheckDialog dialog(QStringLiteral("ZrNodeMatrixDataCheckDialog"), this);
    dialog.setText(report);
    dialog.exec();
}

void ZrNodeMatrixEditor::slotManageSequenceBrowserDialog()
{
    // No installed plug-in offers this type: the image readers are "filein", "SingleFileIn", ...
    const QList<Zr::ZrNode*> readers = m_scene->nodes(QStringLiteral("FileReader"));
    // first() must not be called on an empty list, hence the order of the two tests.
    if (readers.isEmpty() || !readers.first())
        return;
    Zr::ZrNodeMatrixParameterWidget* panel = readers.first()->parameterWidget();
    if (!panel)
        return;
    // The cast gives null for a missing control as well as for one of another type, and both cases
    // end here quietly.
    if (auto* browser = dynamic_cast<Zr::ZrNodeMatrixSequenceBrowser*>(panel->childWidget(QStringLiteral("filename"))))
        browser->toggleDialog();
}
} // namespace Zr
