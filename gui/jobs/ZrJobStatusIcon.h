#ifndef GUI_JOBS_ZRJOBSTATUSICON_H
#define GUI_JOBS_ZRJOBSTATUSICON_H

namespace Zr
{
// State numbers of jobs, reels and projects; the render queue uses the second names.
namespace ZrJobStatusIcon
{
const int YET_NOT_RUN = 0;
const int ALL_SUCCEED = 1;
const int JOB_DONE = 1;
const int JOB_READY = 2;
const int JOB_RUNNING = 3;
const int JOB_SKIPPED_ONERROR = 4;
const int ALL_FAILED = 5;
const int JOB_STOPPED_ONERROR = 5;
const int JOB_STOPPED_BY_USER = 6;
const int SOME_FAILED = 7;
const int JOB_SKIPPED = 8;
} // namespace ZrJobStatusIcon
} // namespace Zr

#endif
