#ifndef GUI_VIEWER_KIVOGLGUARDS_H
#define GUI_VIEWER_KIVOGLGUARDS_H

// Scope guards for GL state pushed while painting: a paint that fails half-way must leave the
// matrix and attribute stacks as it found them.
class KivoGLMatrixGuard
{
public:
    // Pushes the matrix of the mode (GL_MODELVIEW or GL_PROJECTION); pops it when the scope ends.
    explicit KivoGLMatrixGuard(unsigned int mode);
    ~KivoGLMatrixGuard();
    void pop();

private:
    KivoGLMatrixGuard(const KivoGLMatrixGuard&) = delete;
    KivoGLMatrixGuard& operator=(const KivoGLMatrixGuard&) = delete;
    unsigned int m_mode;
    bool m_pushed;
};

class KivoGLAttribGuard
{
public:
    // Pushes the attribute groups; throws ErrorValue when the attribute stack is full.
    explicit KivoGLAttribGuard(unsigned int mask);
    ~KivoGLAttribGuard();

private:
    KivoGLAttribGuard(const KivoGLAttribGuard&) = delete;
    KivoGLAttribGuard& operator=(const KivoGLAttribGuard&) = delete;
    bool m_pushed;
};

#endif
