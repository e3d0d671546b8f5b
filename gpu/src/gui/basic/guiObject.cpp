/*
 * Announces an object to the GUI manager and refuses one that is already valid; a null Gpu merely
 * skips the announcement.
 */
#include "gpu/src/gui/basic/guiObject.h"

#include "gpu/src/Gpu.h"

ErrorValue guiObject::create()
{
    ErrorValue result;
    if (valid())
        result = ErrorValue("Object has already been created.");
    else if (mGpu)
        mGpu->guiManager()->add(*this);
    return result.propagate("Error creating object.");
}
