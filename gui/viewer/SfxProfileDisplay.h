#ifndef GUI_VIEWER_SFXPROFILEDISPLAY_H
#define GUI_VIEWER_SFXPROFILEDISPLAY_H

#include "foundation/ErrorValue.h"
#include "gpu/src/shader/Shader.h"

#include <QObject>

#include <string>

class KivoView;
class KivoViewer;

namespace Kivo
{
namespace Viewer
{
class SfxProfiles;

// One band of the line profiles: red, green and blue curves of one image row or column,
// fetched by the vertex shader straight from the image texture.
class SfxProfileDisplay : public QObject
{
    Q_OBJECT

public:
    enum displayType
    {
        Horizontal = 0,
        Vertical = 1
    };

    SfxProfileDisplay(SfxProfiles& profiles, displayType type);

    ErrorValue create();
    ErrorValue createShader();
    ErrorValue render(int x, int y, int length, int size, bool red, bool green, bool blue, float alpha);

    static std::string vertexShaderText(displayType type);
    static std::string fragmentShaderText();

private:
    SfxProfiles& m_profiles;
    KivoViewer& m_viewer;
    KivoView& m_view;
    displayType m_type;
    velora::Shader m_shader;
};
} // namespace Viewer
} // namespace Kivo

#endif
