#include "zrdb/db/zrjob.h"

#include <vector>

#define ZRJOB_TABLES(base)                                                                                             \
    base, aims(*this), categories(*this), filmstocks(*this), geometry(*this), job(*this), jobcategory(*this),          \
        joblog(*this), jobqueue(*this), laboratories(*this), processing(*this), processingfilters(*this),              \
        processinglutpacks3d(*this), processingluts(*this), processingluts3d(*this), project(*this), queue(*this),     \
        queuecatalog(*this), recorder(*this), recorderstatus(*this), reel(*this), slatetemplates(*this), dbuuid(*this)

namespace db
{

zrjob::zrjob() : ZRJOB_TABLES(dbintern::DataBase(dbintern::DbMySql, "zrjob"))
{
    registerTables();
}

// The base copy opens the connection (or throws) before any table is built.
zrjob::zrjob(const zrjob& other) : ZRJOB_TABLES(dbintern::DataBase(other))
{
    registerTables();
}

zrjob::~zrjob() = default;

void zrjob::registerTables()
{
    const std::vector<dbintern::Table*> tables = {&aims,
                                                  &categories,
                                                  &filmstocks,
                                                  &geometry,
                                                  &job,
                                                  &jobcategory,
                                                  &joblog,
                                                  &jobqueue,
                                                  &laboratories,
                                                  &processing,
                                                  &processingfilters,
                                                  &processinglutpacks3d,
                                                  &processingluts,
                                                  &processingluts3d,
                                                  &project,
                                                  &queue,
                                                  &queuecatalog,
                                                  &recorder,
                                                  &recorderstatus,
                                                  &reel,
                                                  &slatetemplates,
                                                  &dbuuid};
    for (dbintern::Table* table : tables)
        addTable(table);

    // References live in the column objects only (for the library's XML import and export);
    // the database holds no constraints.
    job.reel.setReferenceColumn(&reel.pkey);
    job.processing.setReferenceColumn(&processing.pkey);
    job.geometry.setReferenceColumn(&geometry.pkey);
    job.calibrationaim.setReferenceColumn(&aims.pkey);
    job.calibrationlab.setReferenceColumn(&laboratories.pkey);
    job.calibrationfilm.setReferenceColumn(&filmstocks.pkey);
    jobqueue.queue.setReferenceColumn(&queue.pkey);
    jobqueue.job.setReferenceColumn(&job.pkey);
    queue.catalog.setReferenceColumn(&queuecatalog.pkey);
    recorderstatus.name.setReferenceColumn(&recorder.name);
    reel.project.setReferenceColumn(&project.pkey);

    buildColumnLists();
}

} // namespace db
