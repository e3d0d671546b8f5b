#ifndef GUI_VIEWER_KIVOGPUWIDGET_H
#define GUI_VIEWER_KIVOGPUWIDGET_H

#include "gui/viewer/KivoGPUContext.h"

class KivoGPUMainWindow;

// Base of the interface's OpenGL widgets: its context shares objects with the main context, so
// textures made by engine threads can be drawn here.
class KivoGPUWidget : public KivoGPUContext
{
    Q_OBJECT

public:
    KivoGPUWidget(KivoGPUMainWindow& window, QWidget* parent);
    ~KivoGPUWidget() override;

    KivoGPUMainWindow& gpuWindow() { return m_window; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    // Subclasses call this first.
    void paintGL() override;

private:
    KivoGPUMainWindow& m_window;
};

#endif
