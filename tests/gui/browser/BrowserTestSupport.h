/*
 * Gives browser tests a closed world to run in: a display check, one application object, settings
 * redirected into a temporary folder, and throwaway folders filled with image files. The
 * environment runs first and fills the shared paths and the application holder, which live in
 * function-local statics. Image bytes are produced once by an external tool in the shared image
 * folder, kept in memory, and written from there into each test's own tree. Asking for image bytes
 * before the environment has run would make the tool's output paths start at the filesystem root.
 */
#ifndef TESTS_GUI_BROWSER_BROWSERTESTSUPPORT_H
#define TESTS_GUI_BROWSER_BROWSERTESTSUPPORT_H

// One application per test program, settings in a scratch folder, the file-information interface
// registered once, and temporary folder trees with real image files.

#include "tests/support/Display.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/QtPrinting.h"
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/toolkit/KivoApplication.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace browsertest
{
// A static inside an inline function is one object for the whole program, whichever files include
// this header. It stays empty when mkdtemp fails, and TearDown then deletes nothing.
inline std::string& scratchDir()
{
    static std::string dir;
    return dir;
}

// Owns the application, so TearDown can destroy it explicitly instead of leaving that to static
// destruction after main.
inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

inline std::string& imageDir()
{
    static std::string dir;
    return dir;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A 6 x 4 10-bit DPX and a 6 x 4 16-bit TIFF, written by one oiiotool when a test first asks for
// either: a test without image files starts none.
struct PatternFiles
{
    std::string dpx;
    std::string tiff;
};

inline const PatternFiles& patternFiles()
{
    // The lambda runs on the first call only; later calls return the cached bytes, whatever has
    // happened to the files on disk since.
    static const PatternFiles files = []
    {
        const std::string dpx = imageDir() + "/frame.dpx";
        const std::string tiff = imageDir() + "/frame.tif";
        std::string log;
        EXPECT_EQ(0, testsupport::runTool({"oiiotool", "--pattern", "checker:width=2:height=2", "6x4", "3", "-d",
                                           "uint10", "-o", dpx, "--pattern", "checker:width=2:height=2", "6x4", "3",
                                           "-d", "uint16", "-o", tiff},
                                          &log))
            << log;
        return PatternFiles{readBytes(dpx), readBytes(tiff)};
    }();
    return files;
}

inline const std::string& dpxBytes()
{
    return patternFiles().dpx;
}

inline const std::string& tiffBytes()
{
    return patternFiles().tiff;
}

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testsupport::requireDisplay();
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char templ[] = "/tmp/browser-tests-XXXXXX";
        if (mkdtemp(templ))
            scratchDir() = templ;
        const std::string settings = scratchDir() + "/settings";
        const std::string images = scratchDir() + "/images";
        mkdir(settings.c_str(), 0700);
        mkdir(images.c_str(), 0700);
        imageDir() = images;
        // The paths are redirected before the application is built, so settings it opens land in
        // the scratch folder and not in the user's own.
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", scratchDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings));
        // Qt keeps referring to argc and argv for as long as the application lives, so they are
        // static rather than plain locals of SetUp.
        static int argc = 1;
        static char name[] = "browser-tests";
        static char* argv[] = {name, nullptr};
        appHolder().reset(new KivoApplication(QStringLiteral("BrowserTest-%1").arg(::getpid()), argc, argv));
        // Keeps a second SetUp in the same process from registering the interface twice.
        if (!KivoDrInterfaceProvider::isRegistered())
            KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
    }
    void TearDown() override
    {
        // The application goes before the folder, so whatever it writes while shutting down still
        // has its place.
        appHolder().reset();
        if (!scratchDir().empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        }
    }
};

inline void clearBrowserSettings()
{
    for (const char* app : {"KivoImageBrowser", "KivoImageBrowserDialog"})
    {
        QSettings settings(QSettings::UserScope, QStringLiteral("KIVO"), QString::fromLatin1(app));
        settings.clear();
        settings.sync();
    }
}

// A unique temporary folder, removed with the object.
class TempTree
{
public:
    TempTree()
    {
        char templ[] = "/tmp/browser-tree-XXXXXX";
        // On failure m_root stays empty, which tells the destructor to delete nothing.
        if (mkdtemp(templ))
            m_root = templ;
    }
    ~TempTree()
    {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    const std::string& root() const { return m_root; }
    std::string path(const std::string& rel) const { return m_root + "/" + rel; }
    // Makes one level only, so dir("a/b") needs "a" to exist already.
    void dir(const std::string& rel) const { mkdir(path(rel).c_str(), 0755); }
    void text(const std::string& rel, const std::string& content = "x") const { writeBytes(path(rel), content); }
    void dpx(const std::string& rel) const { writeBytes(path(rel), dpxBytes()); }
    void tiff(const std::string& rel) const { writeBytes(path(rel), tiffBytes()); }

private:
    std::string m_root;
};

// Runs an action on the first modal dialog that shows up while the result lives.
using testsupport::whenModalShows;
} // namespace browsertest

// For use at file scope: the initialiser registers the environment before main runs, and
// GoogleTest takes ownership of the object and deletes it.
#define BROWSER_TEST_ENVIRONMENT()                                                                                     \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(browserTestEnvironment) =                                \
        ::testing::AddGlobalTestEnvironment(new browsertest::Environment)

#endif
