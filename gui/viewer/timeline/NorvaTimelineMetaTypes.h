#ifndef GUI_VIEWER_TIMELINE_NORVATIMELINEMETATYPES_H
#define GUI_VIEWER_TIMELINE_NORVATIMELINEMETATYPES_H

// The argument types of the camera timeline panel's slots as Qt meta types; node identities and
// metadata maps are declared with the engine facade's types.
#include "gui/engine/ZrImagePumpMetaTypes.h"

#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(std::string)

// Registers ElementIdHashedString, std::string and MetaDataMap under their names; idempotent.
void registerNorvaTimelineMetaTypes();

#endif
