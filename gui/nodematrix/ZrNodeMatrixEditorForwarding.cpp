// Parameter forwarding to the engine, range overrides from the user's file and the panel switches
// that follow the node type.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixOverrides.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>
#include <QDial>
#include <QRegExpValidator>
#include <QSpinBox>

namespace Zr
{
void ZrNodeMatrixEditor::slotForwardNodeMessage(QPair<QString, QString> typeAndName, QString name, QVariant val,
                                                bool render)
{
    qDebug().noquote() << "Forwarding node message to ImagePump: " + typeAndName.first + "," + typeAndName.second +
                              "," + name + "," + val.toString();
    if (!m_imagePump)
        return;
    m_imagePump->setNodeParameter(typeAndName.first, typeAndName.second, name, val);
    if (render)
    {
        qDebug() << "slotForwardNodeMessage: RENDER";
        const ErrorValue e = m_imagePump->renderCurrentImage();
        if (e.isError())
            KivoMessageBox::critical(nullptr, QStringLiteral("ZrNodeMatrixEditor"),
                                     QStringLiteral("Failed to render the current image."),
                                     QString::fromStdString(e.getMsg()));
    }
}

void ZrNodeMatrixEditor::slotForwardNodeAction(QPair<QString, QString> typeAndName, QString name, QVariant val, bool)
{
    qDebug().noquote() << "Forwarding node action to ImagePump: " + typeAndName.first + "," + typeAndName.second + "," +
                              name + "," + val.toString();
    if (m_imagePump)
        m_imagePump->executeNodeAction(typeAndName.first, typeAndName.second, name, val);
}

void ZrNodeMatrixEditor::applyOverrideSettings(const Zr::ZrNode* node)
{
    if (!node || !node->parameterWidget())
        return;
    Zr::ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
    QStringList parameterNames;
    QMap<QString, Zr::ZrNodeMatrixParameterCommInterface*> controls;
    for (Zr::ZrNodeMatrixParameterCommInterface* control : panel->childWidgets())
    {
        if (!control)
            continue;
        parameterNames << control->parameterName();
        controls.insert(control->parameterName(), control);
    }

    const Zr::ZrNodeMatrixOverrides overrides(Zr::ZrNodeMatrixOverrides::defaultPath());
    const QString group = overrides.groupFor(node->nodeName(), node->nodeType());
    if (group.isEmpty())
        return;
    if (group == node->nodeName())
        qDebug() << "Overriding node instance range settings ... " << group;
    else
        qDebug() << "Overriding node type range settings ... " << group;

    for (const Zr::ZrNodeMatrixOverrides::Entry& entry : overrides.resolve(group, parameterNames))
    {
        if (entry.pattern.isEmpty() == false)
            qDebug().noquote() << "Matching wild card expression: [" + entry.pattern +
                                      "] for Parameter: " + entry.parameter;
        if (Zr::ZrNodeMatrixParameterCommInterface* control = controls.value(entry.parameter))
            setNodeParameterOverrideRange(control, entry.range.min, entry.range.max, entry.range.step,
                                          entry.range.decimals, entry.range.expr);
    }
}

bool ZrNodeMatrixEditor::setNodeParameterOverrideRange(Zr::ZrNodeMatrixParameterCommInterface* control,
                                                       const QVariant& min, const QVariant& max, const QVariant& step,
                                                       const QVariant& decimals, const QVariant& expr)
{
    if (!control)
        return false;
    const QString debugLine = QStringLiteral("Overriding parameter range for:  ") + control->parameterName();
    if (auto* edit = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(control))
    {
        switch (control->returnType())
        {
            case QVariant::Int:
                qDebug().noquote() << debugLine;
                edit->setValidator(new Zr::ZrNodeMatrixIntValidator(min.toInt(), max.toInt(), edit));
                break;
            case QVariant::Double:
            {
                qDebug().noquote() << debugLine;
                auto* validator = new Zr::ZrNodeMatrixDoubleValidator(edit);
                validator->setBottom(min.toDouble());
                validator->setTop(max.toDouble());
                if (decimals.isValid())
                    validator->setDecimals(decimals.toInt());
                edit->setValidator(validator);
                break;
            }
            case QVariant::String:
            {
                auto* validator = new QRegExpValidator(edit);
                if (!expr.isValid())
                {
                    delete validator;
                    return false;
                }
                qDebug().noquote() << debugLine;
                validator->setRegExp(QRegExp(expr.toString(), Qt::CaseSensitive, QRegExp::RegExp));
                edit->setValidator(validator);
                return true;
            }
            default:
                return false;
        }
        if (step.isValid() && step.canConvert<double>())
            edit->setSliderStep(step.toDouble());
        return true;
    }
    if (auto* spin = dynamic_cast<QSpinBox*>(control))
    {
        qDebug().noquote() << debugLine;
        spin->setRange(min.toInt(), max.toInt());
        if (step.isValid() && step.canConvert<int>())
            spin->setSingleStep(step.toInt());
        return true;
    }
    if (auto* dial = dynamic_cast<QDial*>(control))
    {
        qDebug().noquote() << debugLine;
        dial->setRange(min.toInt(), max.toInt());
        if (step.isValid() && step.canConvert<int>())
        {
            dial->setSingleStep(step.toInt());
            dial->setPageStep(step.toInt());
        }
        return true;
    }
    return false;
}

void ZrNodeMatrixEditor::setAllowEnableDisable(Zr::ZrNode* node) const
{
    if (!node || !node->parameterWidget())
        return;
    Zr::ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
    panel->setAllowDisable(m_nodeInfos.value(node->nodeType()).canBeDisabled);
    if (!m_imagePump)
        return;
    const QVariant disabled =
        m_imagePump->getNodeParameter(node->nodeType(), node->nodeName(), QStringLiteral("disable"));
    if (disabled.isValid())
        panel->setState(disabled.toBool() ? Zr::ZrNodeMatrixParameterWidget::Disabled
                                          : Zr::ZrNodeMatrixParameterWidget::Enabled);
}

void ZrNodeMatrixEditor::selectDefaultProcessor(Zr::ZrNode* node) const
{
    if (!node || !node->parameterWidget())
        return;
    const Zr::ZrNodeMatrixNodeInfo info = m_nodeInfos.value(node->nodeType());
    node->parameterWidget()->enableProcessorSwitch(info.cpuImplemented && info.gpuImplemented);
    node->parameterWidget()->selectProcessor(Zr::ZrNodeMatrixParameterWidget::GPU);
}

void ZrNodeMatrixEditor::reclaimParameterWidget(Zr::ZrNode* node)
{
    if (!node || !node->parameterWidget() || node->hasProxyContent(node->parameterWidget()))
        return;
    node->allowExport(false);
    slotTransferNode(node, QStringLiteral("default"));
}
} // namespace Zr
