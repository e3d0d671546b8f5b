/*
 * Draws an SVG into a 32-bit image with Qt, over a background colour read from the document's
 * text. Loading sets up m_renderer and m_pageColour; a render then reads both and repaints the one
 * m_image, which is reused while the size stays the same. A process without a Qt application gets
 * an offscreen one for as long as this object lives.
 */
#include "gui/viewer/KivoSvgRenderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace
{
// Writable arrays, because Qt takes argv as char** and may change it.
char appName[] = "KivoSvgRenderer";
char platformOption[] = "-platform";
char platformName[] = "offscreen";
} // namespace

KivoSvgRenderer::KivoSvgRenderer()
    : m_argc(3), m_argv{appName, platformOption, platformName, nullptr}, m_pageColour(0xFFFFFF)
{
    // Created in the body because m_application is declared before m_argc and m_argv; in the
    // initialiser list Qt would receive them unset.
    if (!QCoreApplication::instance())
        m_application.reset(new QGuiApplication(m_argc, m_argv));
    m_renderer.reset(new QSvgRenderer());
    m_image.reset(new QImage());
}

KivoSvgRenderer::~KivoSvgRenderer()
{
    m_image.reset();
    m_renderer.reset();
    // Goes last, after the objects that rely on it and while m_argc, which Qt holds by reference,
    // still exists.
    m_application.reset();
}

// Searches the raw text for the first pagecolor attribute instead of parsing XML, and returns
// 0xRRGGBB: pagecolor="#ff8000" gives 0xFF8000. White stands in when nothing is found.
uint32_t KivoSvgRenderer::pageColourOf(const std::string& svg)
{
    if (svg.empty())
        return 0xFFFFFF;
    const std::string key = "pagecolor=\"#";
    const size_t at = svg.find(key);
    if (at == std::string::npos)
        return 0xFFFFFF;
    uint32_t value = 0;
    size_t digits = 0;
    for (size_t i = at + key.size(); i < svg.size() && digits < 6; ++i, ++digits)
    {
        const char c = svg[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * 16 + d;
    }
    // Zero counts as no colour, so #000000 gives white as well.
    if (digits == 0 || value < 1)
        return 0xFFFFFF;
    return value;
}

void KivoSvgRenderer::setDefaultPageColour(const std::string& svg)
{
    m_pageColour = pageColourOf(svg);
}

ErrorValue KivoSvgRenderer::loadSvgFromString(const std::string& svg)
{
    // A failed load returns before the page colour is touched.
    if (!m_renderer->load(QByteArray(svg.data(), (int)svg.size())))
        return ErrorValue("Error reading image buffer.");
    setDefaultPageColour(svg);
    return ErrorValue();
}

ErrorValue KivoSvgRenderer::openFile(const std::string& fileName)
{
    ErrorValue error;
    const QString name = QString::fromStdString(fileName);
    if (!m_renderer->load(name))
        error = ErrorValue("Error reading image file.");
    // Read a second time as text, because QSvgRenderer does not expose the attribute. An
    // unreadable file leaves text empty and the page white.
    QFile file(name);
    std::string text;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        text = file.readAll().toStdString();
    setDefaultPageColour(text);
    return error;
}

ErrorValue KivoSvgRenderer::defaultSize(int& width, int& height)
{
    const QSize size = m_renderer->defaultSize();
    width = size.width();
    height = size.height();
    return ErrorValue();
}

ErrorValue KivoSvgRenderer::adjustToAspectRatio(int& width, int& height)
{
    int naturalWidth = 0;
    int naturalHeight = 0;
    defaultSize(naturalWidth, naturalHeight);
    // A document without a natural size has no aspect ratio to keep.
    if (naturalWidth <= 0 || naturalHeight <= 0 || height == 0)
        return ErrorValue();
    const float a = (float)naturalWidth / (float)naturalHeight;
    const float r = (float)width / (float)height;
    // Shrinks one side so that the result fits the requested box. With a natural size of 200 x
    // 100, a request for 400 x 400 becomes 400 x 200, and 400 x 100 becomes 200 x 100. The
    // tolerance leaves sizes alone that differ by rounding.
    if (std::fabs(a - r) > 0.001f)
    {
        if (a > r)
            height = (int)(width / a + 0.5f);
        else
            width = (int)(a * height + 0.5f);
    }
    return ErrorValue();
}

unsigned char* KivoSvgRenderer::renderSvg(int width, int height)
{
    if (m_image->width() != width || m_image->height() != height || m_image->isNull())
        *m_image = QImage(width, height, QImage::Format_RGB32);
    // Qt gives a null image for a size of zero or less, or when memory runs out.
    if (m_image->isNull())
        return nullptr;
    // The reused image still holds the last picture, so it is filled afresh; without a valid SVG
    // the plain page is returned.
    m_image->fill(QColor((m_pageColour >> 16) & 0xFF, (m_pageColour >> 8) & 0xFF, m_pageColour & 0xFF));
    const QSize natural = m_renderer->defaultSize();
    if (m_renderer->isValid() && natural.width() > 0 && natural.height() > 0)
    {
        QPainter painter(m_image.get());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setViewport(0, 0, width, height);
        m_renderer->render(&painter, QRectF(0, 0, width, height));
    }
    return m_image->bits();
}

// Width and height may be changed here, and callers need the new values to step through the rows.
unsigned char* KivoSvgRenderer::renderSvg(int& width, int& height, bool keepAspect)
{
    if (keepAspect)
        adjustToAspectRatio(width, height);
    return renderSvg(width, height);
}

ErrorValue KivoSvgRenderer::saveToFile(const std::string& fileName, int& width, int& height, bool keepAspect)
{
    renderSvg(width, height, keepAspect);
    // QImage::save picks the format from the file name's suffix; a null image means that the
    // render failed.
    if (m_image->isNull() || !m_image->save(QString::fromStdString(fileName)))
        return ErrorValue("Error writing image file.");
    return ErrorValue();
}
