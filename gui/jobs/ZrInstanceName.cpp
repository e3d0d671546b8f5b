/*
 * Defines the name strings that identify the models of the job editor.
 */
#include "gui/jobs/ZrInstanceName.h"

namespace Zr
{
namespace ZrInstanceName
{
const char* const TreeModel = "ZrJobEditorTreeModel";
const char* const DataModel = "ZrJobEditorDataModel";
const char* const QueueModel = "ZrJobEditorQueueModel";
} // namespace ZrInstanceName
} // namespace Zr
