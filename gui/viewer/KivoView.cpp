// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoView.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/property/BindableProperty.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/viewer/KivoDisplayShader.h"
#include "gui/viewer/KivoGLGuards.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoViewer.h"


#include <QAbstractSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
// Queued connections look argument types up by name, and colorPicking carries a Tuple4<int>. The
// local static makes the registration run once, with the first view, under both spellings.
void registerTupleType()
{
    static const bool registered = []()
    {
        qRegisterMetaType<Tuple4<int>>("Tuple4<int>");
        qRegisterMetaType<Tuple4i>("Tuple4i");
        return true;
    }();
    (void)registered;
}
} // namespace

// The shader and tools are just constructed here; create() sets them up and has to run before the
// view is used.
KivoView::KivoView(KivoGPUMainWindow& window, KivoViewer& viewer, bool compactHistogram)
    : KivoGPUWidget(window, &viewer), KivoViewSfxHandler(*this), m_viewer(viewer), m_image(window.gpu()),
      m_left(window.gpu()), m_right(window.gpu()), m_background{0.0f, 0.0f, 0.0f, 1.0f}, m_initialised(false),
      m_picking(false), m_zebra(false), m_upperOn(true), m_upperLimit(65535), m_lowerOn(true), m_lowerLimit(0),
      m_displayMin(0.0), m_displayMax(1.0), m_stereoTest(false), m_stereoOrientation(LeftRight), m_anamorph(0),
      m_channelView(3), m_shader(window.gpu()), m_pan(*this), m_crop(*this), m_geometry(*this), m_deadPixel(*this),
      m_histogram(*this, compactHistogram), m_profiles(*this)
{
    registerTupleType();
    setObjectName("KivoView");
    // Connected from the start, but the timer runs only while the zebra is on.
    connect(&m_repaintTimer, &QTimer::timeout, this, [this]() { update(); });
    m_zebraAnimator.create(0.0, 8.0, 0.25, true);
    setAutoFillBackground(false);
}

KivoView::~KivoView()
{
    m_repaintTimer.stop();
}

// Failures inside are thrown as ErrorValue, so that each step leaves through the single catch and
// gets the same message prefix.
ErrorValue KivoView::create()
{
    ErrorValue e;
    try
    {
        setAcceptDrops(false);
        setMouseTracking(true);
        // Qt would otherwise swap after each paintGL. This class swaps for itself, so every path
        // that draws a frame must call swapBuffers().
        setAutoBufferSwap(false);
        QSizePolicy policy = sizePolicy();
        policy.setHorizontalStretch(1);
        policy.setVerticalStretch(1);
        setSizePolicy(policy);

        if (gpuWindow().hasOpenGLSupport())
        {
            // winId() forces the native window into being, so that glInit() can set up the context
            // before the widget is first shown.
            winId();
            glInit();
        }
        if (KivoApplication* app = KivoApplication::get())
            m_errorFont = app->getTitleFontCopy();
        m_errorFont.setPixelSize(12);

        e = createShader();
        if (e.isError())
            throw e;
        e = KivoViewSfxHandler::create();
        if (e.isError())
            throw e;
        e = m_pan.create();
        if (e.isError())
            throw e;
        m_pan.enable();
        // Panning is the tool that is on at the start; these are created too, then switched off
        // until asked for.
        KivoViewSfx* disabled[] = {&m_crop, &m_geometry, &m_deadPixel, &m_profiles};
        for (KivoViewSfx* sfx : disabled)
        {
            e = sfx->create();
            if (e.isError())
                throw e;
            sfx->disable();
        }
        // The histogram is optional: without it the view still works.
        m_histogram.create();
        m_histogram.disable();

        add(&m_crop);
        add(&m_geometry);
        add(&m_profiles);
        add(&m_pan);
        add(&m_deadPixel);
        add(&m_histogram);
        e = ErrorValue();
    }
    catch (ErrorValue& err)
    {
        e = err;
    }
    return e.propagate("Error creating view component.");
}

// Plane count, display range, channel view and zebra are built into the shader's text, so a change
// to one of them needs createShader(). The zebra limits and animation are uniforms and need just a
// repaint. Three planes are assumed while there is no single image.
std::string KivoView::fragmentShaderText()
{
    KivoDisplayShader::Settings s;
    s.planes = m_image.isValid() ? m_image.planes() : 3;
    s.minimum = m_displayMin;
    s.maximum = m_displayMax;
    s.channelView = m_channelView;
    s.zebra = m_zebra;
    return KivoDisplayShader::fragmentText(s);
}

// Without OpenGL support this reports success and builds nothing; renderImage() then draws without
// the shader.
ErrorValue KivoView::createShader()
{
    const std::string vertex = KivoDisplayShader::vertexText();
    const std::string fragment = fragmentShaderText();
    ErrorValue e;
    if (gpuWindow().hasOpenGLSupport())
    {
        try
        {
            // Initialises once; later calls only make the context current.
            winId();
            glInit();
            // The program is shared; it is built in the main context like the other objects.
            makeCurrent();
            e = m_shader.apply("", vertex, fragment);
            if (!e.isError())
            {
                // Uniform values belong to the program, so this one is set again after each build,
                // while the program is bound.
                velora::scoped_bind bound(m_shader);
                m_shader.setUniform("uImage", 0);
            }
        }
        catch (ErrorValue& err)
        {
            e = err;
        }
    }
    return e.propagate("Error creating shader.");
}

ErrorValue KivoView::setImage(velora::Texture& texture)
{
    ErrorValue e;
    // Clears an earlier failure; otherwise paintGL() would go on showing the message instead of
    // the new image.
    m_error = ErrorValue();
    // Compared before m_image is overwritten. Going from one plane to three rebuilds the shader;
    // three to three keeps it. The first image, or one that follows a stereo pair, rebuilds as
    // well.
    const bool rebuild = texture.isValid() && (!m_image.isValid() || texture.planes() != m_image.planes());
    m_image = texture;
    // A single image and a stereo pair exclude each other, so the pair is released here.
    if (m_left.isValid())
        m_left = velora::Texture(gpuWindow().gpu());
    if (m_right.isValid())
        m_right = velora::Texture(gpuWindow().gpu());
    if (rebuild)
        e = createShader();
    if (!e.isError())
    {
        // The active tool is told before the signal goes out, so listeners to imageChanged find it
        // already updated.
        if (KivoViewSfx* sfx = enabledSfx())
            sfx->imageUpdated(m_image);
        emit imageChanged();
        update();
        return e;
    }
    setError(e);
    return e.propagate("Error setting image.");
}

ErrorValue KivoView::setStereoImage(velora::Texture& left, velora::Texture& right)
{
    m_error = ErrorValue();
    ErrorValue e;
    // Asks the format the context really obtained, not the one requested. On refusal the old
    // textures stay, but the error message covers them until an image is set successfully.
    if (!format().stereo())
        e = ErrorValue("Stereo is not supported on this system.");
    else
    {
        m_left = left;
        m_right = right;
        // m_image takes precedence over the pair in firstValidTexture() and renderImage(), so it
        // has to go for the pair to show.
        if (m_image.isValid())
            m_image = velora::Texture(gpuWindow().gpu());
        if (KivoViewSfx* sfx = enabledSfx())
            sfx->imageUpdated(m_left);
        emit imageChanged();
        update();
        return e;
    }
    setError(e);
    return e.propagate("Error setting image.");
}

void KivoView::setError(ErrorValue& error)
{
    // A value without an error clears the stored one, but does not ask for a repaint.
    m_error = error;
    if (m_error.isError())
        update();
}

void KivoView::setDisplayRange(double minimum, double maximum)
{
    // A range that the shader class rejects is ignored, and the previous one stays in force.
    if (!KivoDisplayShader::isValidRange(minimum, maximum))
        return;
    m_displayMin = minimum;
    m_displayMax = maximum;
    createShader();
    update();
}

void KivoView::enableZebra(bool on)
{
    m_zebra = on;
    if (on)
    {
        m_zebraAnimator.start();
        // Repaints about 24 times a second (1000 / 41) to keep the pattern moving, even if nothing
        // else changes.
        m_repaintTimer.start(41);
    }
    else
    {
        m_repaintTimer.stop();
        m_zebraAnimator.stop();
    }
    createShader();
    update();
}

void KivoView::setZebraUpperLimit(bool on, int limit)
{
    m_upperOn = on;
    m_upperLimit = limit;
    // The limit is sent as a uniform with the next frame, so no shader rebuild is needed.
    update();
}

void KivoView::setZebraLowerLimit(bool on, int limit)
{
    m_lowerOn = on;
    m_lowerLimit = limit;
    update();
}

// 0, 1 and 2 select red, green and blue; 3 shows all channels.
void KivoView::setChannelView(int view)
{
    m_channelView = view;
    createShader();
    update();
}

void KivoView::enableRedChannel(bool on)
{
    // Switching off returns to all channels, whichever one was showing: turning red off while
    // green is shown ends the green view too.
    setChannelView(on ? 0 : 3);
}

void KivoView::enableGreenChannel(bool on)
{
    setChannelView(on ? 1 : 3);
}

void KivoView::enableBlueChannel(bool on)
{
    setChannelView(on ? 2 : 3);
}

void KivoView::enableAllChannels()
{
    setChannelView(3);
}

void KivoView::setStereoOrientation(StereoOrientation orientation)
{
    m_stereoOrientation = orientation;
    update();
}

void KivoView::enableStereoTest(bool on)
{
    // Takes effect when a stereo pair is loaded and no single image is, since renderImage() checks
    // m_image first and paintGL() stops early without a texture.
    m_stereoTest = on;
    update();
}

void KivoView::setAnamorph(int mode)
{
    m_anamorph = mode;
    // The mode alters the reported image size, so the viewer recalculates before it fits the zoom.
    m_viewer.recalculate();
    m_viewer.zoomFit(true);
    update();
}

void KivoView::setAnamorphOff()
{
    setAnamorph(0);
}

void KivoView::setAnamorphVerticalCompressed()
{
    setAnamorph(1);
}

void KivoView::setAnamorphHorizontalStretched()
{
    setAnamorph(2);
}

void KivoView::setBackgroundColor(float red, float green, float blue)
{
    // Just stored: the colour appears with the next repaint, which the caller has to request.
    m_background[0] = red;
    m_background[1] = green;
    m_background[2] = blue;
    m_background[3] = 1.0f;
}

// Settles which texture gives the size: the single image first, then left, then right. Null means
// that there is nothing to draw.
velora::Texture* KivoView::firstValidTexture()
{
    if (m_image.isValid())
        return &m_image;
    if (m_left.isValid())
        return &m_left;
    if (m_right.isValid())
        return &m_right;
    return nullptr;
}

int KivoView::getImageWidth()
{
    velora::Texture* t = firstValidTexture();
    // 1 instead of 0 keeps ratios built from the size free of a division by zero.
    if (!t)
        return 1;
    // Mode 2 doubles the width: 1920 x 1080 is treated as 3840 x 1080.
    return static_cast<int>(t->width() * (m_anamorph == 2 ? 2.0 : 1.0));
}

int KivoView::getImageHeight()
{
    velora::Texture* t = firstValidTexture();
    if (!t)
        return 1;
    // Mode 1 halves the height, dropping a fraction: 1080 becomes 540 and 1081 also 540.
    return static_cast<int>(t->height() * (m_anamorph == 1 ? 0.5 : 1.0));
}

int KivoView::getContentWidth()
{
    // An active tool may lay out an area of a different size from the image, so it is asked first.
    KivoViewSfx* sfx = enabledSfx();
    return sfx ? sfx->getContentWidth() : getImageWidth();
}

int KivoView::getContentHeight()
{
    KivoViewSfx* sfx = enabledSfx();
    return sfx ? sfx->getContentHeight() : getImageHeight();
}

// Gives the left margin that centres the content, in image pixels because it is applied under the
// zoom. A view 1000 wide showing 400 pixels at zoom 2 gives (1000 - 800) / 4 = 50, which is 100 on
// screen. The zoom must not be zero.
float KivoView::getContentXOffset()
{
    // A scrollbar in use means that the scroll position places the content, so no margin is added.
    // Unlike isVisible(), isHidden() does not depend on the parent being shown yet.
    if (!m_viewer.hScrollbar()->isHidden())
        return 0.0f;
    const float zx = m_viewer.getZoomX();
    return (width() - getContentWidth() * zx) / (2.0f * zx);
}

float KivoView::getContentYOffset()
{
    if (!m_viewer.vScrollbar()->isHidden())
        return 0.0f;
    const float zy = m_viewer.getZoomY();
    return (height() - getContentHeight() * zy) / (2.0f * zy);
}

void KivoView::initializeGL()
{
    KivoGPUWidget::initializeGL();
    m_initialised = true;
}

void KivoView::resizeGL(int w, int h)
{
    // Comes first because it makes this widget's context current for the GL calls below.
    KivoGPUWidget::resizeGL(w, h);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so without the reset successive resizes would pile
    // up. Top is 0 and bottom the height, which gives one unit per pixel with y running down, as
    // in Qt.
    glLoadIdentity();
    // A view laid out with no width or height (hidden, squeezed) would make glOrtho fail with an
    // error that stays queued and is reported by the next GL check, e.g. the shader build.
    glOrtho(0.0, std::max(w, 1), std::max(h, 1), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void KivoView::paintGL()
{
    // Set at the end of initializeGL(); before that there is no context ready for drawing.
    if (!m_initialised)
        return;
    // Makes the context current for both the error path and the normal drawing.
    KivoGPUWidget::paintGL();
    if (m_error.isError())
    {
        renderErrorMessage();
        return;
    }
    try
    {
        // Held until the try block is left, swap included, and released before the catch runs. It
        // keeps out other users of the context manager's mutex during the frame.
        boost::mutex::scoped_lock lock(gpuWindow().gpuContextManager().mutex());
        // Stereo drawing leaves a single eye's buffer selected, so the target is chosen anew for
        // each frame.
        glDrawBuffer(GL_BACK);
        glClearColor(m_background[0], m_background[1], m_background[2], m_background[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!firstValidTexture())
        {
            // The cleared buffer still has to be swapped in, or the last image would stay on
            // screen.
            swapBuffers();
            return;
        }
        {
            // Popped on every way out, also when an effect fails.
            KivoGLMatrixGuard matrix(GL_MODELVIEW);
            // GL applies these in reverse to a vertex: margin, then scroll position, then zoom.
            // Position and margin are therefore in image pixels: at zoom 2 and position 100, with
            // no margin, image column 150 lands at (150 - 100) * 2 = 100.
            glScalef(m_viewer.getZoomX(), m_viewer.getZoomY(), 0.0f);
            glTranslatef(static_cast<float>(-m_viewer.getPosX()), static_cast<float>(-m_viewer.getPosY()), 0.0f);
            glTranslatef(getContentXOffset(), getContentYOffset(), 0.0f);
            ErrorValue e;
            // Tested on its own because the histogram can be on together with one of the tools
            // below.
            if (m_histogram.enabled())
            {
                e = m_histogram.render();
                if (e.isError())
                    throw e;
            }
            // One branch draws the content, in this order of precedence; the plain image is drawn
            // when none of the three tools is on.
            if (m_deadPixel.enabled())
                e = m_deadPixel.render();
            else if (m_geometry.enabled())
                e = m_geometry.render();
            else if (m_profiles.enabled())
                e = m_profiles.render();
            else
                renderImage(0, 0, false);
            if (e.isError())
                throw e;
            // Comes after the content so that the crop drawing lies on top of it.
            if (m_crop.enabled())
            {
                e = m_crop.render();
                if (e.isError())
                    throw e;
            }
        }
        swapBuffers();
        // Runs after the swap, so an error found here does not hold back the finished frame.
        velora::Gpu::throwError();
    }
    catch (ErrorValue& e)
    {
        // Stores the error and schedules another paint, which shows the message in place of the
        // image.
        setError(e);
    }
}

void KivoView::renderImage(int x, int y, bool mirrored)
{
    if (!firstValidTexture())
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The shift is in image pixels, since the caller's zoom is already on the matrix.
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const float w = static_cast<float>(getImageWidth());
    const float h = static_cast<float>(getImageHeight());
    // The vertical flip is part of the normal drawing, so mirrored adds just a horizontal one.
    const velora::Texture::eMirror mirror = mirrored ? velora::Texture::MirrorBoth : velora::Texture::MirrorVertical;
    try
    {
        if (gpuWindow().hasOpenGLSupport())
        {
            // Keeps the program bound for the uniforms and the drawing below, and releases it on
            // an exception as well.
            velora::scoped_bind bound(m_shader);
            if (m_zebra)
            {
                m_shader.setUniform("uZebraAnimate", static_cast<float>(m_zebraAnimator.getValue()));
                m_shader.setUniform("uZebraUpperLimit", KivoDisplayShader::upperLimitUniform(m_upperOn, m_upperLimit));
                m_shader.setUniform("uZebraLowerLimit", KivoDisplayShader::lowerLimitUniform(m_lowerOn, m_lowerLimit));
            }
            const GLenum bufferA = m_stereoOrientation == LeftRight ? GL_BACK_LEFT : GL_BACK_RIGHT;
            const GLenum bufferB = m_stereoOrientation == LeftRight ? GL_BACK_RIGHT : GL_BACK_LEFT;
            // Goes to GL_BACK as selected by paintGL(), which on a stereo context reaches both
            // eyes.
            if (m_image.isValid())
                m_image.renderStretched(0, w, h, mirror);
            else if (m_stereoTest)
            {
                // Fills one eye with red and the other with green by clearing alone; with
                // LeftRight, the left eye is red.
                glDrawBuffer(bufferA);
                glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glDrawBuffer(bufferB);
                glClearColor(0.0f, 1.0f, 0.0f, 0.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            else
            {
                // Each eye has its own back buffer, so each is selected and cleared before its
                // texture is drawn.
                glDrawBuffer(bufferA);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                m_left.renderStretched(0, w, h, mirror);
                glDrawBuffer(bufferB);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                m_right.renderStretched(0, w, h, mirror);
            }
        }
        else if (m_image.isValid())
            m_image.renderStretched(0, w, h, mirror);
    }
    catch (ErrorValue&)
    {
        // A failed draw leaves the background; the next frame tries again.
    }
    // Also reached after a caught failure, so the push above is matched. The mode is set again in
    // case the drawing changed it, as glPopMatrix acts on the current stack.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void KivoView::renderErrorMessage()
{
    if (!m_error.isError())
        return;
    const QRect frame(0, 0, width(), height());
    const QString message = QString::fromLocal8Bit(m_error.getMsg().c_str());
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    QFontMetrics metrics(m_errorFont);
    // Measures the wrapped text and centres that block, while its lines stay left aligned: 300
    // wide in an 800 wide view starts at 250.
    QRect measured = metrics.boundingRect(frame, flags, message);
    const int left = (frame.width() - measured.width()) / 2;
    const int top = (frame.height() - measured.height()) / 2;
    measured.moveTo(frame.left() + left, frame.top() + top);
    {
        // The inner scope ends the painter, and with it the drawing, before the buffers are
        // swapped.
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setBackground(QBrush(Qt::black, Qt::SolidPattern));
        painter.fillRect(frame, Qt::black);
        painter.setPen(QColor(Qt::yellow));
        painter.setFont(m_errorFont);
        painter.drawText(measured, flags, message);
    }
    swapBuffers();
}

// Works on a single image; a stereo pair is ignored.
void KivoView::pickColor(const QPoint& p)
{
    if (!m_image.isValid())
        return;
    // During a drag Qt keeps sending positions from outside the widget, so they are held to its
    // edge.
    const int px = std::max(0, std::min(p.x(), width() - 1));
    const int py = std::max(0, std::min(p.y(), height() - 1));
    const float zx = m_viewer.getZoomX(), zy = m_viewer.getZoomY();
    // Undoes the transform of paintGL(): divide by the zoom, add the scroll position, subtract the
    // margin. At zoom 2, position 0 and margin 50, x = 300 gives 150 - 50 = 100.
    int column = static_cast<int>(static_cast<int>(px / zx) + m_viewer.getPosX() - getContentXOffset());
    int row = static_cast<int>(static_cast<int>(py / zy) + m_viewer.getPosY() - getContentYOffset());
    // A point on the margin around the image falls outside it and picks the nearest edge pixel.
    column = std::max(0, std::min(column, m_image.width() - 1));
    row = std::max(0, std::min(row, m_image.height() - 1));
    // Mouse events arrive outside paintGL(), when another context may be current.
    makeCurrent();
    const Tuple4<int> pixel = m_image.getPixel(column, row);
    emit colorPicking(column, row, pixel);
}

void KivoView::mousePressEvent(QMouseEvent* event)
{
    // Shift with the right button picks colours, provided the content is as large as the image; a
    // tool with its own layout would break the mapping from mouse to pixel.
    if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ShiftModifier) &&
        getContentWidth() == getImageWidth() && getContentHeight() == getImageHeight())
    {
        m_picking = true;
        pickColor(event->pos());
        return;
    }
    KivoViewSfxHandler::mousePressEvent(event);
}

void KivoView::mouseMoveEvent(QMouseEvent* event)
{
    // While picking, moves and the release are kept from the tools, which did not see the press
    // either.
    if (m_picking)
    {
        pickColor(event->pos());
        return;
    }
    KivoViewSfxHandler::mouseMoveEvent(event);
}

void KivoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_picking)
    {
        m_picking = false;
        return;
    }
    KivoViewSfxHandler::mouseReleaseEvent(event);
}

void KivoView::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the active tools through the handler base, in place of QWidget's own handling.
    KivoViewSfxHandler::keyPressEvent(event);
}

void KivoView::keyReleaseEvent(QKeyEvent* event)
{
    KivoViewSfxHandler::keyReleaseEvent(event);
}
