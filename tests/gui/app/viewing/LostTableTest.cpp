// A tone-map table that is lost (the look file a processing names, or the window's copy of a
// tone-map file, gone before a start) fails the render in words that say first which table cannot
// be read; the next change at the window renders again, and the views of the input and of the
// picture without look show their pictures whatever the look does. The real main window on a
// profile of its own, quit and started again on its SQLite file.
#include "gui/app/ZrLookNodes.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/ProfileAtWork.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

using namespace profiletest;

namespace
{
enum class Source
{
    ToneMapFile,
    LookFile
};

enum class Change
{
    LoadTable,
    Reset
};

struct LostCase
{
    Source source;
    Change change;
    const char* name;
};

void PrintTo(const LostCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string viewerMessage()
{
    return window().viewer()->control()->view().error().getMsg();
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The table file the tone-map node reads, as the engine holds it.
std::string tableFileRead()
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("ToneMapCurveV3"), QStringLiteral("ToneMapCurve"), QStringLiteral("lookLut"))
        .toString()
        .toStdString();
}

ZRlut<unsigned short> table(unsigned short (*value)(unsigned long))
{
    ZRlut<unsigned short> lut(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        lut.setValue(0, i, value(i));
    return lut;
}

ZRlut<unsigned short> invertingTable()
{
    return table([](unsigned long i) { return static_cast<unsigned short>(4095 - i); });
}

ZRlut<unsigned short> darkTable()
{
    return table([](unsigned long i) { return static_cast<unsigned short>(i / 3); });
}

// The table as a file of the source: a list of values, or a neutral look file holding it.
QString writeTable(const testsupport::ScratchDir& dir, Source source, const std::string& stem,
                   ZRlut<unsigned short> lut)
{
    if (source == Source::ToneMapFile)
    {
        std::string text;
        for (unsigned long i = 0; i < lut.getDepth(); ++i)
            text += std::to_string(lut.getValue(0)[i]) + "\n";
        testsupport::writeFile(dir.file(stem + ".lut"), text);
        return QString::fromStdString(dir.file(stem + ".lut"));
    }
    NorvaLookFile look;
    EXPECT_FALSE(look.setLookZrLut(lut).isError());
    const ErrorValue written = look.exportXMLFile(dir.file(stem + " look.xml"));
    EXPECT_FALSE(written.isError()) << written.getMsg();
    return QString::fromStdString(dir.file(stem + " look.xml"));
}

// Loads the table as the source's menu entry does; no box may come.
void loadTable(Source source, const QString& file)
{
    windowtest::ModalScript script;
    if (source == Source::ToneMapFile)
    {
        const ErrorValue loaded = window().loadToneMapFile(file);
        EXPECT_FALSE(loaded.isError()) << loaded.getMsg();
    }
    else
    {
        window().loadLookFile(file);
    }
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
}

// The picture the viewer shows once it differs from the one given.
Picture pictureOtherThan(const Picture& before)
{
    Picture picture;
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            picture = viewedpictures::viewedPicture(window());
            return picture.size() == before.size() && viewedpictures::differingPixels(picture, before) > 0;
        },
        20000))
        << "the picture stayed as it was; the viewer says '" << viewerMessage() << "'";
    return picture;
}

void pressViewButton(KivoPushButton* (Zr::ZrApplicationWindow::*button)() const)
{
    QTest::mouseClick((window().*button)(), Qt::LeftButton);
    QApplication::processEvents();
}

// Reset, its question answered Ok.
void reset()
{
    windowtest::ModalScript script;
    script.then(
        [](QWidget* modal)
        {
            if (auto* box = windowtest::expectModal<QMessageBox>(modal, "the reset question"))
                box->button(QMessageBox::Ok)->click();
        });
    window().slotResetLookParameters();
    EXPECT_EQ(0u, script.pending()) << "Reset asked nothing";
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
}

class LostTable : public ProfileTest
{
protected:
    // Grades frame A with the dark table (and frame B with it), views the input and the picture
    // without look, grades A with the inverting table, removes the file the node reads that one
    // from and starts the window again: its render of the look fails.
    void gradeAndLose(Source source)
    {
        viewedpictures::writeGradient(frameA, 24, 8);
        viewedpictures::writeGradient(frameB, 20, 6);
        const QString dark = writeTable(dir, source, "dark", darkTable());
        const QString inverting = writeTable(dir, source, "inverting", invertingTable());

        EXPECT_TRUE(loadImage(frameA).isEmpty());
        pictures.camera = shownPicture(24 * 8);
        ASSERT_EQ(24u * 8u, pictures.camera.size());
        loadTable(source, dark);
        pictures.darkA = pictureOtherThan(pictures.camera);
        EXPECT_TRUE(loadImage(frameB).isEmpty());
        pictures.darkB = shownPicture(20 * 6);
        EXPECT_TRUE(loadImage(frameA).isEmpty());
        ASSERT_TRUE(showsPicture(pictures.darkA));

        pressViewButton(&Zr::ZrApplicationWindow::previewStartButton);
        pictures.input = pictureOtherThan(pictures.darkA);
        pressViewButton(&Zr::ZrApplicationWindow::previewEndNoLookButton);
        pictures.noLook = pictureOtherThan(pictures.input);
        pressViewButton(&Zr::ZrApplicationWindow::previewEndButton);
        ASSERT_TRUE(showsPicture(pictures.darkA));

        loadTable(source, inverting);
        pictureOtherThan(pictures.darkA);
        ASSERT_FALSE(HasFailure());
        lost = tableFileRead();
        ASSERT_FALSE(lost.empty());
        ASSERT_TRUE(QFile::remove(QString::fromStdString(lost)));

        restart(Quit::Close);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ("Look", window().viewModeText().toStdString());
        ASSERT_TRUE(QTest::qWaitFor([] { return !viewerMessage().empty(); }, 20000)) << "the look rendered";
        ASSERT_TRUE(viewedpictures::viewedPicture(window()).empty());
        expectLostTableNamed();
        this->dark = dark;
    }

    // The viewer says first which table cannot be read, naming its file; the reader's words follow.
    void expectLostTableNamed()
    {
        const std::string said = viewerMessage();
        EXPECT_EQ("Tone map table '" + lost + "' of ElementID(ToneMapCurveV3:ToneMapCurve) cannot be read",
                  firstLine(said))
            << said;
        EXPECT_NE(std::string::npos, said.find("Could not open file \"" + lost + "\"")) << said;
    }

    testsupport::ScratchDir dir{"lost-table"};
    const QString frameA = QString::fromStdString(dir.file("frame a.dpx"));
    const QString frameB = QString::fromStdString(dir.file("frame b.dpx"));
    QString dark;
    std::string lost;
    struct
    {
        Picture camera;
        Picture darkA;
        Picture darkB;
        Picture input;
        Picture noLook;
    } pictures;
};

class LostTableThenAChange : public LostTable, public ::testing::WithParamInterface<LostCase>
{
};

// Loading a table that is there, or resetting the look, shows the picture at once; so does a
// frame loaded after the table.
TEST_P(LostTableThenAChange, RendersAgainAtOnce)
{
    const LostCase& c = GetParam();
    gradeAndLose(c.source);
    ASSERT_FALSE(HasFatalFailure());

    if (c.change == Change::LoadTable)
    {
        loadTable(c.source, dark);
        EXPECT_TRUE(showsPicture(pictures.darkA)) << "the viewer says '" << viewerMessage() << "'";
        EXPECT_EQ("", viewerMessage());
        EXPECT_TRUE(loadImage(frameB).isEmpty());
        EXPECT_TRUE(showsPicture(pictures.darkB)) << "the viewer says '" << viewerMessage() << "'";
    }
    else
    {
        reset();
        EXPECT_TRUE(showsPicture(pictures.camera)) << "the viewer says '" << viewerMessage() << "'";
        EXPECT_EQ("", viewerMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LostTableThenAChange,
                         ::testing::Values(LostCase{Source::ToneMapFile, Change::LoadTable, "LoadToneMapFile"},
                                           LostCase{Source::LookFile, Change::LoadTable, "LoadLookFile"},
                                           LostCase{Source::ToneMapFile, Change::Reset, "Reset"}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

using LostTableViews = LostTable;

// The input and the picture without look do not pass the lost table: their views show them, and
// the look's view names the table again.
TEST_F(LostTableViews, InputAndNoLookShowTheirPicturesAfterTheLookFailed)
{
    gradeAndLose(Source::ToneMapFile);
    ASSERT_FALSE(HasFatalFailure());

    pressViewButton(&Zr::ZrApplicationWindow::previewStartButton);
    EXPECT_TRUE(showsPicture(pictures.input)) << "the viewer says '" << viewerMessage() << "'";
    EXPECT_EQ("", viewerMessage());
    EXPECT_EQ("Image: frame a.dpx -- Viewmode: Vexil", title());

    pressViewButton(&Zr::ZrApplicationWindow::previewEndButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return !viewerMessage().empty(); }, 20000));
    expectLostTableNamed();

    pressViewButton(&Zr::ZrApplicationWindow::previewEndNoLookButton);
    EXPECT_TRUE(showsPicture(pictures.noLook)) << "the viewer says '" << viewerMessage() << "'";
    EXPECT_EQ("", viewerMessage());
    pressViewButton(&Zr::ZrApplicationWindow::previewStartButton);
    EXPECT_TRUE(showsPicture(pictures.input)) << "the viewer says '" << viewerMessage() << "'";
}
} // namespace
