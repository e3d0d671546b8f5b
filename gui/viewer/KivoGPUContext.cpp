// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoGPUContext.h"


#include <QMessageBox>

KivoGPUContext::KivoGPUContext(velora::Gpu& gpu, KivoGPUContext* shareContext, QWidget* parent)
    : QGLWidget(contextFormat(), parent, shareContext), m_gpu(gpu), m_shareContext(shareContext)
{
}

KivoGPUContext::~KivoGPUContext() {}

QGLFormat KivoGPUContext::contextFormat()
{
    QGLFormat format(QGL::FormatOptions(0xA7), 0);
    format.setProfile(QGLFormat::CompatibilityProfile);
    return format;
}

void KivoGPUContext::makeHiddenNative()
{
    // A widget with a parent is meant to be seen, so it must not get the attribute below.
    if (parentWidget())
        return;
    setAttribute(Qt::WA_DontShowOnScreen);
    // Asking for the id makes Qt create the native window now instead of at the first show.
    winId();
}

ErrorValue KivoGPUContext::create()
{
    ErrorValue result;
    try
    {
        // The window has to exist before glInit, which makes the context current and calls
        // initializeGL.
        makeHiddenNative();
        glInit();
    }
    catch (ErrorValue& e)
    {
        result = e;
    }
    return result.propagate("Error creating gpu context.");
}

void KivoGPUContext::makeCurrent()
{
    QGLWidget::makeCurrent();
}

void KivoGPUContext::initializeGL()
{
    QGLWidget::initializeGL();
    // Must be set before glewInit, so that GLEW also loads entry points of extensions the driver
    // does not list.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        QMessageBox::critical(nullptr, "Kivo Context", "Error initializing OpenGL extensions.", QMessageBox::Ok);
}
