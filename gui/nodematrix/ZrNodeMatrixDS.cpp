#include "gui/nodematrix/ZrNodeMatrixDS.h"

#include "DataSourcePlugins/DataSource.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>

#include <boost/any.hpp>

#include <string>

namespace Zr
{
namespace
{
const QString BoxTitle = QStringLiteral("ZrNodeMatrixDS (data source)");
}

ZrNodeMatrixDS::ZrNodeMatrixDS(Zr::ZrNodeMatrixEditor* editor, QObject* parent) : QObject(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("ZrNodeMatrixDS"));
}

ZrNodeMatrixDS::~ZrNodeMatrixDS() = default;

void ZrNodeMatrixDS::open(QString nodeType, QString nodeMessage)
{
    if (m_dataSource)
        close();
    Zr::ZrNodeMatrixImagePumpInterface* pump = m_editor ? m_editor->imagePump() : nullptr;
    if (pump)
        m_dataSource = pump->openDataSource(nodeType.trimmed(), nodeMessage.trimmed());
}

void ZrNodeMatrixDS::close()
{
    if (!m_dataSource)
        return;
    if (Zr::ZrNodeMatrixImagePumpInterface* pump = m_editor ? m_editor->imagePump() : nullptr)
        pump->closeDataSource(m_dataSource);
    m_dataSource = nullptr;
}

void ZrNodeMatrixDS::sendMessage(QString msgName, QString msgValue)
{
    if (m_dataSource)
        m_dataSource->sendMessage(msgName.trimmed().toStdString(), msgValue.trimmed().toStdString());
}

QList<QString> ZrNodeMatrixDS::enumerateValues()
{
    QList<QString> values;
    if (!m_dataSource)
        return values;
    try
    {
        for (const std::string& name : m_dataSource->enumerateValues())
        {
            qDebug() << name.c_str();
            values.append(QString::fromStdString(name));
        }
    }
    catch (const ErrorValue& e)
    {
        KivoMessageBox::warning(
            nullptr, BoxTitle,
            QStringLiteral("Enumerating values for node type [%1], msg [%2] failed.").arg(nodeType(), messageName()),
            QString::fromStdString(e.getMsg()));
    }
    return values;
}

QVariant ZrNodeMatrixDS::translateValue(QString aValueName)
{
    if (!m_dataSource)
        return QVariant();
    boost::any value;
    try
    {
        value = m_dataSource->translateValue(aValueName.trimmed().toStdString());
    }
    catch (const ErrorValue& e)
    {
        KivoMessageBox::warning(nullptr, BoxTitle, QStringLiteral("Translating value [%1] failed.").arg(aValueName),
                                QString::fromStdString(e.getMsg()));
        return QVariant();
    }
    try
    {
        if (value.empty())
            return QVariant();
        const std::type_info& type = value.type();
        if (type == typeid(int))
            return QVariant(boost::any_cast<int>(value));
        if (type == typeid(double))
            return QVariant(boost::any_cast<double>(value));
        if (type == typeid(bool))
            return QVariant(boost::any_cast<bool>(value));
        if (type == typeid(std::string))
            return QVariant(QString::fromStdString(boost::any_cast<std::string>(value)));
    }
    catch (const boost::bad_any_cast& e)
    {
        KivoMessageBox::warning(nullptr, BoxTitle,
                                QStringLiteral("Failed to cast translation value [%1] to type [%2]")
                                    .arg(aValueName, QString::fromLatin1(value.type().name())),
                                QString::fromLatin1(e.what()));
    }
    return QVariant();
}

void ZrNodeMatrixDS::invalidateCache() {}

QString ZrNodeMatrixDS::nodeType()
{
    return m_dataSource ? QString::fromStdString(m_dataSource->nodeType()) : QString();
}

QString ZrNodeMatrixDS::messageName()
{
    return m_dataSource ? QString::fromStdString(m_dataSource->messageName()) : QString();
}
} // namespace Zr
