#ifndef GUI_ENGINE_ZRIMAGEPUMPMETATYPES_H
#define GUI_ENGINE_ZRIMAGEPUMPMETATYPES_H

#include "ImagePump/GraphInfo.h"
#include "foundation/ElementId.h"
#include "foundation/MetaData/MetaDataMap.h"

#include <QMetaType>

#include <utility>
#include <vector>

// Types that cross from the engine facade to the interface in signals and events. The value
// types of value events are declared with the editor's meta types.
Q_DECLARE_METATYPE(GraphInfo)
Q_DECLARE_METATYPE(MetaDataMap)
Q_DECLARE_METATYPE(ElementIdHashedString)

namespace Zr
{
// Registers the facade's signal and value types under their names once per process; the names
// "StdDoublePairVector" and "ValueData" are those the value panels compare with.
void registerImagePumpMetaTypes();
} // namespace Zr

#endif
