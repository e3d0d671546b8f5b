#include "gui/nodematrix/ZrNodeMatrixDataSourceInterface.h"

#include "foundation/ErrorValue.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

namespace Zr
{
namespace
{
template <class Source>
Source lookUp(const QMap<QString, QMap<QString, Source>>& table, const QString& nodeType, const QString& messageName)
{
    auto type = table.constFind(nodeType);
    if (type == table.constEnd())
        return nullptr;
    auto message = type->constFind(messageName);
    if (message == type->constEnd())
        return nullptr;
    return *message;
}
} // namespace

ZrNodeMatrixDataSourceInterface::ZrNodeMatrixDataSourceInterface() : m_imagePump(nullptr)
{
    bind(QStringLiteral("__INTERNAL__"), QStringLiteral("boolean"), &ZrNodeMatrixDataSourceInterface::boolean);
}

ZrNodeMatrixDataSourceInterface::~ZrNodeMatrixDataSourceInterface() {}

void ZrNodeMatrixDataSourceInterface::bind(const QString& nodeType, const QString& messageName,
                                           KeyAndTextListSource source)
{
    m_keyAndTextBindings[nodeType][messageName] = source;
}

void ZrNodeMatrixDataSourceInterface::bind(const QString& nodeType, const QString& messageName, StringSource source)
{
    m_stringBindings[nodeType][messageName] = source;
}

void ZrNodeMatrixDataSourceInterface::bind(const QString& nodeType, const QString& messageName, StringListSource source)
{
    m_stringListBindings[nodeType][messageName] = source;
}

QMap<int, QString> ZrNodeMatrixDataSourceInterface::getKeyAndTextListSource(const QString& nodeType,
                                                                            const QString& messageName)
{
    KeyAndTextListSource source = lookUp(m_keyAndTextBindings, nodeType, messageName);
    return source ? (this->*source)() : QMap<int, QString>();
}

QString ZrNodeMatrixDataSourceInterface::getStringSource(const QString& nodeType, const QString& messageName)
{
    StringSource source = lookUp(m_stringBindings, nodeType, messageName);
    return source ? (this->*source)() : QString();
}

QStringList ZrNodeMatrixDataSourceInterface::getStringListSource(const QString& nodeType, const QString& messageName)
{
    StringListSource source = lookUp(m_stringListBindings, nodeType, messageName);
    return source ? (this->*source)() : QStringList();
}

QStringList ZrNodeMatrixDataSourceInterface::boolean()
{
    return QStringList() << QStringLiteral("yes") << QStringLiteral("no");
}

void ZrNodeMatrixDataSourceInterface::setImagePump(Zr::ZrNodeMatrixImagePumpInterface* imagePump)
{
    if (imagePump)
        m_imagePump = imagePump;
}

QStringList ZrNodeMatrixDataSourceInterface::getAvailableParameterValues(QString node, QString parameter, bool& found,
                                                                         ErrorValue& error)
{
    if (!m_imagePump)
    {
        qDebug() << "++ ZrNodeMatrixDataSourceInterface: No ImagePump instance . Returning empty list.";
        found = false;
        return QStringList();
    }
    qDebug() << "++ ZrNodeMatrixDataSourceInterface: Retrieving parameter value list from ImagePump";
    return m_imagePump->getAvailableParameterValues(node, parameter, found, error);
}

QStringList ZrNodeMatrixDataSourceInterface::getNodeValueSet(QString nodeType, QString parameterName)
{
    QStringList values;
    if (!m_imagePump)
        return values;
    const std::string type = nodeType.toStdString();
    const std::string parameter = parameterName.toStdString();
    for (const NodeTypeInfo& info : m_imagePump->getAvailableNodeTypes())
    {
        if (info.type != type)
            continue;
        for (const NodeTypeInfo::Param& param : info.params)
        {
            if (param.name != parameter)
                continue;
            for (const std::string& value : param.values)
                values << QString::fromStdString(value);
            return values;
        }
        return values;
    }
    return values;
}
} // namespace Zr
