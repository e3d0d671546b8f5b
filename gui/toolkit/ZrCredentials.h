#ifndef GUI_TOOLKIT_ZRCREDENTIALS_H
#define GUI_TOOLKIT_ZRCREDENTIALS_H

#include <QMap>
#include <QVariant>

namespace Zr
{
// The job database's connection settings and a few values the whole interface shares, by key.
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

    ZrCredentials();

    bool hasEntry(const CredentialType& key) const;
    void storeEntry(const CredentialType& key, const QVariant& value);
    // The stored value, or an invalid QVariant when nothing is stored under the key.
    QVariant getEntry(const CredentialType& key) const;

private:
    QMap<unsigned int, QVariant> m_entries;
};
} // namespace Zr

#endif
