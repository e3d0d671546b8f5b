#ifndef TESTS_GUI_VIEWER_GL_VIEWERGLFIXTURE_H
#define TESTS_GUI_VIEWER_GL_VIEWERGLFIXTURE_H

// One application and one GPU main window per test program on the test display (Xvfb with
// Mesa's llvmpipe), and helpers to make 16-bit textures and read back what a view shows.

#include <GL/glew.h>

#include "gpu/src/texture/Texture.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace viewertest
{
inline std::string& settingsDir()
{
    static std::string dir;
    return dir;
}

inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

inline std::unique_ptr<KivoGPUMainWindow>& windowHolder()
{
    static std::unique_ptr<KivoGPUMainWindow> window;
    return window;
}

inline KivoGPUMainWindow& window()
{
    return *windowHolder();
}

// Messages Qt reports while a capture is active, passed on as well.
struct MessageCapture
{
    static std::vector<std::pair<QtMsgType, QString>>& messages()
    {
        static std::vector<std::pair<QtMsgType, QString>> list;
        return list;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        messages().emplace_back(type, text);
        previous()(type, context, text);
    }
    MessageCapture()
    {
        messages().clear();
        previous() = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture() { qInstallMessageHandler(previous()); }
    int count(QtMsgType type) const
    {
        int n = 0;
        for (const auto& m : messages())
            n += m.first == type;
        return n;
    }
    QStringList texts() const
    {
        QStringList list;
        for (const auto& m : messages())
            list << m.second;
        return list;
    }
};

class Environment : public ::testing::Environment
{
public:
    // Every test file registers the environment; the first sets up, the last torn down cleans up.
    static int& users()
    {
        static int count = 0;
        return count;
    }

    void SetUp() override
    {
        if (users()++ > 0)
            return;
        char templ[] = "/tmp/viewer-settings-XXXXXX";
        if (mkdtemp(templ))
            settingsDir() = templ;
        setenv("XDG_CONFIG_HOME", settingsDir().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", settingsDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        // Engine threads make the shared contexts current in threads of their own.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        static int argc = 1;
        static char name[] = "viewer-tests";
        static char* argv[] = {name, nullptr};
        appHolder().reset(new KivoApplication(QStringLiteral("ViewerTest-%1").arg(::getpid()), argc, argv));
        windowHolder().reset(new KivoGPUMainWindow(*appHolder()));
    }
    void TearDown() override
    {
        if (--users() > 0)
            return;
        windowHolder().reset();
        appHolder().reset();
        if (!settingsDir().empty())
            std::system(("rm -rf '" + settingsDir() + "'").c_str());
    }
};

// A rectangle texture of 16-bit samples, rows top first, planes interleaved.
inline velora::Texture makeTexture(int width, int height, int planes, const std::vector<uint16_t>& samples)
{
    window().gpuContextManager().useContext(nullptr);
    velora::Texture texture(window().gpu());
    ErrorValue e = texture.create(width, height, planes, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST,
                                  GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    e = texture.downloadData(samples.data());
    EXPECT_FALSE(e.isError()) << e.getMsg();
    glFinish();
    return texture;
}

// A viewer shown as a top-level window of the given size.
struct ShownViewer
{
    explicit ShownViewer(int width = 320, int height = 240) : viewer(new KivoViewer(window(), false))
    {
        viewer->setParent(nullptr);
        ErrorValue e = viewer->create();
        EXPECT_FALSE(e.isError()) << e.getMsg();
        viewer->resize(width, height);
        viewer->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        QApplication::processEvents();
    }
    KivoView& view() { return viewer->view(); }
    std::unique_ptr<KivoViewer> viewer;
};

// RGBA rows of what a synchronous paint drew, top row first. Mesa's software buffers keep the
// back buffer's content after the swap; the front buffer of an Xvfb window reads back empty.
inline std::vector<uint8_t> readView(KivoView& view)
{
    view.updateGL();
    view.makeCurrent();
    glFinish();
    const int w = view.width(), h = view.height();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    for (int y = 0; y < h; ++y)
        std::copy(bottomUp.begin() + static_cast<size_t>(h - 1 - y) * w * 4,
                  bottomUp.begin() + static_cast<size_t>(h - y) * w * 4, rows.begin() + static_cast<size_t>(y) * w * 4);
    return rows;
}

inline const uint8_t* pixelAt(const std::vector<uint8_t>& rows, int width, int x, int y)
{
    return rows.data() + (static_cast<size_t>(y) * width + x) * 4;
}
} // namespace viewertest

#define VIEWER_GL_ENVIRONMENT()                                                                                        \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(viewerGlEnvironment) =                                   \
        ::testing::AddGlobalTestEnvironment(new viewertest::Environment)

#endif
