// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoViewSfxDeadPixel.h"

#include "foundation/ErrorValue.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "gpu/src/property/BindableProperty.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewSfxDeadPixelDialog.h"
#include "gui/viewer/KivoViewer.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextStream>

#include <cstring>

// Uses the view while it is still under construction, so only what its base classes provide, such
// as gpuWindow(), can be relied on. The dialog does not edit the list itself: its signals lead to
// addDeadPixel and removeDeadPixel.
KivoViewSfxDeadPixel::KivoViewSfxDeadPixel(KivoView& view)
    : KivoViewSfx(view), m_gpu(view.gpuWindow().gpu()), m_shader(m_gpu), m_mask(m_gpu), m_inspecting(false)
{
    setObjectName("KivoViewSfxDeadPixel");
    m_dialog.reset(new KivoViewSfxDeadPixelDialog(view, *this, &view));
    connect(m_dialog.get(), &KivoViewSfxDeadPixelDialog::addDeadPixel, this, &KivoViewSfxDeadPixel::addDeadPixel);
    connect(m_dialog.get(), &KivoViewSfxDeadPixelDialog::removeDeadPixel, this, &KivoViewSfxDeadPixel::removeDeadPixel);
}

KivoViewSfxDeadPixel::~KivoViewSfxDeadPixel() = default;

ErrorValue KivoViewSfxDeadPixel::create()
{
    ErrorValue e;
    // Without OpenGL support this reports success but skips the base create(), so the effect can
    // never be enabled.
    if (!view().gpuWindow().hasOpenGLSupport())
        return e;
    e = createShader();
    if (!e.isError())
        e = KivoViewSfx::create();
    return e.propagate("Error creating sfx dead pixel.");
}

// Drops all entries, the extra ones included, and replaces the mask with one that has not been
// created.
void KivoViewSfxDeadPixel::clear()
{
    m_deadPixels.clear();
    m_mask = velora::Texture(m_gpu);
}

// Starts from an empty list, so a failed read leaves no old pixels behind. It also removes extra
// pixels, so the extra file has to be loaded after this one. The result is kept in m_error, which
// render() shows in place of the image.
ErrorValue KivoViewSfxDeadPixel::loadDeadPixelFile(const QString& path)
{
    clear();
    QByteArray content;
    ErrorValue e = KivoDeadPixelFiles::readDataFile(path, content);
    if (!e.isError())
    {
        int lines = 0;
        KivoDeadPixelFiles::parseDataFile(content, m_deadPixels, lines);
        if (lines > KivoDeadPixelFiles::maxLines)
            KivoMessageBox::information(&view(), calibratorTitle(),
                                        QString("The file holds %1 dead pixels; only the first %2 are marked in "
                                                "the view.")
                                            .arg(lines)
                                            .arg(KivoDeadPixelFiles::maxLines));
        e = updateDeadPixelTexture();
        e.propagate("Updating dead pixel failed.");
    }
    m_error = e;
    m_dialog->update();
    return e.propagate("Failed loading dead pixel file '%s'.", path.toLocal8Bit().constData());
}

// Appends to the current list and does not rebuild the mask; the new pixels become visible with
// the next update().
ErrorValue KivoViewSfxDeadPixel::loadDeadExtraPixelFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return ErrorValue("Failed to open extra dead pixel file '%s'.", path.toLocal8Bit().constData());
    // Set only once the file has opened, so a failed open keeps the earlier path. Later additions
    // and removals are written to this path.
    m_extraFileName = path;
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    QStringList skipped;
    KivoDeadPixelFiles::parseExtraFile(lines, m_deadPixels, skipped);
    for (const QString& line : skipped)
        ErrorMacros::logWarMessage("KivoViewSfxDeadPixel::loadDeadExtraPixelFile",
                                   "Skipped line of extra dead pixel file '%s': '%s'", path.toLocal8Bit().constData(),
                                   line.toLocal8Bit().constData());
    m_dialog->update();
    return ErrorValue();
}

void KivoViewSfxDeadPixel::writeExtraDeadPixelFile()
{
    if (m_extraFileName.isEmpty())
        return;
    // A failed write keeps the previous file; it is not reported to the user.
    KivoDeadPixelFiles::writeExtraFile(m_extraFileName, m_deadPixels);
}

// Accepts only pixels flagged as extra. A duplicate is reported and changes nothing; otherwise the
// list, dialog, mask and file are brought up to date in turn.
void KivoViewSfxDeadPixel::addDeadPixel(KivoViewSfxDeadPixel::DeadPixel pixel)
{
    if (!pixel.extra)
        return;
    for (const DeadPixel& p : m_deadPixels)
    {
        if (p == pixel)
        {
            KivoMessageBox::information(
                &view(), calibratorTitle(),
                QString("Dead pixel at position %1x%2 already in the list.").arg(pixel.x).arg(pixel.y));
            return;
        }
    }
    // The colour is derived from the position and replaces whatever the caller set; the parameter
    // is a copy, so the caller's pixel is untouched.
    pixel.color = KivoDeadPixelFiles::colorAt(pixel.x, pixel.y);
    m_deadPixels.push_back(pixel);
    m_dialog->update();
    updateDeadPixelTexture();
    writeExtraDeadPixelFile();
}

void KivoViewSfxDeadPixel::removeDeadPixel(KivoViewSfxDeadPixel::DeadPixel pixel)
{
    if (!pixel.extra)
        return;
    for (auto it = m_deadPixels.begin(); it != m_deadPixels.end(); ++it)
    {
        if (*it == pixel)
        {
            m_deadPixels.erase(it);
            m_dialog->update();
            updateDeadPixelTexture();
            writeExtraDeadPixelFile();
            // Must leave the loop here, because erase() has invalidated the iterator.
            return;
        }
    }
}

ErrorValue KivoViewSfxDeadPixel::update()
{
    return updateDeadPixelTexture();
}

// Rebuilds the mask from the list at the size of the current image, so that one texel stands for
// one image pixel. It has to run again whenever the list or the image size changes, and it fails
// when there is no valid image.
ErrorValue KivoViewSfxDeadPixel::updateDeadPixelTexture()
{
    velora::Texture& image = view().getImage();
    ErrorValue e;
    if (!image.isValid())
        e = ErrorValue("No viewer image available.");
    else
    {
        const int width = image.width();
        const int height = image.height();
        m_mask = velora::Texture(m_gpu);
        e = m_mask.create(width, height, 1, GL_TEXTURE_RECTANGLE_ARB, GL_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE,
                          GL_CLAMP_TO_EDGE);
        if (!e.isError())
        {
            void* pointer = nullptr;
            ErrorValue mapped = m_gpu.memoryManager()->map(m_mask, pointer, veloraMemoryManager::WRITE);
            if (mapped.isError())
                return mapped;
            uint16_t* texels = static_cast<uint16_t*>(pointer);
            // Unmarked texels must be 0, because the shader discards them by value. The size_t
            // cast keeps the product out of int range limits: 50000 x 50000 texels would already
            // overflow an int.
            std::memset(texels, 0, sizeof(uint16_t) * (size_t)width * height);
            e = KivoDeadPixelFiles::fillMask(m_deadPixels, width, height, texels);
            // Unmapped before the result of fillMask is looked at, so the texture does not stay
            // mapped when filling fails.
            ErrorValue unmapped = m_gpu.memoryManager()->unmap(m_mask, veloraMemoryManager::WRITE);
            if (unmapped.isError())
                return unmapped;
            if (!e.isError())
                e = createShader();
        }
    }
    m_error = e;
    return e.propagate("Updating dead pixel texture failed.");
}

// Builds the program text for the current inspection state: all marked pixels red, or, while
// inspecting, the inspected one red and the others yellow. The position is written in as a
// constant, so the shader must be built again when it changes.
std::string KivoViewSfxDeadPixel::fragmentShaderText() const
{
    std::string text = "#extension GL_ARB_texture_rectangle : enable\n"
                       "uniform sampler2DRect uDeadPixel;\n"
                       "void main()\n"
                       "{\n"
                       "    vec2 coord = gl_TexCoord[0].st;\n"
                       // Marked texels hold 0xFFFF, which some drivers sample just below 1.0.
                       "    if (texture2DRect(uDeadPixel, coord).r < 0.5)\n"
                       "        discard;\n";
    if (m_inspecting)
        text += "    if (floor(coord) == vec2(" + velora::Shader::getStringValue(m_inspected.x) + ", " +
                velora::Shader::getStringValue(m_inspected.y) +
                "))\n"
                "        gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
                "    else\n"
                "        gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);\n";
    else
        text += "    gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n";
    return text + "}\n";
}

ErrorValue KivoViewSfxDeadPixel::createShader()
{
    if (!view().gpuWindow().hasOpenGLSupport())
        return ErrorValue();
    const std::string vertex = "void main()\n"
                               "{\n"
                               "    gl_Position = ftransform();\n"
                               "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                               "}\n";
    ErrorValue e = m_shader.apply("", vertex, fragmentShaderText());
    if (!e.isError())
    {
        try
        {
            velora::scoped_bind bound(m_shader);
            // Unit 0 is the one render() binds the mask to. Setting a uniform this way needs the
            // program bound, and a thrown error becomes the return value.
            m_shader.setUniform("uDeadPixel", 0);
        }
        catch (ErrorValue& err)
        {
            e = err;
        }
    }
    return e.propagate("Error creating dead pixel shader.");
}

// Starting an inspection zooms in and centres the pixel; ending it only restores the colours and
// leaves zoom and scroll position alone.
void KivoViewSfxDeadPixel::inspectPixel(DeadPixel& pixel, bool inspect)
{
    m_inspected = pixel;
    m_inspecting = inspect;
    if (!inspect)
    {
        createShader();
        view().update();
        return;
    }
    KivoViewer& viewer = view().viewer();
    // Holds back repaints so that the zoom, both scroll steps and the new shader appear together.
    // Enabling updates again makes Qt schedule the repaint.
    viewer.setUpdatesEnabled(false);
    viewer.setZoom(12.0f, 12.0f, false);
    // Half the visible width in image pixels is subtracted to centre the pixel: a view 1200 wide
    // shows 100 pixels at zoom 12, so x 300 scrolls to 250.
    viewer.hScrollbar()->setValue((int)(pixel.x - view().width() / 12.0 * 0.5));
    viewer.vScrollbar()->setValue((int)(pixel.y - view().height() / 12.0 * 0.5));
    createShader();
    viewer.setUpdatesEnabled(true);
}

ErrorValue KivoViewSfxDeadPixel::render()
{
    // A stored error is handed to the view for display, and this method still reports success. The
    // copy is needed because setError takes a non-const reference.
    if (m_error.isError())
    {
        ErrorValue error = m_error;
        view().setError(error);
        return ErrorValue();
    }
    // This effect draws the image itself, and does so first because the mask goes on top.
    view().renderImage(0, 0, false);
    if (!m_mask.isValid())
        return ErrorValue();
    try
    {
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        velora::scoped_bind shader(m_shader);
        velora::scoped_bind texture(m_mask, 0);
        m_mask.render(0, velora::Texture::MirrorVertical);
    }
    catch (ErrorValue&)
    {
        // The mask is an overlay: without it the image is still shown.
    }
    return ErrorValue();
}

void KivoViewSfxDeadPixel::enable()
{
    KivoViewSfx::enable();
    // The base refuses when create() did not complete; the dialog must then stay hidden.
    if (!enabled())
        return;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the dialog 10 pixels from the right edge of the available area: with a width of 1920
    // starting at 0 and a dialog 300 wide, x is 1610.
    m_dialog->move(area.x() + area.width() - m_dialog->width() - 10, (area.height() - m_dialog->height()) / 2);
    m_dialog->show();
}

void KivoViewSfxDeadPixel::disable()
{
    KivoViewSfx::disable();
    m_dialog->hide();
    // Clears the view's message only if this effect has an error of its own, so errors from
    // elsewhere survive. m_error is kept, and render() shows it again if the effect is enabled
    // later.
    if (m_error.isError())
    {
        ErrorValue none;
        view().setError(none);
    }
}
