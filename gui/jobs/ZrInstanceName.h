#ifndef GUI_JOBS_ZRINSTANCENAME_H
#define GUI_JOBS_ZRINSTANCENAME_H

namespace Zr
{
// Object names of the job editor's models; also the keys of their icon sets.
namespace ZrInstanceName
{
extern const char* const TreeModel;
extern const char* const DataModel;
extern const char* const QueueModel;
} // namespace ZrInstanceName
} // namespace Zr

#endif
