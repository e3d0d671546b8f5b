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
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// The pixels of an image file as oiiotool reads them, row by row, as codes of that many bits.
inline Picture filePicture(const QString& file, int bits = 16)
{
    std::string text;
    EXPECT_EQ(
        0, testsupport::runTool({"oiiotool", "--dumpdata", file.toStdString()}, &text, testsupport::ToolOutput::Stdout))
        << text;
    // oiiotool prints a 10-bit file's codes scaled to 16 bits; its normalised values give them back.
    const double top = (1 << bits) - 1;
    Picture picture;
    for (const testsupport::DumpedPixel& pixel : testsupport::dumpedPixels(text))
    {
        EXPECT_EQ(3u, pixel.codes.size());
        if (pixel.codes.size() != 3)
            continue;
        std::array<int, 3> codes;
        for (size_t c = 0; c < 3; ++c)
            codes[c] = bits == 16 ? static_cast<int>(pixel.codes[c]) : static_cast<int>(pixel.values[c] * top + 0.5);
        picture.push_back(codes);
    }
    return picture;
}

// The picture's 16-bit codes cut to their top bits, as a 10-bit file keeps them.
inline Picture topBits(Picture picture, int bits)
{
    for (std::array<int, 3>& pixel : picture)
        for (int& code : pixel)
            code >>= 16 - bits;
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

// Whether two pictures are the same; when not, says how many pixels differ and the first of them.
inline ::testing::AssertionResult samePixels(const Picture& expected, const Picture& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (expected.size() != actual.size())
        return failure << "expected " << expected.size() << " pixels, got " << actual.size();
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (expected[i] != actual[i])
            return failure << differingPixels(expected, actual) << " of " << expected.size()
                           << " pixels differ; the first is pixel " << i << ": expected " << expected[i][0] << " "
                           << expected[i][1] << " " << expected[i][2] << ", got " << actual[i][0] << " " << actual[i][1]
                           << " " << actual[i][2];
    }
    return failure;
}

// Answers File > Save Image's dialog as a colourist does: the name typed into its field, the
// format chosen and Save pressed. The directory is chosen only when one is given; otherwise the
// dialog's own is kept, and noted in shownDirectory.
inline std::function<void(QWidget*)> saveImageInto(const QString& directory, const QString& name, const QString& format,
                                                   QString* shownDirectory = nullptr)
{
    return [directory, name, format, shownDirectory](QWidget* modal)
    {
        auto* dialog = windowtest::expectModal<Zr::ZrSaveViewerImageDialog>(modal, "the Save Image dialog");
        if (!dialog)
            return;
        auto* folder = dialog->findChild<QLabel*>(QStringLiteral("mOutputDirectory"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("mOutputFileName"));
        auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("mOutputFormat"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(folder && field && formats && buttons && buttons->button(QDialogButtonBox::Save));
        if (shownDirectory)
            *shownDirectory = folder->text();
        // The directory is shown in a label; its button opens a directory dialog.
        if (!directory.isNull())
            folder->setText(directory);
        ASSERT_TRUE(windowtest::activateForTyping(*dialog));
        field->clear();
        QTest::keyClicks(field, name);
        formats->setCurrentIndex(formats->findText(format));
        ASSERT_EQ(format, dialog->outputFormat());
        buttons->button(QDialogButtonBox::Save)->click();
    };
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
    return saveImageInto(directory, baseName, QStringLiteral("TIFF 16bit"));
}

// Cancels the exposure question of an image load.
inline void cancelExposure(QWidget* modal)
{
    if (auto* exposure = windowtest::expectModal<ZrcExposureConfirmationDialog>(modal, "the exposure question"))
        exposure->reject();
}

// A 10-bit RGB picture whose pixels all differ, written by oiiotool (the format by the name).
inline void writeGradient(const QString& file, int width, int height)
{
    std::string output;
    EXPECT_EQ(0, testsupport::runTool({"oiiotool", "--pattern",
                                       "fill:topleft=0.1,0.2,0.3:topright=0.9,0.1,0.2:bottomleft=0.2,0.8,0.1:"
                                       "bottomright=0.6,0.5,0.9",
                                       std::to_string(width) + "x" + std::to_string(height), "3", "-d", "uint10", "-o",
                                       file.toStdString()},
                                      &output))
        << output;
}

// Loads the image as File > Load Image does, the exposure question cancelled, and waits until the
// viewer shows a picture of that many pixels; returns what it shows then.
inline Picture loadAndView(Zr::ZrApplicationWindow& window, const QString& file, size_t pixels)
{
    {
        windowtest::ModalScript script;
        script.then(cancelExposure);
        window.loadImageFile(file);
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    return shownPicture(window, pixels);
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
    EXPECT_TRUE(testsupport::samePicture(pictureWithIcon(window.previewStartButton(), log),
                                         buttonPicture(window.previewStartButton())))
        << log;
    EXPECT_TRUE(testsupport::samePicture(pictureWithIcon(window.previewEndNoLookButton(), noLook),
                                         buttonPicture(window.previewEndNoLookButton())))
        << noLook;
    EXPECT_TRUE(testsupport::samePicture(pictureWithIcon(window.previewEndButton(), look),
                                         buttonPicture(window.previewEndButton())))
        << look;
}
} // namespace viewedpictures

#endif
