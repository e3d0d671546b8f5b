#ifndef GUI_VIEWER_KIVOGPUMAINWINDOW_H
#define GUI_VIEWER_KIVOGPUMAINWINDOW_H

#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/viewer/KivoGPUContextManager.h"

class KivoApplication;

// The OpenGL-capable main window: owns the process's one GPU device and its context manager.
// GPU failures are shown in message boxes and leave a window without a working GPU.
class KivoGPUMainWindow : public KivoMainWindow, public veloraWindow
{
    Q_OBJECT

public:
    explicit KivoGPUMainWindow(KivoApplication& application);
    ~KivoGPUMainWindow() override;

    velora::Gpu& gpu() { return m_gpu; }
    KivoGPUContextManager& gpuContextManager() { return m_contextManager; }

    // Worked out once and cached for the life of the window.
    bool hasOpenGLSupport();

    void run() override;
    void close() override;
    void toggleFullscreen() override;
    void showWindow() override;
    void hideWindow() override;
    void setWindowTitle(const std::string& title) override;
    void invalidateCtrl(guiControl* control) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void getMousePos(int& x, int& y) override;
    void centerMousePointer() override;
    void showMousePointer() override;
    void hideMousePointer() override;
    void showArrowCursor() override;
    void showWaitCursor() override;

    using QMainWindow::close;
    using QMainWindow::setWindowTitle;

private:
    // Declared in this order so that the context manager goes before the device.
    velora::Gpu m_gpu;
    KivoGPUContextManager m_contextManager;
    bool m_openGLSupportKnown;
    bool m_openGLSupport;
};

#endif
