#ifndef GUI_JOBS_ZRJOBLOGFORMATTER_H
#define GUI_JOBS_ZRJOBLOGFORMATTER_H

#include <QObject>
#include <QString>
#include <QVariant>

namespace Zr
{
class ZrCredentials;

// Turns the joblog rows of one job into an HTML page.
class ZrJobLogFormatter : public QObject
{
    Q_OBJECT

public:
    ZrJobLogFormatter(ZrCredentials& credentials, QObject* parent = nullptr);
    ~ZrJobLogFormatter() override;

    // Only the entries of one machine when machine is not empty; on a database error the
    // error text instead of the page.
    QString getJobLog(const QVariant& jobId, const QString& machine);

private:
    ZrCredentials& credentials;
};
} // namespace Zr

#endif
