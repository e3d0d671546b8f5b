// The top panel's title and the lit preview button name what the viewer shows, on processings
// that lack nodes of the look workflow; a box says what was skipped, and why Load Image loads
// nothing.
#include "gui/app/ZrLookNodes.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "tests/gui/app/support/ProfileAtWork.h"

// The program's application is registered in StoredFrameTest.cpp.

using namespace profiletest;

namespace
{
// A file input and a saturation matrix: no node of the look, none of the branch without look.
const char* const inputAndSaturationXml =
    "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"SingleFileIn\" version=\"1.0.0.6\">"
    "<param name=\"filename\" value=\"\" type=\"string\"/></node>"
    "<node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\">"
    "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node></ipgraph>"
    "<ipgui version=\"1.0\"/><ipmastercontrol version=\"1.0\"/></ip>";

const char* const saturationOnlyXml =
    "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"/>"
    "</ipgraph><ipgui version=\"1.0\"/><ipmastercontrol version=\"1.0\"/></ip>";

std::string viewerSays()
{
    return window().viewer()->control()->view().error().getMsg();
}

void press(KivoPushButton* (Zr::ZrApplicationWindow::*button)() const)
{
    QTest::mouseClick((window().*button)(), Qt::LeftButton);
    QApplication::processEvents();
}

QVariant engineFile(const char* node)
{
    return window().imagePump()->getNodeParameter(QStringLiteral("SingleFileIn"), QString::fromLatin1(node),
                                                  QStringLiteral("filename"));
}

// What the viewer, the title and the buttons show in a view mode the processing cannot show.
void expectModeNotShown(const char* mode, const std::string& expectedTitle)
{
    SCOPED_TRACE(mode);
    EXPECT_EQ(mode, window().viewModeText().toStdString());
    EXPECT_EQ(0u, viewerSays().find(std::string("Viewmode ") + mode + " cannot be shown")) << viewerSays();
    EXPECT_EQ("(none)", viewedNodeName());
    EXPECT_EQ(expectedTitle, title());
    viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookInactive");
}

// The one box shown, and nothing else modal.
void expectOneBox(const windowtest::ModalScript& script, const char* text, const char* detail)
{
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ("ZrApplicationWindow", script.boxes[0].title.toStdString());
    EXPECT_EQ(text, script.boxes[0].text.toStdString());
    EXPECT_EQ(detail, script.boxes[0].detail.toStdString());
}

class ViewModeTest : public ProfileTest
{
protected:
    // The first-start processing with a frame and a look file.
    void gradeWarmFrame()
    {
        const QString look = QString::fromStdString(dir.file("day.xml"));
        {
            windowtest::ModalScript script;
            ASSERT_FALSE(window().saveLookFile(look).isError());
            window().loadLookFile(look);
            ASSERT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        }
        EXPECT_TRUE(loadImage(warm).isEmpty());
        ASSERT_EQ(22u * 6u, shownPicture(22 * 6).size());
        ASSERT_EQ("Image: warm.dpx -- Viewmode: Look - day.xml", title());
    }

    testsupport::ScratchDir dir{"view-mode"};
    const QString warm = writeClip(dir, "warm.dpx", "0.6,0.4,0.2", 22);
    const QString cold = writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 26);
};

TEST_F(ViewModeTest, WithoutLookNodesOnlyTheModesShownAreNamedAndLit)
{
    gradeWarmFrame();
    ASSERT_FALSE(HasFatalFailure());
    const int firstStart = window().imagePump()->currentProcessingId();
    const int plain =
        storeProcessing(QStringLiteral("input and saturation"), QString::fromLatin1(inputAndSaturationXml));
    ASSERT_GT(plain, 0);

    // The switch leaves neither the other processing's frame nor its look file in the title.
    activate(plain);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("", window().currentImagePath().toStdString());
    expectModeNotShown("Look", "");

    // Before a frame, the buttons change their icons only; the first frame comes in Look, which
    // this processing cannot show. The box names what the load skipped.
    press(&Zr::ZrApplicationWindow::previewStartButton);
    press(&Zr::ZrApplicationWindow::previewEndButton);
    {
        windowtest::ModalScript script;
        window().loadImageFile(cold);
        expectOneBox(script, "Ambigious!",
                     "None or multipe TonMapCurve nodes found. Skipping exposure index confirmation.");
    }
    EXPECT_EQ(cold.toStdString(), engineFile("src").toString().toStdString());
    EXPECT_EQ(cold.toStdString(), window().currentImagePath().toStdString());
    expectModeNotShown("Look", "Image: cold.dpx");

    // S shows the frame; D and F cannot, and neither lights its button nor names its mode.
    press(&Zr::ZrApplicationWindow::previewStartButton);
    const Picture input = shownPicture(26 * 6);
    EXPECT_EQ("src", viewedNodeName());
    EXPECT_EQ("Image: cold.dpx -- Viewmode: Vexil", title());
    viewedpictures::expectIcons(window(), ":/icoVexilActive", ":/icoRec709Inactive", ":/icoLookInactive");
    // A load names the look file, but only on the processing it was loaded into.
    {
        windowtest::ModalScript script;
        window().loadImageFile(cold);
        EXPECT_EQ(1, script.boxes.size());
    }
    EXPECT_EQ("Image: cold.dpx -- Viewmode: Vexil", title());
    for (auto button : {&Zr::ZrApplicationWindow::previewEndNoLookButton, &Zr::ZrApplicationWindow::previewEndButton})
    {
        const char* mode = button == &Zr::ZrApplicationWindow::previewEndButton ? "Look" : "Rec709";
        press(button);
        expectModeNotShown(mode, "Image: cold.dpx");
        // A further render of the frame does not bring the unprocessed input back under that mode.
        {
            windowtest::ModalScript script;
            window().loadImageFile(cold);
            EXPECT_EQ(1, script.boxes.size());
        }
        // The engine renders nothing for the viewer, so no picture can replace what it says.
        EXPECT_FALSE(window().imagePump()->previewEnabled());
        expectModeNotShown(mode, "Image: cold.dpx");
        EXPECT_EQ(0u, viewedpictures::viewedPicture(window()).size());
    }
    press(&Zr::ZrApplicationWindow::previewStartButton);
    EXPECT_TRUE(showsPicture(input));
    EXPECT_EQ("Image: cold.dpx -- Viewmode: Vexil", title());

    // Back on the processing the look file was loaded into, the title names it again.
    activate(firstStart);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("Image: warm.dpx -- Viewmode: Vexil - day.xml", title());
    EXPECT_EQ("{e47a7ede-d76e-452e-9b15-e27526a922e8}", viewedNodeName());
    viewedpictures::expectIcons(window(), ":/icoVexilActive", ":/icoRec709Inactive", ":/icoLookInactive");
}

TEST_F(ViewModeTest, LoadImageWithoutAFileInputSaysWhyItLoadsNothing)
{
    gradeWarmFrame();
    ASSERT_FALSE(HasFatalFailure());
    const int saturationOnly =
        storeProcessing(QStringLiteral("saturation only"), QString::fromLatin1(saturationOnlyXml));
    ASSERT_GT(saturationOnly, 0);
    activate(saturationOnly);
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = title();

    windowtest::ModalScript script;
    window().loadImageFile(cold);
    expectOneBox(script, "No image input!", "No SingleFileIn node found. Skipping Load Image.");
    EXPECT_EQ("", window().currentImagePath().toStdString());
    EXPECT_EQ(before, title());
}
} // namespace
