/*
 * Finds the icon of a job state in two steps, first the set and then the state. The constructor
 * fills one table of Qt resource paths and stores it under the names of both the tree model and
 * the queue model; icon() loads the picture from the path that resourcePath() finds.
 */
#include "gui/jobs/ZrIconProvider.h"

#include "gui/jobs/ZrInstanceName.h"
#include "gui/jobs/ZrJobStatusIcon.h"

#include <QPixmap>

namespace Zr
{
ZrIconProvider::ZrIconProvider()
{
    QMap<int, QString> states;
    states.insert(ZrJobStatusIcon::YET_NOT_RUN, QStringLiteral(":/job_disabled"));
    states.insert(ZrJobStatusIcon::ALL_SUCCEED, QStringLiteral(":/job_done"));
    states.insert(ZrJobStatusIcon::JOB_READY, QStringLiteral(":/job_ready"));
    states.insert(ZrJobStatusIcon::JOB_RUNNING, QStringLiteral(":/job_running"));
    states.insert(ZrJobStatusIcon::JOB_SKIPPED_ONERROR, QStringLiteral(":/job_skipped_error"));
    states.insert(ZrJobStatusIcon::ALL_FAILED, QStringLiteral(":/job_stopped_error"));
    states.insert(ZrJobStatusIcon::JOB_STOPPED_BY_USER, QStringLiteral(":/job_stopped_user"));
    states.insert(ZrJobStatusIcon::SOME_FAILED, QStringLiteral(":/job_done_some_failed"));
    states.insert(ZrJobStatusIcon::JOB_SKIPPED, QStringLiteral(":/job_skipped"));
    iconSets.insert(QString::fromLatin1(ZrInstanceName::TreeModel), states);
    iconSets.insert(QString::fromLatin1(ZrInstanceName::QueueModel), states);
}

ZrIconProvider::~ZrIconProvider() = default;

QString ZrIconProvider::resourcePath(int state, const QString& set) const
{
    // An unknown set gives an empty map, so the second lookup needs no check and gives an empty
    // path.
    return iconSets.value(set).value(state);
}

QIcon ZrIconProvider::icon(const int& state, const QString& set) const
{
    const QString path = resourcePath(state, set);
    if (path.isEmpty())
        return QIcon();
    // The pixmap is requested anew on each call; this class keeps paths, not icons.
    return QIcon(QPixmap(path));
}
} // namespace Zr
