#include "gui/app/ZrLookNodes.h"

#include "gui/engine/ZrTripletParameters.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "lut/ZRlut.h"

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
    return ZrTripletParameters::text(red, green, blue);
}

bool parseTriplet(const QString& text, double values[3])
{
    return ZrTripletParameters::parse(text, values);
}

QString fileName(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}
} // namespace ZrLookNodes
} // namespace Zr
