#ifndef TESTS_SUPPORT_PROCESSINGROWS_H
#define TESTS_SUPPORT_PROCESSINGROWS_H

// A processing row of the job database read and written by key, as another program (a second
// instance, a script) would, beside the program under test.

#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <string>

namespace testsupport
{
// The row's data as the database holds it; "(no row)" without exactly one row of the key.
inline std::string processingData(db::zrjob& jobs, int key)
{
    db::Condition byKey(jobs.processing.pkey);
    byKey.equals(key);
    db::Select select(jobs.processing.data);
    select.where(byKey);
    db::ResultSet* rows = jobs.execute(select);
    return rows->rowCount() == 1 ? std::string(rows->getRow(0)->getData(jobs.processing.data))
                                 : std::string("(no row)");
}

// Another writer's update of one column of the keyed row.
inline void writeKeyedColumn(db::zrjob& jobs, const dbintern::Column& column, const dbintern::Column& keyColumn,
                             int key, const std::string& data)
{
    db::ColumnList columns(column, data.c_str(), 0);
    db::Condition byKey(keyColumn);
    byKey.equals(key);
    db::Update update(columns);
    update.where(byKey);
    jobs.execute(update);
}

inline void writeProcessingData(db::zrjob& jobs, int key, const std::string& data)
{
    writeKeyedColumn(jobs, jobs.processing.data, jobs.processing.pkey, key, data);
}
} // namespace testsupport

#endif
