#ifndef GUI_VIEWER_KIVOSVGRENDERER_H
#define GUI_VIEWER_KIVOSVGRENDERER_H

#include "foundation/ErrorValue.h"

#include <cstdint>
#include <memory>
#include <string>

class QGuiApplication;
class QImage;
class QSvgRenderer;

// Renders SVG text into a pixel image of a requested size; works without a Qt application too.
class KivoSvgRenderer
{
public:
    KivoSvgRenderer();
    ~KivoSvgRenderer();
    KivoSvgRenderer(const KivoSvgRenderer&) = delete;
    KivoSvgRenderer& operator=(const KivoSvgRenderer&) = delete;

    ErrorValue loadSvgFromString(const std::string& svg);
    ErrorValue openFile(const std::string& fileName);
    void setDefaultPageColour(const std::string& svg);
    ErrorValue defaultSize(int& width, int& height);
    ErrorValue adjustToAspectRatio(int& width, int& height);
    // Pixels in Qt's 32-bit RGB format, rows of width * 4 bytes; valid until the next render.
    unsigned char* renderSvg(int width, int height);
    unsigned char* renderSvg(int& width, int& height, bool keepAspect);
    ErrorValue saveToFile(const std::string& fileName, int& width, int& height, bool keepAspect);

    uint32_t pageColour() const { return m_pageColour; }
    static uint32_t pageColourOf(const std::string& svg);

private:
    // Declared first so that it outlives the renderer and image below.
    std::unique_ptr<QGuiApplication> m_application;
    int m_argc;
    char* m_argv[4];
    std::unique_ptr<QSvgRenderer> m_renderer;
    std::unique_ptr<QImage> m_image;
    uint32_t m_pageColour;
};

#endif
