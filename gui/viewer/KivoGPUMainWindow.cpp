// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoGPUMainWindow.h"


#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

// After Qt: Xlib defines names that Qt uses.
#include <GL/glx.h>

// Xlib's macros clash with Qt's names.
#undef None
#undef Bool
#undef Status

// Registered for the whole process: Qt does not count registrations, so one window's clean-up would
// take the icons from every other window still open.
static void initViewerResources()
{
    // The macro declares a function at the point of use and so cannot stand inside a namespace,
    // which is why this is a static function at file scope.
    Q_INIT_RESOURCE(KivoGPUApplication);
}

// Builds in dependency order: context manager, native handle, device, then the veloraWindow part
// and OpenGL. A failing context manager is reported but does not stop the rest; a failing device
// ends construction early, with mGpu left unassigned.
KivoGPUMainWindow::KivoGPUMainWindow(KivoApplication& application)
    : KivoMainWindow(application), veloraWindow(), m_gpu(), m_contextManager(m_gpu, *this), m_openGLSupportKnown(false),
      m_openGLSupport(false)
{
    initViewerResources();
    m_openGLSupportKnown = false;
    m_openGLSupport = false;

    ErrorValue e = m_contextManager.create();
    if (e.isError())
        QMessageBox::critical(nullptr, "Kivo Window", QString::fromLocal8Bit(e.getMsg().c_str()), QMessageBox::Ok);

    // winId() makes Qt create the native window if there is none yet, so the device gets a real
    // handle in mDc.
    mDc.set(reinterpret_cast<void*>(winId()));

    e = m_gpu.create(this, mDc, &m_contextManager);
    if (e.isError())
    {
        QMessageBox::critical(this, "Kivo Window", QString::fromLocal8Bit(e.getMsg().c_str()), QMessageBox::Ok);
        return;
    }
    // Assigned after the device exists, because the destructor takes a set mGpu as proof that
    // m_gpu can be used.
    mGpu = &m_gpu;
    // The qualified name is needed: QWidget has a create() of its own.
    veloraWindow::create("", 0, 0, 1, 1, false, true);

    e = initalizeOpenGL();
    if (e.isError())
        QMessageBox::critical(nullptr, "Kivo Window", QString::fromLocal8Bit(e.getMsg().c_str()), QMessageBox::Ok);
}

// Members are destroyed before the QWidget base, which would otherwise delete the children after
// m_gpu and m_contextManager are gone. That is why the body deletes them itself.
KivoGPUMainWindow::~KivoGPUMainWindow()
{
    if (mGpu)
    {
        m_gpu.textureManager()->printStatistic();
        mGpu = nullptr;
    }
    // Child widgets (the viewer with its textures) must go while the device they use still exists.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Direct children are enough, since each deletes its own descendants; a recursive list would
    // hold pointers already freed by their parents.
    for (QWidget* child : children)
        delete child;
}

bool KivoGPUMainWindow::hasOpenGLSupport()
{
    if (m_openGLSupportKnown)
        return m_openGLSupport;
    // Marked as known before the tests, so a failed test is cached as well and its warning is
    // printed once.
    m_openGLSupportKnown = true;
    m_openGLSupport = false;

    KivoGPUContext& main = m_contextManager.mainContext();
    if (!main.isValid())
    {
        qWarning("KivoGPUMainWindow: 'Main Context' is invalid => No OpenGL Support...");
        return false;
    }
    // GLEW's flags stay false until GLEW has been initialised, so asking too early would cache a
    // false answer.
    if (!GLEW_ARB_vertex_program || !GLEW_ARB_fragment_program)
    {
        qWarning("KivoGPUMainWindow: Shader not supported => No OpenGL Support...");
        return false;
    }
    bool direct = false;
    {
        // Direct rendering as the server reports it for the main context.
        GLXContext previous = glXGetCurrentContext();
        QGLContext* previousQt = const_cast<QGLContext*>(QGLContext::currentContext());
        // glXIsDirect needs a context to ask about, so the main one is made current for a moment.
        // Afterwards a different Qt context is put back, or the main one is released if nothing
        // was current before.
        main.makeCurrent();
        Display* display = glXGetCurrentDisplay();
        GLXContext context = glXGetCurrentContext();
        direct = display && context && glXIsDirect(display, context);
        if (previousQt && previousQt != main.context())
            previousQt->makeCurrent();
        else if (!previous)
            main.doneCurrent();
    }
    if (!direct)
    {
        qWarning("KivoGPUMainWindow: No 'Direct Rendering' support => No OpenGL Support...");
        return false;
    }
    m_openGLSupport = true;
    return true;
}

void KivoGPUMainWindow::run() {}

void KivoGPUMainWindow::close() {}

void KivoGPUMainWindow::toggleFullscreen() {}

void KivoGPUMainWindow::showWindow() {}

void KivoGPUMainWindow::hideWindow() {}

void KivoGPUMainWindow::setWindowTitle(const std::string&) {}

void KivoGPUMainWindow::invalidateCtrl(guiControl*)
{
    // The control is ignored and the whole window is scheduled for repaint; Qt merges several such
    // requests into one paint.
    update();
}

int KivoGPUMainWindow::screenWidth() const
{
    const QScreen* s = screen();
    if (!s)
        return 0;
    const QRect geometry = s->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1: a screen from 1920 to
    // 3839 is 1920 wide.
    return geometry.right() - geometry.left() + 1;
}

int KivoGPUMainWindow::screenHeight() const
{
    const QScreen* s = screen();
    if (!s)
        return 0;
    const QRect geometry = s->geometry();
    return geometry.bottom() - geometry.top() + 1;
}

void KivoGPUMainWindow::getMousePos(int& x, int& y)
{
    x = 0;
    y = 0;
}

void KivoGPUMainWindow::centerMousePointer() {}

void KivoGPUMainWindow::showMousePointer() {}

void KivoGPUMainWindow::hideMousePointer() {}

void KivoGPUMainWindow::showArrowCursor() {}

void KivoGPUMainWindow::showWaitCursor() {}
