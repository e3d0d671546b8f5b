/*
 * Gives a widget a GL context that shares with the window's main context, and has the context
 * manager switch to the main context once the widget's own is initialised. Resizing and painting
 * therefore start by making the widget's context current again.
 */
#include "gui/viewer/KivoGPUWidget.h"

#include "gui/viewer/KivoGPUMainWindow.h"

#include <QMessageBox>

KivoGPUWidget::KivoGPUWidget(KivoGPUMainWindow& window, QWidget* parent)
    : KivoGPUContext(window.gpu(), &window.gpuContextManager().mainContext(), parent), m_window(window)
{
}

KivoGPUWidget::~KivoGPUWidget() {}

void KivoGPUWidget::initializeGL()
{
    KivoGPUContext::initializeGL();
    veloraContextManager* manager = m_window.gpu().contextManager();
    // The device's own manager is preferred; the window's serves when the device reports none.
    if (!manager)
        manager = &m_window.gpuContextManager();
    ErrorValue e = manager->requestContext(nullptr);
    if (!e.isError())
        e = manager->useContext(nullptr);
    if (e.isError())
        QMessageBox::critical(this, "Kivo Viewer", QString::fromLocal8Bit(e.getMsg().c_str()), QMessageBox::Ok);
}

void KivoGPUWidget::resizeGL(int width, int height)
{
    // Qt may call this right after initializeGL, which left the main context current.
    makeCurrent();
    KivoGPUContext::resizeGL(width, height);
}

void KivoGPUWidget::paintGL()
{
    makeCurrent();
    m_window.clearWindow();
}
