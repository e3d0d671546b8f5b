#include "gui/toolkit/ZrCredentials.h"

#include "foundation/ErrorValue.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>
#include <QDebug>

namespace Zr
{
ZrCredentials::ZrCredentials() : m_database(new db::zrjob) {}

ZrCredentials::ZrCredentials(const QString& host, const QString& name, const QString& user, const QString& password,
                             int port, int type)
    : m_database(new db::zrjob)
{
    storeConnection(host, name, user, password, port, type);
}

ZrCredentials::ZrCredentials(const ZrCredentials& other) : m_entries(other.m_entries), m_database(new db::zrjob) {}

ZrCredentials& ZrCredentials::operator=(const ZrCredentials& other)
{
    m_entries = other.m_entries;
    return *this;
}

ZrCredentials::~ZrCredentials()
{
    qDebug() << "~ ZrCredentials";
}

bool ZrCredentials::hasEntry(const CredentialType& key) const
{
    return m_entries.contains(key);
}

void ZrCredentials::storeEntry(const CredentialType& key, const QVariant& value)
{
    m_entries.insert(key, value);
}

QVariant ZrCredentials::getEntry(const CredentialType& key) const
{
    return m_entries.value(key);
}

QByteArray ZrCredentials::getPlainEntry(const CredentialType& key) const
{
    if (!m_entries.contains(key))
        return QByteArray();
    return m_entries.value(key).toString().trimmed().toLatin1();
}

void ZrCredentials::storeConnection(const QString& host, const QString& name, const QString& user,
                                    const QString& password, int port, int type)
{
    m_entries.insert(DatabaseName, name);
    m_entries.insert(User, user);
    m_entries.insert(Password, password);
    m_entries.insert(Port, port);
    if (type == ApplicationDatabase)
    {
        m_entries.insert(DatabaseType, int(dbintern::DbSqlite));
        m_entries.insert(Host, QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/zrjob.sqlite"));
    }
    else
    {
        m_entries.insert(DatabaseType, type);
        m_entries.insert(Host, host);
    }
}

db::zrjob* ZrCredentials::getDBConnection()
{
    if (m_database->isConnected())
        return m_database.get();

    const QByteArray host = getPlainEntry(Host);
    const QByteArray user = getPlainEntry(User);
    const QByteArray password = getPlainEntry(Password);
    const QByteArray name = getPlainEntry(DatabaseName);
    const int port = m_entries.value(Port).toInt();
    const int type = m_entries.value(DatabaseType).toInt();

    m_database->setName(name.toStdString());
    m_database->setType(static_cast<dbintern::DbType>(type));
    const ErrorValue result = m_database->connect(host.constData(), user.constData(), password.constData(), port);
    if (result.isError())
        throw ErrorValue(result);

    // Type, host and port only: the password is never written anywhere.
    qDebug().nospace() << "Successfully connected to db of type " << m_database->typeName() << " on '"
                       << host.constData() << "':" << port;

    if (type == dbintern::DbSqlite)
        m_database->syncLayout(nullptr, nullptr, nullptr, 0);
    return m_database.get();
}

void ZrCredentials::changeDatabase(const QString& host, const QString& name, const QString& user,
                                   const QString& password, int port, int type)
{
    storeConnection(host, name, user, password, port, type);
    m_database->disconnect();
}
} // namespace Zr
