#ifndef GUI_VIEWER_KIVOGPUCONTEXT_H
#define GUI_VIEWER_KIVOGPUCONTEXT_H

#include "foundation/ErrorValue.h"

#include <QGLWidget>

namespace velora
{
class Gpu;
}

// A GL widget used for its context: every context shares its objects with the main context.
// Contexts without a parent are never shown; they get a native window of their own so that any
// thread can make them current.
class KivoGPUContext : public QGLWidget
{
    Q_OBJECT

public:
    KivoGPUContext(velora::Gpu& gpu, KivoGPUContext* shareContext, QWidget* parent);
    ~KivoGPUContext() override;

    // Double buffer, depth, RGBA, stencil and direct rendering, compatibility profile, plane 0.
    static QGLFormat contextFormat();

    velora::Gpu& gpu() { return m_gpu; }
    KivoGPUContext* shareContext() const { return m_shareContext; }

    // Runs the GL initialisation once (making the context current).
    ErrorValue create();
    virtual void makeCurrent();
    void* getLinuxVisual() { return nullptr; }

    // Gives a parentless context its native window without showing it.
    void makeHiddenNative();

protected:
    void initializeGL() override;

private:
    velora::Gpu& m_gpu;
    KivoGPUContext* m_shareContext;
};

#endif
