#ifndef GPU_MANAGER_VELORASHADERMANAGER_H
#define GPU_MANAGER_VELORASHADERMANAGER_H

#include "foundation/ErrorValue.h"

// Checks that the OpenGL implementation offers vertex and fragment shaders.
class veloraShaderManager
{
public:
    veloraShaderManager() {}
    virtual ~veloraShaderManager() {}
    virtual ErrorValue create();
};

#endif
