/*
 * Builds a complete HTML page in one string from a single query on the joblog table. The first row
 * returned supplies the heading with the job's names, and each row then becomes one line of the
 * second table. Times are shown in the zone the log dialog saved in the settings, read anew on
 * each call, so calling again after a zone change gives the converted page. A database error
 * discards whatever was written and returns a message in its place.
 */
#include "gui/jobs/ZrJobLogFormatter.h"

#include "foundation/ErrorValue.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/DateTime.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <QDateTime>
#include <QSettings>
#include <QTextStream>

#include <memory>

namespace Zr
{
namespace
{
// Database texts are shown as text, never as markup.
QString escaped(const std::string& text)
{
    // Each byte becomes the character of the same code, then markup characters become entities, so
    // a less-than sign in an error text shows up as itself.
    return QString::fromLatin1(text.c_str()).toHtmlEscaped();
}

void writeStyle(QTextStream& out, const char* opening, std::initializer_list<const char*> declarations)
{
    // The opening text brings the selector and its brace, the declarations bring their own
    // semicolons, and only the closing brace is added here.
    out << opening;
    for (const char* declaration : declarations)
        out << declaration;
    out << "}";
}
} // namespace

// Only a reference to the credentials is kept, so they must outlive the formatter.
ZrJobLogFormatter::ZrJobLogFormatter(ZrCredentials& credentials, QObject* parent)
    : QObject(parent), credentials(credentials)
{
}

ZrJobLogFormatter::~ZrJobLogFormatter() = default;

QString ZrJobLogFormatter::getJobLog(const QVariant& jobId, const QString& machine)
{
    QString result;
    // The stream writes into result, so it is flushed before result is returned or replaced.
    QTextStream out(&result);

    // The same key that ZrJobLogDialog::setTimeZone writes; local time applies until a choice has
    // been stored.
    const bool utc = QSettings().value(QStringLiteral("JobLog/UTC"), false).toBool();
    const int job = jobId.toInt();

    try
    {
        std::unique_ptr<db::zrjob> database(new db::zrjob(*credentials.getDBConnection()));
        // The table object serves both to build the query and to name the columns when rows are
        // read, so the database object has to live until the page is finished.
        tbl_joblog& joblog = database->joblog;

        db::Condition where(joblog.job);
        where.equals(job);
        if (!machine.isEmpty())
        {
            // Narrows the job condition to one machine; with an empty name the entries of all
            // machines stay in.
            db::Condition onMachine(joblog.machine);
            onMachine.equals(std::string(machine.toLatin1().constData()));
            where&& onMachine;
        }
        db::Select select(false);
        // The order matters beyond display: row 0 is taken below as the newest entry.
        select.all(joblog).where(where).orderBy(joblog.time, false);
        db::ResultSet* rows = database->execute(select);

        out << "<html xmlns=http://www.w3.org/1999/xhtml>";
        out << "<head>"
            << "<meta http-equiv=Content-Type content=text/html; charset=utf-8 />"
            << "<title>KIVOBEAM HALVARON - JOBLOG - CSS Test</title>"
            << "<style type=text/css>";
        writeStyle(out, "body {", {"background-color: #43414B;", "padding: 0px;", "margin: 10px;"});
        writeStyle(out, "h2 {",
                   {"font-family: Arial, Helvetica, sans-serif;", "font-size: 20px;", "color: #DCDCFA;",
                    "margin-bottom: 4px;", "margin-top: 0px;"});
        writeStyle(out, "table {",
                   {"background-color: #43414B;", "width: 100%;", "font-family: Arial, Helvetica, sans-serif;",
                    "font-size: 12px;"});
        writeStyle(out, "th {",
                   {"color: #BEBED2;", "background-color: #202022;", "vertical-align: middle;", "height: 19px;",
                    "font-weight: normal;", "text-align: left;", "padding-left: 8px;", "padding-right: 8px;"});
        writeStyle(out, "td {",
                   {"line-height: 19px;", "color: #DCDCFA;", "background-color: #50505A;", "vertical-align: top;",
                    "padding-left: 8px;", "padding-right: 8px;"});
        out << "</style>"
            << "</head>"
            << "<body>";

        const unsigned int count = rows->rowCount();
        if (count == 0)
        {
            out << "<br><br> No log entries available.";
        }
        else
        {
            // Row 0 exists only because the empty case was handled above. If a job was renamed
            // between runs, the heading shows the names of this entry.
            const db::Row* newest = rows->getRow(0);
            out << "<h2> ID <b>" << job << "</b></h2>";
            out << "<table border=0 cellspacing=1 cellpadding=0>"
                << "<tr>";
            for (const QString& header : {tr("Name"), tr("Reel"), tr("Project")})
                out << "<th>" << header << "</th>";
            out << "</tr>";
            out << "<tr>";
            for (const std::string& text : {newest->getData(joblog.jobname), newest->getData(joblog.reelname),
                                            newest->getData(joblog.projectname)})
                out << "<td>" << escaped(text) << "</td>";
            out << "</tr>"
                << "</table><br>";

            out << "<table border=0 cellspacing=1 cellpadding=0>"
                << "<tr>";
            // The column title has to follow the same flag as the conversion in the loop, or the
            // times would be mislabelled.
            const QString zone = utc ? QStringLiteral("UTC") : QStringLiteral("local");
            for (const QString& header : {tr("Date"), tr("Time (%1)").arg(zone), tr("Machine"), tr("Frame"),
                                          tr("Status"), tr("Error Description")})
                out << "<th>" << header << "</th>";
            out << "</tr>";

            for (unsigned int i = 0; i < count; ++i)
            {
                const db::Row* row = rows->getRow(i);
                const std::string iso = row->getData(joblog.time).isoString();
                QDateTime stamp = QDateTime::fromString(QString::fromLatin1(iso.c_str()), Qt::ISODate);
                // The text is parsed as local time, though the stored value is UTC. This call
                // changes only the label, not the clock reading, so the conversion below starts
                // from the right instant: 23:30:00 stays so in UTC and becomes 01:30:00 of the
                // next day at UTC+2. Without it, local display would not convert at all.
                stamp.setTimeSpec(Qt::UTC);
                const QDateTime shown = utc ? stamp.toUTC() : stamp.toLocalTime();

                QString error = escaped(row->getData(joblog.error));
                // Done after escaping; the other way round, the inserted line breaks would be
                // escaped too and appear as text.
                error.replace(QLatin1Char('\n'), QLatin1String("<br>"));

                out << "<tr>";
                out << "<td>" << shown.toString(QStringLiteral("MM/dd/yyyy")) << "</td>";
                out << "<td>" << shown.toString(QStringLiteral("hh:mm:ss")) << "</td>";
                out << "<td>" << escaped(row->getData(joblog.machine)) << "</td>";
                // Gives, for example, "12 of 100".
                out << "<td>" << row->getData(joblog.currentframe) << " of " << row->getData(joblog.totalframes)
                    << "</td>";
                out << "<td>" << escaped(row->getData(joblog.status)) << "</td>";
                out << "<td>" << error << "</td>";
                out << "</tr>";
            }
            out << "</table>";
        }
        out << "</body>"
            << "</html>";
        // The return value is taken before the stream is destroyed, so the text has to be complete
        // here.
        out.flush();
    }
    catch (ErrorValue& error)
    {
        // Empties the stream first, so that no rest of the unfinished page can be written behind
        // the message that now replaces it.
        out.flush();
        result =
            QStringLiteral(" DATABASE ERROR while reading joblog data: ") + QString::fromLatin1(error.getMsg().c_str());
    }
    return result;
}
} // namespace Zr
