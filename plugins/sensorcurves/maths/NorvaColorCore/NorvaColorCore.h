#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_NORVACOLORCORE_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_NORVACOLORCORE_H

// The current generation of the camera's curve maths.
#include "plugins/sensorcurves/maths/NorvaColorCore/Hermite.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Pfwl.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#endif
