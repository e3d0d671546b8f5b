// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoGLGuards.h"

#include "foundation/ErrorValue.h"
#include "gpu/src/Gpu.h"


// Leaves the given mode current, so matrix calls that follow act on the pushed matrix.
KivoGLMatrixGuard::KivoGLMatrixGuard(unsigned int mode) : m_mode(mode), m_pushed(false)
{
    // A full stack would raise GL_STACK_OVERFLOW and push nothing: then nothing is popped either.
    GLint depth = 0, maxDepth = 0;
    glGetIntegerv(mode == GL_PROJECTION ? GL_PROJECTION_STACK_DEPTH : GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(mode == GL_PROJECTION ? GL_MAX_PROJECTION_STACK_DEPTH : GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
    if (depth >= maxDepth)
        throw ErrorValue("The %s matrix stack is full.", mode == GL_PROJECTION ? "projection" : "model-view");
    glMatrixMode(m_mode);
    glPushMatrix();
    m_pushed = true;
}

KivoGLMatrixGuard::~KivoGLMatrixGuard()
{
    pop();
}

// May be called before the scope ends; m_pushed then keeps the destructor from popping a second
// time.
void KivoGLMatrixGuard::pop()
{
    if (!m_pushed)
        return;
    // Other code may have switched the mode since the push, and glPopMatrix acts on the current
    // one.
    glMatrixMode(m_mode);
    glPopMatrix();
    // Whichever stack was popped, painting continues in model-view mode.
    glMatrixMode(GL_MODELVIEW);
    m_pushed = false;
}

KivoGLAttribGuard::KivoGLAttribGuard(unsigned int mask) : m_pushed(false)
{
    GLint depth = 0, maxDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    if (depth >= maxDepth)
        throw ErrorValue("The attribute stack is full.");
    // Reached only with room on the stack; a throw above means the destructor never runs, so
    // nothing is popped.
    glPushAttrib(mask);
    m_pushed = true;
}

KivoGLAttribGuard::~KivoGLAttribGuard()
{
    if (m_pushed)
        glPopAttrib();
}
