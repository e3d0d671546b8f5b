/*
 * Supplies the choices offered for node parameters, either as plain text lists or as maps from a
 * key to a text. The constructor binds pairs of node and parameter name to the methods that
 * deliver the choices. Those come from three places: lists fixed in the code, directories named by
 * environment variables, and tables or column texts of the zrjob database. Directory listings are
 * kept after the first read, while the database methods connect and read again on each call. A
 * database error is logged and leaves the map empty or short.
 */
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"

#include "foundation/ErrorValue.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace Zr
{
namespace
{
typedef ZrNodeMatrixDataSourceInterface Base;

// An unset or empty variable means the current working directory.
QDir directoryFrom(const char* variable)
{
    const QString path = qEnvironmentVariable(variable);
    return path.isEmpty() ? QDir(QDir::currentPath()) : QDir(path);
}

// Key pkey to trimmed name of every row of the table, read on a connection of its own.
template <class Table>
QMap<int, QString> keysAndNames(Zr::ZrCredentials& credentials, Table db::zrjob::*table, const char* warning)
{
    // The table comes as a pointer to a member of db::zrjob, so one template serves all six table
    // methods below. A table used here needs a pkey and a name column.
    QMap<int, QString> entries;
    try
    {
        db::zrjob database(*credentials.getDBConnection());
        // The member pointer only says which table is meant; the table object itself belongs to
        // the local database object and must not be used after it is gone.
        const Table& t = database.*table;
        db::Select select(false);
        select.all(t).orderBy(t.name, true);
        db::ResultSet* result = database.execute(select);
        for (unsigned int i = 0; i < result->rowCount(); ++i)
        {
            const db::Row* row = result->getRow(i);
            const QString name = QString::fromStdString(row->getData(t.name)).trimmed();
            // A pkey that came twice would keep only the name read last.
            entries.insert(row->getData(t.pkey), name);
        }
    }
    catch (const ErrorValue& error)
    {
        // The error ends here and does not reach the caller, who gets the rows read so far, or an
        // empty map if it came before the first row. The warning text goes through %s, so a
        // percent sign in it is not taken as a format.
        qWarning("%s%s", warning, error.getMsg().c_str());
    }
    return entries;
}

// Key 1 to last with the column's text, after a connection was made.
QMap<int, QString> columnTexts(Zr::ZrCredentials& credentials, int last, std::string (*text)(int))
{
    QMap<int, QString> entries;
    try
    {
        // The texts come from the function passed in, not from a query. If this line throws an
        // ErrorValue, the loop is skipped and the map stays empty.
        db::zrjob database(*credentials.getDBConnection());
        // The last key is included: last = 2 gives the keys 1 and 2.
        for (int key = 1; key <= last; ++key)
            entries.insert(key, QString::fromStdString(text(key)));
    }
    catch (const ErrorValue& error)
    {
        qWarning("%s%s", " DATABASE ERROR while reading enumeration values().", error.getMsg().c_str());
    }
    return entries;
}

// Shared by all data sources of the process, unlike m_loaderLuts, which is a member.
QStringList lutPackList;
// A flag of its own is needed because the list may rightly stay empty; testing the list instead
// would scan the directory again on each call when it holds no packs.
bool lutPackFirstTime = true;
} // namespace

ZrNodeMatrixLocalDataSource::ZrNodeMatrixLocalDataSource(Zr::ZrCredentials& credentials) : m_credentials(credentials)
{
    // The one binding here that delivers keys with texts; the others deliver plain lists. The cast
    // must match the method's return type, as it selects the kind of source that is bound.
    bind(QStringLiteral("filein"), QStringLiteral("processing"), static_cast<KeyAndTextListSource>(&Base::processings));
    // Two nodes, JobInput and filein, share one method and so offer the same files.
    bind(QStringLiteral("JobInput"), QStringLiteral("lutfilename"),
         static_cast<StringListSource>(&Base::enumerateImageLoaderLuts));
    bind(QStringLiteral("filein"), QStringLiteral("lutfilename"),
         static_cast<StringListSource>(&Base::enumerateImageLoaderLuts));
    bind(QStringLiteral("resample"), QStringLiteral("methodByName"),
         static_cast<StringListSource>(&Base::resizeMethods));
    bind(QStringLiteral("LaserRender"), QStringLiteral("recColors"),
         static_cast<StringListSource>(&Base::recordingColors));
    bind(QStringLiteral("Zarodive"), QStringLiteral("lutpack"),
         static_cast<StringListSource>(&Base::zarodiveEnumerateLutpacks));
    bind(QStringLiteral("Zarodive"), QStringLiteral("whitepointmapping"),
         static_cast<StringListSource>(&Base::zarodiveWhitepointMappings));
    bind(QStringLiteral("Zarodive"), QStringLiteral("gamutmapping"),
         static_cast<StringListSource>(&Base::zarodiveGamutMappings));
    bind(QStringLiteral("Zarodive"), QStringLiteral("luttype"), static_cast<StringListSource>(&Base::zarodiveLutTypes));
    bind(QStringLiteral("Lut"), QStringLiteral("scale"), static_cast<StringListSource>(&Base::lutNodeLutScaleOptions));
    bind(QStringLiteral("Lut"), QStringLiteral("ipol"),
         static_cast<StringListSource>(&Base::lutNodeLutLutInterpolationOptions));
    bind(QStringLiteral("Lut"), QStringLiteral("plot"), static_cast<StringListSource>(&Base::lutNodeLutPlotOptions));
    bind(QStringLiteral("Scale"), QStringLiteral("method"), static_cast<StringListSource>(&Base::scaleNodeMethod));
}

ZrNodeMatrixLocalDataSource::~ZrNodeMatrixLocalDataSource() {}

QStringList ZrNodeMatrixLocalDataSource::enumerateImageLoaderLuts()
{
    // Read once per data source; files added later are not offered.
    if (m_loaderLuts.isEmpty())
    {
        // These two entries come first and are added even when no file is found. They also make
        // the list non-empty, which is what stops a second read.
        m_loaderLuts << QStringLiteral("----") << QStringLiteral("auto");
        QDir dir = directoryFrom("LOADERLUT_PATH");
        // Name filters ignore letter case unless told otherwise.
        const QFileInfoList files =
            dir.entryInfoList(QStringList() << QStringLiteral("*.lut"), QDir::Files, QDir::Name);
        // Absolute paths keep the entries valid if the working directory changes later, which
        // matters when LOADERLUT_PATH is unset and the current directory was read.
        for (const QFileInfo& file : files)
            m_loaderLuts << file.absoluteFilePath();
    }
    return m_loaderLuts;
}

QStringList ZrNodeMatrixLocalDataSource::recordingColors()
{
    return QStringList() << QStringLiteral("RGB") << QStringLiteral("red") << QStringLiteral("green")
                         << QStringLiteral("blue");
}

QStringList ZrNodeMatrixLocalDataSource::zarodiveEnumerateLutpacks()
{
    if (lutPackFirstTime)
    {
        // Cleared before the scan, so a result without any pack is final too; packs added later
        // appear only after a restart.
        lutPackFirstTime = false;
        QDir dir = directoryFrom("ZARODIVE_PATH");
        // A pack is a directory whose name ends in .zarodive; plain files of that name are left
        // out.
        const QFileInfoList packs = dir.entryInfoList(QStringList() << QStringLiteral("*.zarodive"),
                                                      QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Only the last suffix is cut off: "film.v2.zarodive" is offered as "film.v2", where
        // baseName() would leave just "film".
        for (const QFileInfo& pack : packs)
            lutPackList << pack.completeBaseName();
    }
    return lutPackList;
}

QStringList ZrNodeMatrixLocalDataSource::zarodiveWhitepointMappings()
{
    return QStringList() << QStringLiteral("absolute") << QStringLiteral("adapt") << QStringLiteral("relative");
}

QStringList ZrNodeMatrixLocalDataSource::zarodiveGamutMappings()
{
    return QStringList() << QStringLiteral("constLclip") << QStringLiteral("constLmap");
}

QStringList ZrNodeMatrixLocalDataSource::zarodiveLutTypes()
{
    return QStringList() << QStringLiteral("recording") << QStringLiteral("gamut") << QStringLiteral("proof");
}

QStringList ZrNodeMatrixLocalDataSource::resizeMethods()
{
    return QStringList() << QStringLiteral("NN") << QStringLiteral("bilinear") << QStringLiteral("bicubic")
                         << QStringLiteral("cspline");
}

QStringList ZrNodeMatrixLocalDataSource::lutNodeLutScaleOptions()
{
    // Filled on the first call and then shared by all instances, which is fine for fixed texts.
    // Callers get a copy, so changing it does not alter the list kept here.
    static QStringList options;
    if (options.isEmpty())
        options << QStringLiteral("off") << QStringLiteral("auto") << QStringLiteral("8bit") << QStringLiteral("10bit")
                << QStringLiteral("12bit") << QStringLiteral("14bit") << QStringLiteral("16bit");
    return options;
}

QStringList ZrNodeMatrixLocalDataSource::lutNodeLutLutInterpolationOptions()
{
    static QStringList options;
    if (options.isEmpty())
        options << QStringLiteral("off") << QStringLiteral("linear") << QStringLiteral("nearestneighbour");
    return options;
}

QStringList ZrNodeMatrixLocalDataSource::lutNodeLutPlotOptions()
{
    static QStringList options;
    if (options.isEmpty())
        options << QStringLiteral("off") << QStringLiteral("overlay");
    return options;
}

QStringList ZrNodeMatrixLocalDataSource::scaleNodeMethod()
{
    // Starts with the same three names as resizeMethods() but goes on differently: cspline is
    // missing here, and lanczos and the two ref- methods are missing there. The lists are not
    // interchangeable.
    return QStringList() << QStringLiteral("NN") << QStringLiteral("bilinear") << QStringLiteral("bicubic")
                         << QStringLiteral("lanczos") << QStringLiteral("ref-NN") << QStringLiteral("ref-bilinear");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::slateTemplates()
{
    // Nothing is kept between calls, so a row added to the table shows up the next time this is
    // asked for. The same holds for the other table methods below.
    return keysAndNames(m_credentials, &db::zrjob::slatetemplates,
                        " DATABASE ERROR while executing data source slatetemplates().");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::processings()
{
    return keysAndNames(m_credentials, &db::zrjob::processing,
                        " DATABASE ERROR while executing data source processings().");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::geometries()
{
    return keysAndNames(m_credentials, &db::zrjob::geometry,
                        " DATABASE ERROR while executing data source geometries().");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::calibrationFilms()
{
    return keysAndNames(m_credentials, &db::zrjob::filmstocks,
                        " DATABASE ERROR while executing data source calibrationFilms()");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::calibrationAims()
{
    return keysAndNames(m_credentials, &db::zrjob::aims,
                        " DATABASE ERROR while executing data source calibrationAims().");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::calibrationLabs()
{
    return keysAndNames(m_credentials, &db::zrjob::laboratories,
                        " DATABASE ERROR while executing data source calibrationLabs()");
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::perfPitchEnumeration()
{
    // The number of keys is written by hand here and in the three methods below. A value added to
    // the column stays out of the choices until this number is raised.
    return columnTexts(m_credentials, 2, &tbl_geometry::col_perfpitch::toString);
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::vCenterEnumeration()
{
    return columnTexts(m_credentials, 3, &tbl_geometry::col_vcenter::toString);
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::onInputErrorEnumeration()
{
    // Input and output errors have separate columns with their own toString, so their texts may
    // differ for the same key from 1 to 3.
    return columnTexts(m_credentials, 3, &tbl_job::col_oninputerror::toString);
}

QMap<int, QString> ZrNodeMatrixLocalDataSource::onOutputErrorEnumeration()
{
    return columnTexts(m_credentials, 3, &tbl_job::col_onoutputerror::toString);
}
} // namespace Zr
