#ifndef TESTS_GUI_APP_SUPPORT_VIEWEDPICTURES_H
#define TESTS_GUI_APP_SUPPORT_VIEWEDPICTURES_H

// What the main window shows and saves: the viewer's picture pixel by pixel, the picture of an
// image file as oiiotool reads it, clips of one colour written by oiiotool, the answers to File >
// Save Image's dialog and to the exposure question, and the pictures of the preview buttons.

#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace viewedpictures
{
using Picture = std::vector<std::array<int, 3>>;

// Every pixel of the viewer's picture, row by row; empty while it has none.
inline Picture viewedPicture(Zr::ZrApplicationWindow& window)
{
    window.gpuContextManager().useContext(nullptr);
    velora::Texture& texture = window.viewer()->control()->getImage();
    Picture picture;
    if (!texture.isValid())
        return picture;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
        {
            const Tuple4<int> pixel = texture.getPixel(x, y);
            picture.push_back({pixel.x, pixel.y, pixel.z});
        }
    return picture;
}

// Waits until the viewer shows a picture of the pixel count, and returns what it shows then.
inline Picture shownPicture(Zr::ZrApplicationWindow& window, size_t pixels)
{
    Picture picture;
    const bool shown = QTest::qWaitFor(
        [&]
        {
            picture = viewedPicture(window);
            return picture.size() == pixels;
        },
        20000);
    EXPECT_TRUE(shown) << "a picture of " << pixels << " pixels, not " << picture.size();
    return picture;
}

// The pixels of an image file as oiiotool reads them, row by row.
inline Picture filePicture(const QString& file)
{
    std::string text;
    EXPECT_EQ(
        0, testsupport::runTool({"oiiotool", "--dumpdata", file.toStdString()}, &text, testsupport::ToolOutput::Stdout))
        << text;
    Picture picture;
    for (const testsupport::DumpedPixel& pixel : testsupport::dumpedPixels(text))
    {
        EXPECT_EQ(3u, pixel.codes.size());
        if (pixel.codes.size() == 3)
            picture.push_back(
                {static_cast<int>(pixel.codes[0]), static_cast<int>(pixel.codes[1]), static_cast<int>(pixel.codes[2])});
    }
    return picture;
}

// How many pixels of two pictures of one size differ; every pixel when the sizes differ.
inline size_t differingPixels(const Picture& a, const Picture& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

// Waits until the viewer shows exactly the picture; false when it does not within the time.
inline bool showsPicture(Zr::ZrApplicationWindow& window, const Picture& expected)
{
    return QTest::qWaitFor([&] { return differingPixels(viewedPicture(window), expected) == 0; }, 20000);
}

// A constant RGB DPX of the width and 6 rows, written by oiiotool.
inline QString writeClip(const testsupport::ScratchDir& dir, const std::string& name, const char* colour, int width)
{
    const std::string file = dir.file(name);
    std::string output;
    EXPECT_EQ(0, testsupport::runTool({"oiiotool", "--pattern", std::string("constant:color=") + colour,
                                       std::to_string(width) + "x6", "3", "-d", "uint10", "-o", file},
                                      &output))
        << output;
    return QString::fromStdString(file);
}

// Answers File > Save Image's dialog: a 16-bit TIFF of that base name in the directory.
inline std::function<void(QWidget*)> saveImageAs(const QString& directory, const QString& baseName)
{
    return [directory, baseName](QWidget* modal)
    {
        auto* dialog = qobject_cast<Zr::ZrSaveViewerImageDialog*>(modal);
        ASSERT_TRUE(dialog) << modal->metaObject()->className();
        ASSERT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("mOutputDirectory")));
        ASSERT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("mOutputFileName")));
        // The directory is shown in a label; its button opens a directory dialog.
        dialog->findChild<QLabel*>(QStringLiteral("mOutputDirectory"))->setText(directory);
        dialog->findChild<QLineEdit*>(QStringLiteral("mOutputFileName"))->setText(baseName);
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("mOutputFormat"));
        ASSERT_TRUE(format);
        format->setCurrentIndex(format->findText(QStringLiteral("TIFF 16bit")));
        ASSERT_EQ(QStringLiteral("TIFF 16bit"), dialog->outputFormat());
        dialog->accept();
    };
}

// Cancels the exposure question of an image load.
inline void cancelExposure(QWidget* modal)
{
    auto* exposure = qobject_cast<ZrcExposureConfirmationDialog*>(modal);
    ASSERT_TRUE(exposure) << modal->metaObject()->className();
    exposure->reject();
}

// The picture a preview button shows, and that of a button of the same kind and size with an icon.
inline QImage buttonPicture(KivoPushButton* button)
{
    return button->getPixmapRepresentation().toImage();
}

inline QImage pictureWithIcon(KivoPushButton* like, const char* icon)
{
    KivoPushButton reference;
    reference.create(KivoPushButton::Bt30x30, QString::fromLatin1(icon), 0, 0);
    reference.setProperty("kivouistyle", like->property("kivouistyle"));
    reference.resize(like->size());
    return reference.getPixmapRepresentation().toImage();
}

inline void expectIcons(Zr::ZrApplicationWindow& window, const char* log, const char* noLook, const char* look)
{
    EXPECT_EQ(pictureWithIcon(window.previewStartButton(), log), buttonPicture(window.previewStartButton())) << log;
    EXPECT_EQ(pictureWithIcon(window.previewEndNoLookButton(), noLook), buttonPicture(window.previewEndNoLookButton()))
        << noLook;
    EXPECT_EQ(pictureWithIcon(window.previewEndButton(), look), buttonPicture(window.previewEndButton())) << look;
}
} // namespace viewedpictures

#endif
