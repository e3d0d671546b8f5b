// The frame a processing holds is shown when the window starts and when the processing becomes
// current: in the view mode the title names, with the preview button of that mode lit, and as a
// Load Image of the same file shows it.
#include "gui/app/ZrFirstStart.h"
#include "gui/engine/ZrImagePump.h"
#include "tests/gui/app/support/ProfileAtWork.h"

APP_TEST_ENVIRONMENT();

using namespace profiletest;

namespace
{
struct RestartCase
{
    Quit how;
    // The preview button pressed before quitting, or none.
    KivoPushButton* (Zr::ZrApplicationWindow::*pressed)() const;
    // A tone-map table loaded before the frame.
    bool toneMapTable;
    const char* name;
};

void PrintTo(const RestartCase& c, std::ostream* out)
{
    *out << c.name;
}

// A tone-map table of 4096 entries as the LUT library reads it.
std::string toneMapTable()
{
    std::string text;
    for (int i = 0; i < 4096; ++i)
        text += std::to_string((i * 37) % 65536) + "\n";
    return text;
}

class StoredFrameTest : public ProfileTest, public ::testing::WithParamInterface<RestartCase>
{
};

void expectLookShown(const char* file)
{
    EXPECT_EQ(std::string("Image: ") + file + " -- Viewmode: Look", title());
    EXPECT_EQ("Look", window().viewModeText().toStdString());
    EXPECT_EQ("ColorDecisionList", viewedNodeName());
    viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive");
}

TEST_P(StoredFrameTest, ARestartShowsTheStoredFrameWithLookAsLoadImageDoes)
{
    const RestartCase& c = GetParam();
    testsupport::ScratchDir dir("stored-frame");
    const QString warm = writeClip(dir, "warm.dpx", "0.6,0.4,0.2", 22);
    if (c.toneMapTable)
    {
        testsupport::writeFile(dir.file("print.lut"), toneMapTable());
        windowtest::ModalScript script;
        const ErrorValue loaded = window().loadToneMapFile(QString::fromStdString(dir.file("print.lut")));
        ASSERT_FALSE(loaded.isError()) << loaded.getMsg();
    }
    EXPECT_TRUE(loadImage(warm).isEmpty());
    const Picture loaded = shownPicture(22 * 6);
    ASSERT_EQ(22u * 6u, loaded.size());
    if (c.pressed)
    {
        QTest::mouseClick((window().*c.pressed)(), Qt::LeftButton);
        ASSERT_NE("Look", window().viewModeText().toStdString());
    }

    restart(c.how);
    ASSERT_FALSE(HasFatalFailure());
    const Picture started = shownPicture(22 * 6);
    EXPECT_EQ(warm.toStdString(), window().currentImagePath().toStdString());
    expectLookShown("warm.dpx");
    // A loaded table goes with the stored processing.
    EXPECT_EQ(0u, viewedpictures::differingPixels(loaded, started));

    // Loading the frame again shows what the start showed.
    EXPECT_TRUE(loadImage(warm).isEmpty());
    EXPECT_TRUE(showsPicture(started)) << viewedpictures::differingPixels(started,
                                                                          viewedpictures::viewedPicture(window()))
                                       << " pixels differ";
    expectLookShown("warm.dpx");
}

INSTANTIATE_TEST_SUITE_P(Quits, StoredFrameTest,
                         ::testing::Values(RestartCase{Quit::Close, nullptr, false, "Close"},
                                           RestartCase{Quit::Sigterm, nullptr, false, "Sigterm"},
                                           RestartCase{Quit::Close, &Zr::ZrApplicationWindow::previewStartButton, false,
                                                       "CloseInVexil"},
                                           RestartCase{Quit::Sigterm, &Zr::ZrApplicationWindow::previewEndNoLookButton,
                                                       false, "SigtermInRec709"},
                                           RestartCase{Quit::Close, nullptr, true, "CloseAfterAToneMapTable"}),
                         [](const ::testing::TestParamInfo<RestartCase>& info)
                         { return std::string(info.param.name); });

QString firstStartWithFrame(const QString& image)
{
    QString xml = QString::fromLatin1(ZrFirstStart::processingXml);
    const QString emptyFile = QStringLiteral("name=\"filename\" value=\"\"");
    EXPECT_EQ(1, xml.count(emptyFile));
    return xml.replace(emptyFile, QStringLiteral("name=\"filename\" value=\"%1\"").arg(image));
}

using StoredFrameActivationTest = ProfileTest;

// Nothing was viewed in this session yet: the first frame that becomes current shows with look.
TEST_F(StoredFrameActivationTest, AProcessingWithAFrameShowsItWhenItBecomesCurrent)
{
    testsupport::ScratchDir dir("stored-frame");
    const QString cold = writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 26);
    ASSERT_EQ("", window().currentImagePath().toStdString());
    ASSERT_EQ("", window().viewModeText().toStdString());
    const int firstStart = window().imagePump()->currentProcessingId();
    const int withFrame = storeProcessing(QStringLiteral("with frame"), firstStartWithFrame(cold));
    ASSERT_GT(withFrame, 0);

    activate(withFrame);
    ASSERT_FALSE(HasFatalFailure());
    const Picture shown = shownPicture(26 * 6);
    expectLookShown("cold.dpx");

    // Back on the processing without frame, nothing of the frame is named.
    activate(firstStart);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("", window().currentImagePath().toStdString());
    EXPECT_EQ(std::string::npos, title().find("cold.dpx")) << title();

    // The frame the activation showed is the one Load Image shows.
    activate(withFrame);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(showsPicture(shown));
    EXPECT_TRUE(loadImage(cold).isEmpty());
    EXPECT_TRUE(showsPicture(shown));
    expectLookShown("cold.dpx");
}
} // namespace
