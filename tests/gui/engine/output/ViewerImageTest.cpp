// Saving the viewer's image through the facade: the real viewer's texture on Mesa, the real
// save dialog answered, the 16-bit TIFF read back with oiiotool.
#include <GL/glew.h>

#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gpu/src/texture/Texture.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

using facadetest::FacadeTest;

namespace
{
const int W = 6;
const int H = 4;

// RGBA sample of a texel: every channel and position different.
uint16_t texel(int x, int y, int channel)
{
    static const uint16_t base[] = {1000, 20000, 40000, 65535};
    return channel == 3 ? base[3] : static_cast<uint16_t>(base[channel] + 100 * x + 7 * y);
}

// The integer samples of each pixel, in row order, in what "oiiotool --dumpdata" printed.
std::vector<std::vector<long>> pixelsOf(const std::string& text)
{
    std::vector<std::vector<long>> pixels;
    for (const testsupport::DumpedPixel& p : testsupport::dumpedPixels(text))
        pixels.push_back(p.codes);
    return pixels;
}

class ViewerImage : public FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        if (!std::getenv("DISPLAY") || !facadetest::window().hasOpenGLSupport())
            GTEST_SKIP() << "no OpenGL display";
        viewer.reset(new Zr::ZrViewer(facadetest::window()));
        viewer->create(false, false);
        pump->setViewer(viewer.get());
        facadetest::window().viewerWidget = viewer.get();
    }
    void TearDown() override
    {
        if (pump)
            pump->setViewer(nullptr);
        facadetest::window().viewerWidget = nullptr;
        viewer.reset();
        FacadeTest::TearDown();
    }

    // A four-plane texture shown in the viewer.
    void showTexture()
    {
        facadetest::window().gpuContextManager().useContext(nullptr);
        velora::Texture texture(facadetest::window().gpu());
        ErrorValue e = texture.create(W, H, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                      GL_CLAMP_TO_EDGE);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        std::vector<uint16_t> samples;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 4; ++c)
                    samples.push_back(texel(x, y, c));
        e = texture.downloadData(samples.data());
        ASSERT_FALSE(e.isError()) << e.getMsg();
        glFinish();
        e = viewer->control()->setImage(texture);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        ASSERT_TRUE(viewer->control()->getImage().isValid());
        ASSERT_EQ(4, viewer->control()->getImage().planes());
    }

    // Runs the save with the dialog set to the directory, the name, TIFF 16bit and the channel
    // choice; the boxes that follow are recorded, a question answered with Ok, a box accepted.
    void save(const std::string& directory, int channels)
    {
        QSettings settings;
        settings.beginGroup("SaveViewerImageDialog");
        settings.setValue("outputFileName", "still");
        settings.setValue("outputFormat", 1);
        settings.endGroup();
        titles.clear();
        details.clear();
        const auto answers = rqtest::answerModals(
            [this, channels, directory](QWidget* modal)
            {
                if (auto* dialog = qobject_cast<Zr::ZrSaveViewerImageDialog*>(modal))
                {
                    EXPECT_EQ("TIFF 16bit", dialog->outputFormat());
                    // As the directory chooser sets it.
                    dialog->findChild<QLabel*>("mOutputDirectory")->setText(QString::fromStdString(directory));
                    dialog->findChild<QComboBox*>("mColorChannels")->setCurrentIndex(channels);
                    dialog->accept();
                    return true;
                }
                titles.push_back(modal->windowTitle());
                QStringList texts;
                for (QLabel* label : modal->findChildren<QLabel*>())
                    texts << label->text();
                details.push_back(texts.join("\n"));
                if (auto* question = qobject_cast<QMessageBox*>(modal))
                {
                    question->button(QMessageBox::Ok)->click();
                    return true;
                }
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->accept();
                return false;
            });
        pump->saveCurrentImageToDisk();
    }

    std::unique_ptr<Zr::ZrViewer> viewer;
    std::vector<QString> titles;
    std::vector<QString> details;
};
} // namespace

TEST_F(ViewerImage, PlanesFollowTheChannelChoice)
{
    showTexture();
    struct Case
    {
        int channels;
        size_t planes;
    };
    // All channels of a four-plane texture: three planes; any other choice: the first plane.
    for (const Case& c : {Case{0, 3}, Case{1, 1}})
    {
        testsupport::ScratchDir dir("facade-viewerimage");
        const std::string out = dir.file("sub");
        ASSERT_TRUE(std::filesystem::create_directory(out));
        save(out, c.channels);
        const std::string file = out + "/still.tif";
        ASSERT_TRUE(std::filesystem::exists(file)) << c.channels;
        ASSERT_EQ(1u, titles.size());
        EXPECT_TRUE(titles[0].startsWith("Save Viewer Image")) << titles[0].toStdString();
        EXPECT_NE(-1, details[0].indexOf("Successfully wrote image to file:"));
        EXPECT_NE(-1, details[0].indexOf(QString::fromStdString(file))) << details[0].toStdString();

        // The header and the pixels from one oiiotool.
        std::string info;
        EXPECT_EQ(0, rqtest::runTool({"oiiotool", "--info", "-v", "--dumpdata", file}, info)) << file;
        EXPECT_NE(std::string::npos, info.find(std::to_string(c.planes) + " channel")) << info;
        EXPECT_NE(std::string::npos, info.find("uint16")) << info;
        const std::vector<std::vector<long>> pixels = pixelsOf(info);
        ASSERT_EQ(static_cast<size_t>(W * H), pixels.size());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const std::vector<long>& pixel = pixels[y * W + x];
                ASSERT_EQ(c.planes, pixel.size());
                for (size_t ch = 0; ch < c.planes; ++ch)
                    EXPECT_EQ(texel(x, y, static_cast<int>(ch)), pixel[ch]) << x << "," << y << " " << ch;
            }
    }
}

TEST_F(ViewerImage, NoTextureOrARejectedDialogWritesNothing)
{
    testsupport::ScratchDir dir("facade-viewerimage");
    {
        // Nothing to save is said, not silently skipped; no file dialog comes.
        facadetest::ModalAnswerer answerer;
        pump->saveCurrentImageToDisk();
        ASSERT_EQ(1u, answerer.titles.size());
        EXPECT_TRUE(answerer.titles[0].startsWith("Save Viewer Image")) << answerer.titles[0].toStdString();
        EXPECT_NE(-1, answerer.texts[0].indexOf("The viewer shows no image to save.")) << answerer.texts[0].toStdString();
    }

    showTexture();
    facadetest::ModalAnswerer refuse(false);
    QSettings settings;
    settings.setValue("SaveViewerImageDialog/outputDirectory", QString::fromStdString(dir.path()));
    settings.setValue("SaveViewerImageDialog/outputFileName", "still");
    pump->saveCurrentImageToDisk();
    ASSERT_EQ(1u, refuse.titles.size());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A picture under an error is not the one the viewer shows: the error is named instead of a
// dialog. A write that fails is said as well, not only logged.
TEST_F(ViewerImage, AnErrorShownOrAFailedWriteIsSaid)
{
    showTexture();
    {
        ErrorValue failed("Triplet '3' has fewer than three numbers");
        viewer->control()->view().setError(failed);
        facadetest::ModalAnswerer answerer;
        pump->saveCurrentImageToDisk();
        ASSERT_EQ(1u, answerer.titles.size());
        EXPECT_TRUE(answerer.titles[0].startsWith("Save Viewer Image")) << answerer.titles[0].toStdString();
        EXPECT_NE(-1, answerer.texts[0].indexOf("The viewer shows no image to save.")) << answerer.texts[0].toStdString();
        EXPECT_NE(-1, answerer.texts[0].indexOf("fewer than three numbers")) << answerer.texts[0].toStdString();
    }

    // The name is taken by a folder: replacing it is agreed to, and writing fails.
    showTexture();
    testsupport::ScratchDir dir("facade-viewerimage");
    ASSERT_TRUE(std::filesystem::create_directory(dir.file("still.tif")));
    save(dir.path(), 0);
    ASSERT_EQ(2u, titles.size());
    EXPECT_NE(-1, details[0].indexOf("Really overwrite image file " + QString::fromStdString(dir.file("still.tif"))))
        << details[0].toStdString();
    EXPECT_TRUE(titles[1].startsWith("Save Viewer Image")) << titles[1].toStdString();
    EXPECT_NE(-1, details[1].indexOf("Error writing image file:")) << details[1].toStdString();

    // A folder that is not there is refused before anything is written: neither it nor the file
    // is made.
    const std::string missing = dir.file("gone");
    save(missing, 0);
    ASSERT_EQ(1u, titles.size());
    EXPECT_NE(-1, details[0].indexOf("Error writing image file:")) << details[0].toStdString();
    EXPECT_NE(-1, details[0].indexOf(QString::fromStdString("The output directory '" + missing + "' does not exist.")))
        << details[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(missing));
}
