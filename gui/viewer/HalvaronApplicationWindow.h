#ifndef GUI_VIEWER_HALVARONAPPLICATIONWINDOW_H
#define GUI_VIEWER_HALVARONAPPLICATIONWINDOW_H

#include "gui/viewer/KivoGPUMainWindow.h"

class KivoApplication;

namespace Zr
{
class ZrImagePump;
class ZrCredentials;
class ZrJobEditor;
class ZrNodeMatrixEditor;
class ZrViewer;
} // namespace Zr

namespace Kivo
{
namespace HalvaronLib
{
// The application window as the components see it: the GPU main window plus access to the
// parts the main window created. Components receive the main window as this type.
class HalvaronApplicationWindow : public KivoGPUMainWindow
{
public:
    explicit HalvaronApplicationWindow(KivoApplication& application) : KivoGPUMainWindow(application) {}
    ~HalvaronApplicationWindow() override {}

    virtual Zr::ZrImagePump* imagePump() = 0;
    virtual Zr::ZrCredentials* credentials() = 0;
    virtual Zr::ZrJobEditor* jobEditor() = 0;
    virtual Zr::ZrNodeMatrixEditor* nodeMatrixEditor() = 0;
    virtual Zr::ZrViewer* viewer() = 0;
};
} // namespace HalvaronLib
} // namespace Kivo

#endif
