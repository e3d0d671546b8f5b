#ifndef GUI_TOOLKIT_ZRCREDENTIALS_H
#define GUI_TOOLKIT_ZRCREDENTIALS_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace db
{
class zrjob;
}

namespace Zr
{
// The job database's connection settings and a few values the whole interface shares, by key,
// and the one job database object through which the interface reaches the database.
class ZrCredentials
{
public:
    enum CredentialType : unsigned int
    {
        Host = 0,
        DatabaseName = 1,
        User = 2,
        Password = 3,
        Port = 4,
        DatabaseType = 5,
        PixelFont = 6,
        TitleFont = 7,
        AutoCommitGuiXml = 8
    };

    // Asks for the SQLite file inside the application instead of a back-end type.
    static const int ApplicationDatabase = 99;

    ZrCredentials();
    ZrCredentials(const QString& host, const QString& name, const QString& user, const QString& password, int port,
                  int type);
    // Copies the entries; the copy connects on its own at its first getDBConnection().
    ZrCredentials(const ZrCredentials& other);
    // Copies the entries only; the database object and its connection stay.
    ZrCredentials& operator=(const ZrCredentials& other);
    ~ZrCredentials();

    bool hasEntry(const CredentialType& key) const;
    void storeEntry(const CredentialType& key, const QVariant& value);
    // The stored value, or an invalid QVariant when nothing is stored under the key.
    QVariant getEntry(const CredentialType& key) const;
    // The value as text, trimmed, in Latin-1; empty when absent.
    QByteArray getPlainEntry(const CredentialType& key) const;

    // The connected job database; connects on first use. Never null; throws ErrorValue when
    // the connection fails (the next call tries again).
    db::zrjob* getDBConnection();
    // New connection settings; the open connection is closed, the next getDBConnection()
    // connects with them.
    void changeDatabase(const QString& host, const QString& name, const QString& user, const QString& password,
                        int port, int type);

private:
    void storeConnection(const QString& host, const QString& name, const QString& user, const QString& password,
                         int port, int type);

    QMap<unsigned int, QVariant> m_entries;
    std::unique_ptr<db::zrjob> m_database;
};
} // namespace Zr

#endif
