/*
 * Makes the panel's slot argument types available by name to queued signal-slot connections.
 */
#include "gui/viewer/timeline/NorvaTimelineMetaTypes.h"

void registerNorvaTimelineMetaTypes()
{
    qRegisterMetaType<ElementIdHashedString>("ElementIdHashedString");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<MetaDataMap>("MetaDataMap");
}
