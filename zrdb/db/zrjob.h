#pragma once

#include "kivodb/dbintern/DataBase.h"
#include "zrdb/db/tbl_aims.h"
#include "zrdb/db/tbl_categories.h"
#include "zrdb/db/tbl_dbuuid.h"
#include "zrdb/db/tbl_filmstocks.h"
#include "zrdb/db/tbl_geometry.h"
#include "zrdb/db/tbl_job.h"
#include "zrdb/db/tbl_jobcategory.h"
#include "zrdb/db/tbl_joblog.h"
#include "zrdb/db/tbl_jobqueue.h"
#include "zrdb/db/tbl_laboratories.h"
#include "zrdb/db/tbl_processing.h"
#include "zrdb/db/tbl_processingfilters.h"
#include "zrdb/db/tbl_processinglutpacks3d.h"
#include "zrdb/db/tbl_processingluts.h"
#include "zrdb/db/tbl_processingluts3d.h"
#include "zrdb/db/tbl_project.h"
#include "zrdb/db/tbl_queue.h"
#include "zrdb/db/tbl_queuecatalog.h"
#include "zrdb/db/tbl_recorder.h"
#include "zrdb/db/tbl_recorderstatus.h"
#include "zrdb/db/tbl_reel.h"
#include "zrdb/db/tbl_slatetemplates.h"

namespace db
{

// The job database: all of its tables, built on this object and so on its connection.
// Every operation works on a copy of the owner's instance: the copy opens a connection of
// its own (when the source is connected) and builds tables of its own.
class zrjob : public dbintern::DataBase
{
public:
    zrjob();
    // Throws the back end's ErrorValue when the source's database cannot be reached again.
    zrjob(const zrjob& other);
    ~zrjob() override;
    zrjob& operator=(const zrjob&) = delete;

    tbl_aims aims;
    tbl_categories categories;
    tbl_filmstocks filmstocks;
    tbl_geometry geometry;
    tbl_job job;
    tbl_jobcategory jobcategory;
    tbl_joblog joblog;
    tbl_jobqueue jobqueue;
    tbl_laboratories laboratories;
    tbl_processing processing;
    tbl_processingfilters processingfilters;
    tbl_processinglutpacks3d processinglutpacks3d;
    tbl_processingluts processingluts;
    tbl_processingluts3d processingluts3d;
    tbl_project project;
    tbl_queue queue;
    tbl_queuecatalog queuecatalog;
    tbl_recorder recorder;
    tbl_recorderstatus recorderstatus;
    tbl_reel reel;
    tbl_slatetemplates slatetemplates;
    tbl_dbuuid dbuuid;

private:
    void registerTables();
};

} // namespace db
