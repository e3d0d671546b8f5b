#ifndef GUI_APP_ZRFIRSTSTART_H
#define GUI_APP_ZRFIRSTSTART_H

#include "foundation/ErrorValue.h"

#include <QString>

#include <functional>

namespace db
{
class zrjob;
}

// The rows every version of the program expects in its job database.
namespace ZrFirstStart
{
// The default processing: the look pipeline and a branch without look.
extern const char* const processingXml;

// "ZRC_GUI major.minor.edit.b<build> <code name>": the name of the project, reel, processing and job.
QString versionName();

// Writes project, reel, processing and job of the version name through a copy of the database
// unless a project of that name exists. beforeWriting runs once before the first row. All or
// nothing: rows of a failed set are removed again before the error returns.
ErrorValue writeFirstStartRows(db::zrjob& database, const std::function<void()>& beforeWriting = {},
                               bool* written = nullptr);
} // namespace ZrFirstStart

#endif
