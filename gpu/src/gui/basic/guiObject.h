/*
 * Holds the Gpu pointer and validity flag shared by controls and containers. The Gpu is not owned,
 * and an object stays invalid until setValid(true) follows its setup.
 */
#ifndef GPU_GUI_BASIC_GUIOBJECT_H
#define GPU_GUI_BASIC_GUIOBJECT_H

#include "foundation/ErrorValue.h"

namespace velora
{
class Gpu;
}

// Base of the on-screen GUI objects.
class guiObject
{
public:
    explicit guiObject(velora::Gpu* gpu) : mGpu(gpu), mValid(false) {}
    virtual ~guiObject() {}

    virtual ErrorValue create();
    virtual bool valid() const { return mValid; }
    void setValid(bool valid) { mValid = valid; }
    velora::Gpu* gpu() const { return mGpu; }

private:
    velora::Gpu* mGpu;
    bool mValid;
};

#endif
