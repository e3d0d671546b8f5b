#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_NORVACOLORCOREV1_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_NORVACOLORCOREV1_H

// The first generation of the camera's curve maths, kept for the first-generation node types.
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#endif
