#include "gui/app/ZrLookNodes.h"

#include "gui/engine/ZrTripletParameters.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/LookTableSize.h"
#include "lut/ZRlut.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>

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
    const std::string localPath = path.toLocal8Bit().toStdString();
    const ErrorValue refused = LookTableSize::sizeRefusal(localPath);
    if (refused.isError())
        return refused;
    try
    {
        return table.readFileAndAdjust(localPath, ZRlut<unsigned short>::LUT_AUTO,
                                       ZRlut<unsigned short>::LUT_FROM_DISK);
    }
    catch (const ErrorValue& error)
    {
        return error;
    }
}

ErrorValue readToneMapTable(const QString& path, ZRlut<unsigned short>& table)
{
    const QByteArray localPath = path.toLocal8Bit();
    auto unread = [&localPath](ErrorValue error)
    { return error.propagate("failed to read lut file '%s'", localPath.constData()); };
    ErrorValue error = LookTableSize::fileRefusal(localPath.toStdString());
    if (error.isError())
        return unread(error);
    std::unique_ptr<ZRlut<unsigned short>> read(emptyLookTable());
    if (!readLookTable(path, *read).isError())
    {
        error = LookTableSize::refusal(read->getDepth());
        return error.isError() ? unread(error) : table.copyAndAdjust(*read);
    }
    // Otherwise a tone-map file, as Load Tone Map File reads one: its values, each an entry.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorValue("failed to open lut file '%s'", localPath.constData());
    const QByteArray text = file.readAll();
    file.close();
    error = LookTableSize::readValueList(text.toStdString(), table);
    return error.isError() ? unread(error) : ErrorValue();
}

namespace
{
QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

// Why a folder cannot be made: a plain file where it or a folder above it belongs, or a folder
// above it that may not be written.
QString folderFault(const QString& folder)
{
    QFileInfo at(QDir(folder).absolutePath());
    while (!at.exists() && !at.isRoot())
        at = QFileInfo(at.absolutePath());
    if (!at.isDir())
        return QStringLiteral("'%1' is a file, not a folder.").arg(at.absoluteFilePath());
    if (!at.isWritable())
        return QStringLiteral("folder '%1' may not be written.").arg(at.absoluteFilePath());
    return QStringLiteral("the system refuses it.");
}

// No error when the node reads exactly the table from the file.
ErrorValue givesTable(const QString& file, const ZRlut<unsigned short>& table)
{
    ZRlut<unsigned short> read(0, 0);
    const ErrorValue error = readLookTable(file, read);
    if (error.isError())
        return error;
    bool same = read.getNoOfChan() == table.getNoOfChan() && read.getDepth() == table.getDepth();
    for (unsigned long c = 0; same && c < table.getNoOfChan(); ++c)
        same = std::equal(table.getValue(c), table.getValue(c) + table.getDepth(), read.getValue(c));
    return same ? ErrorValue() : ErrorValue("It holds another table.");
}
} // namespace

ErrorValue keepTableCopy(const ZRlut<unsigned short>& table, const QString& folder, QString& copy)
{
    copy.clear();
    if (folder.isEmpty())
        return ErrorValue("There is no data folder to keep it in.");
    // The look file form: the node reads it whatever the table's size, and it says how many values
    // there are, so a copy cut short is refused instead of giving another curve.
    NorvaLookFile look;
    ZRlut<unsigned short> values(table);
    ErrorValue error = look.setLookZrLut(values);
    if (error.isError())
        return error;
    const QByteArray bytes = QByteArray::fromStdString(look.createXmlStringFromData());
    if (!QDir().mkpath(folder))
        return ErrorValue("Folder '%s' cannot be made: %s", local(folder).constData(),
                          local(folderFault(folder)).constData());
    const QString file = QDir(folder).absoluteFilePath(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) +
        QStringLiteral(".xml"));
    if (QFileInfo::exists(file) && !givesTable(file, table).isError())
    {
        copy = file;
        return ErrorValue();
    }
    // New, or a copy that lost its table: the name says what it must hold.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return ErrorValue("File '%s' cannot be written: %s", local(file).constData(),
                          local(out.errorString()).constData());
    error = givesTable(file, table);
    if (error.isError())
        return error.propagate("File '%s' does not give the table back.", local(file).constData());
    copy = file;
    return ErrorValue();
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
