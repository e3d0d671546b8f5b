#include "gui/toolkit/ZrCredentials.h"

namespace Zr
{
ZrCredentials::ZrCredentials() {}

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
} // namespace Zr
