#include "gui/app/ZrLookNodes.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "lut/ZRlut.h"

#include <QStringList>
#include <QtNumeric>

namespace Zr
{
namespace ZrLookNodes
{
const char* const toneMapNoLook = "ToneMapNoLook";
const char* const saturationNoLook = "SaturationMatrixNoLook";
const char* const gammaCurveNoLook = "GammaCurveNoLook";

QList<ZrNode*> nodes(ZrNodeMatrixEditor* editor, const QString& type)
{
    if (!editor || !editor->scene())
        return QList<ZrNode*>();
    return editor->scene()->nodes(type);
}

ZrNode* firstNodeNotNamed(ZrNodeMatrixEditor* editor, const QString& type, const QString& excluded)
{
    for (ZrNode* node : nodes(editor, type))
    {
        if (node->nodeName() != excluded)
            return node;
    }
    return nullptr;
}

ZrNodeMatrixParameterCommInterface* control(ZrNode* node, const QString& parameter)
{
    if (!node || !node->parameterWidget())
        return nullptr;
    return node->parameterWidget()->childWidget(parameter);
}

bool setParameter(ZrNode* node, const QString& parameter, const QVariant& value, bool render)
{
    ZrNodeMatrixParameterCommInterface* target = control(node, parameter);
    if (!target)
        return false;
    target->preset(value);
    target->sendMessage(render);
    return true;
}

ZRlut<unsigned short>* emptyLookTable()
{
    return new ZRlut<unsigned short>(0, 0);
}

QString tripletText(double red, double green, double blue)
{
    return QStringLiteral("%1 %2 %3").arg(red, 0, 'f', 6).arg(green, 0, 'f', 6).arg(blue, 0, 'f', 6);
}

bool parseTriplet(const QString& text, double values[3])
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    double parsed[3];
    for (int i = 0; i < 3; ++i)
    {
        bool ok = false;
        parsed[i] = parts[i].toDouble(&ok);
        if (!ok || !qIsFinite(parsed[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        values[i] = parsed[i];
    return true;
}

QString fileName(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}
} // namespace ZrLookNodes
} // namespace Zr
