#include "gui/app/ZrLookNodes.h"

#include "gui/engine/ZrTripletParameters.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "lut/ZRlut.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

bool setText(ZrNodeMatrixEditor* editor, ZrNode* node, const QString& parameter, const QString& text, bool render)
{
    ZrNodeMatrixParameterCommInterface* target = control(node, parameter);
    if (!target)
        return false;
    target->preset(text);
    if (target->currentSetting().toString() == text)
        target->sendMessage(render);
    else if (editor)
        editor->slotForwardNodeMessage(qMakePair(node->nodeType(), node->nodeName()), parameter, text, render);
    return true;
}

ZRlut<unsigned short>* emptyLookTable()
{
    return new ZRlut<unsigned short>(0, 0);
}

ErrorValue readLookTable(const QString& path, ZRlut<unsigned short>& table)
{
    try
    {
        return table.readFileAndAdjust(path.toLocal8Bit().toStdString(), ZRlut<unsigned short>::LUT_AUTO,
                                       ZRlut<unsigned short>::LUT_FROM_DISK);
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

QString fileOfTable(const QString& path, const ZRlut<unsigned short>& table)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    ZRlut<unsigned short> read(0, 0);
    if (table.empty() || readLookTable(absolute, read).isError() || read.getNoOfChan() != table.getNoOfChan() ||
        read.getDepth() != table.getDepth())
        return QString();
    for (unsigned long c = 0; c < table.getNoOfChan(); ++c)
    {
        if (!std::equal(table.getValue(c), table.getValue(c) + table.getDepth(), read.getValue(c)))
            return QString();
    }
    return absolute;
}

QString lastingTableFile(const QString& path, const ZRlut<unsigned short>& table, const QString& copies)
{
    const QString own = fileOfTable(path, table);
    if (!own.isEmpty() || table.empty())
        return own;
    // A value list, the form Load Tone Map File reads, is no form the node reads: the node gets an
    // indexed copy. Copies are never rewritten, so each row naming one keeps its table.
    std::string text;
    if (table.writeToString(text, false) != 0 || !QDir().mkpath(copies))
        return QString();
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QString copy = QDir(copies).absoluteFilePath(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) +
        QStringLiteral(".lut"));
    if (!QFileInfo::exists(copy))
    {
        QSaveFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QString();
    }
    return fileOfTable(copy, table);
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
