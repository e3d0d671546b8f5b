// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/SfxProfileDisplay.h"

#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/shapes/oglShapes.h"
#include "gpu/src/texture/Texture.h"
#include "gui/viewer/KivoGLGuards.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/SfxProfiles.h"

#include <algorithm>

namespace Kivo
{
namespace Viewer
{
SfxProfileDisplay::SfxProfileDisplay(SfxProfiles& profiles, displayType type)
    : m_profiles(profiles), m_viewer(profiles.view().viewer()), m_view(profiles.view()), m_type(type),
      m_shader(profiles.view().gpuWindow().gpu())
{
    setObjectName("SfxProfileDisplay");
}

std::string SfxProfileDisplay::vertexShaderText(displayType type)
{
    // Rectangle textures are addressed in pixels, and the added 0.5 hits the pixel centre. Vertex
    // 7 with the view scrolled to 100 reads column 107 of the profile row, or row 107 of the
    // profile column.
    const std::string coord = type == Horizontal ? "vec2(gl_Vertex.x + uPositionOnImage + 0.5, uProfilePosition + 0.5)"
                                                 : "vec2(uProfilePosition + 0.5, gl_Vertex.x + uPositionOnImage + 0.5)";
    // Zero lies at the band edge next to the image in both cases. The horizontal band's y grows
    // towards the image, so the value is flipped; the rotated vertical band's y grows away from
    // it, so it is not.
    const std::string position = type == Horizontal ? "vec4(gl_Vertex.x + uOffset, 1.0 - v, gl_Vertex.z, gl_Vertex.w)"
                                                    : "vec4(gl_Vertex.x + uOffset, v, gl_Vertex.z, gl_Vertex.w)";
    // uColor has a single 1, so the product keeps one channel and the sum c.r + c.g + c.b is that
    // channel's value. uOffset is added before the matrix applies the zoom, so it counts image
    // pixels.
    return "#version 120\n"
           "#extension GL_EXT_gpu_shader4 : enable\n"
           "#extension GL_ARB_texture_rectangle : enable\n"
           "uniform sampler2DRect uImage;\n"
           "uniform vec3 uColor;\n"
           "uniform float uProfilePosition;\n"
           "uniform float uPositionOnImage;\n"
           "uniform float uOffset;\n"
           "void main()\n"
           "{\n"
           "    vec3 c = texture2DRect(uImage, " +
           coord +
           ").rgb * uColor;\n"
           "    float v = gl_Vertex.y == 0.0 ? c.r + c.g + c.b : 0.0;\n"
           "    gl_FrontColor = vec4(uColor, 1.0);\n"
           "    gl_Position = gl_ModelViewProjectionMatrix * " +
           position +
           ";\n"
           "}\n";
}

std::string SfxProfileDisplay::fragmentShaderText()
{
    return "#version 120\n"
           "#extension GL_EXT_gpu_shader4 : enable\n"
           "void main()\n"
           "{\n"
           "    gl_FragColor = gl_Color;\n"
           "}\n";
}

ErrorValue SfxProfileDisplay::create()
{
    // Without OpenGL this reports success and leaves the shader unbuilt.
    if (!m_view.gpuWindow().hasOpenGLSupport())
        return ErrorValue();
    ErrorValue e = createShader();
    return e.propagate("Error creating sfx profile display.");
}

ErrorValue SfxProfileDisplay::createShader()
{
    ErrorValue e = m_shader.apply("", vertexShaderText(m_type), fragmentShaderText());
    if (!e.isError())
    {
        // Errors thrown while binding or setting the uniform are turned into the return value,
        // like a failed apply().
        try
        {
            velora::scoped_bind bound(m_shader);
            m_shader.setUniform("uImage", 0);
        }
        catch (ErrorValue& err)
        {
            e = err;
        }
    }
    return e.propagate("Internal shader error.");
}

ErrorValue SfxProfileDisplay::render(int x, int y, int length, int size, bool red, bool green, bool blue, float alpha)
{
    // SfxProfiles passes the view's extent minus the other band, which can drop to zero or below
    // in a small view. Nothing is drawn then, and that is not an error.
    if (length < 1 || size < 1)
        return ErrorValue();
    ErrorValue e;
    try
    {
        // The coordinates rely on the caller's projection: one unit per pixel, y pointing down.
        KivoGLMatrixGuard matrix(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef((float)x, (float)y, 0.0f);
        if (m_type == Vertical)
        {
            // Turns the band so that its length runs down the view. A local point (along, across)
            // lands at (x + size - across, y + along): with size 120, (10, 0) goes to (120, 10)
            // and (10, 120) to (0, 10).
            glTranslatef((float)size, 0.0f, 0.0f);
            glRotatef(-90.0f, 0.0f, 0.0f, -1.0f);
        }
        // Cuts alpha down to steps of 1/255: 0.5 becomes 127/255, about 0.498.
        const float a = (float)(int)(alpha * 255) / 255.0f;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        oglShapes::drawFlatQuad(0, 0, length, size, Tuple4<float>(0x28 / 255.0f, 0x28 / 255.0f, 0x2A / 255.0f, a));
        glDisable(GL_BLEND);

        glLineWidth(1.0f);
        glColor4f(0x38 / 255.0f, 0x38 / 255.0f, 0x3A / 255.0f, a);
        glBegin(GL_LINES);
        for (int i = 0; i <= 10; ++i)
        {
            // Eleven lines at tenths of the length, with the outermost pulled half a pixel inside
            // the band. A length of 500 gives 0.5, 50, 100 and so on up to 499.5.
            const float across = std::min(std::max(i * length / 10.0f, 0.5f), length - 0.5f);
            glVertex2f(across, 0.5f);
            glVertex2f(across, size + 0.5f);
            const float along = std::min(std::max(i * size / 10.0f, 0.5f), size - 0.5f);
            glVertex2f(0.5f, along);
            glVertex2f(length + 0.5f, along);
        }
        glEnd();

        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        velora::Texture& image = m_view.getImage();
        // Without a valid image the background and grid remain, with no curves.
        if (image.isValid())
        {
            velora::scoped_bind shader(m_shader);
            velora::scoped_bind texture(image, 0);
            m_shader.setUniform("uImage", 0);
            // The cast requires both enums to give Horizontal and Vertical the same values.
            m_shader.setUniform("uProfilePosition", (float)m_profiles.position((SfxProfiles::profileType)m_type));
            m_shader.setUniform("uPositionOnImage",
                                (float)(m_type == Horizontal ? m_viewer.getPosX() : m_viewer.getPosY()));
            m_shader.setUniform("uOffset",
                                m_type == Horizontal ? m_view.getContentXOffset() : m_view.getContentYOffset());
            const int count = m_type == Horizontal ? image.width() : image.height();
            // Along the band one image pixel becomes zoom screen pixels. Across it the range 0 to
            // 1 spans size - 1 pixels: value 0.25 in a horizontal band of 120 is drawn at 0.75 *
            // 119 = 89.25 from the top.
            glScalef(m_type == Horizontal ? m_viewer.getZoomX() : m_viewer.getZoomY(), (float)(size - 1), 1.0f);
            glLineWidth(1.0f);
            const bool switches[] = {red, green, blue};
            const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            for (int c = 0; c < 3; ++c)
            {
                if (!switches[c])
                    continue;
                // Set before glBegin(), since uniforms cannot be changed between glBegin() and
                // glEnd().
                m_shader.setUniform("uColor", colours[c], 3, 1);
                glBegin(GL_LINE_STRIP);
                // The vertices carry just an index; the shader looks up the height. y must be 0,
                // because the shader yields zero for other values.
                for (int i = 0; i < count; ++i)
                    glVertex2f((float)i, 0.0f);
                glEnd();
            }
        }
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    catch (ErrorValue& err)
    {
        e = err;
    }
    return e.propagate("Error rendering display.");
}
} // namespace Viewer
} // namespace Kivo
