/*
 * Reads the extension flags that glewInit() fills, so create() needs GLEW initialised beforehand;
 * otherwise it reports missing shaders.
 */
#include "gpu/src/manager/veloraShaderManager.h"

#include <GL/glew.h>

ErrorValue veloraShaderManager::create()
{
    ErrorValue result;
    if (!GLEW_ARB_vertex_shader || !GLEW_ARB_fragment_shader)
        result = ErrorValue("The video card does not support shaders.");
    return result.propagate("Error creating shader manager.");
}
