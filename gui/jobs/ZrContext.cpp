/*
 * Keeps named entries in a map and sends the matching level signal after each store.
 */
#include "gui/jobs/ZrContext.h"

namespace Zr
{
const char* const PROJECTCONTEXT = "Project";
const char* const REELCONTEXT = "Reel";
const char* const JOBCONTEXT = "Job";

ZrContext::ZrContext(const QString& name, QObject* parent) : QObject(parent), contextName(name) {}

void ZrContext::add(const QString& key, const ZrPair& pair)
{
    // Stored before the signal, so a directly connected slot already reads the new pair.
    entries.insert(key, pair);
    if (key == QLatin1String(PROJECTCONTEXT))
        emit projectUpdated();
    else if (key == QLatin1String(REELCONTEXT))
        emit reelUpdated();
    else if (key == QLatin1String(JOBCONTEXT))
        emit jobUpdated();
}

ZrPair ZrContext::entry(const QString& key) const
{
    // An unknown key gives an empty name with id 0.
    return entries.value(key);
}
} // namespace Zr
