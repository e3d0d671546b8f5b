// Image and tone-map files loaded into the look branch of the real main window on its first-start
// processing, and the three preview buttons: the file dialogs, the exposure question and its
// remembered position, the tone-map table read from LUT files with the LUT library's messages, the
// viewed node, the view mode and the top panel's title.
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/HandMadeFrame.h"
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

// Drives the real main window through its slots and load calls and compares what the panel
// controls show, what the engine holds and what the window reports as title, view mode and paths.
// A modal dialog holds up the call that opens it, so the answers are queued in a ModalScript
// before that call, and the handlers note what they saw in structs checked afterwards. The fixture
// writes both kinds of image file into a scratch directory. The helpers look up nodes anew at each
// call, because some tests replace the whole graph.
APP_TEST_ENVIRONMENT();


using windowtest::window;
using Zr::ZrLookNodes::control;
using Zr::ZrLookNodes::nodes;

namespace
{
const char* const fileInType = "SingleFileIn";
const char* const toneMapType = "ToneMapCurveV3";
const char* const cdlType = "ColorDecisionListZRC";
// The tests read the settings store directly under this key, so it has to match the one the window
// writes.
const char* const positionKey = "ZrApplicationWindow/exposure_dialog_position";

Zr::ZrNodeMatrixEditor* editor()
{
    return window().nodeMatrixEditor();
}

// Null stands for no file input as well as for several, so a result that is not null also proves
// that the node is the only one of its type.
Zr::ZrNode* fileIn()
{
    const QList<Zr::ZrNode*> found = nodes(editor(), QString::fromLatin1(fileInType));
    return found.size() == 1 ? found.first() : nullptr;
}

// Both branches use the same node type, so the one without look is left out by its name. In a
// graph that has only that node the look branch counts as having no tone map.
Zr::ZrNode* toneMap()
{
    return Zr::ZrLookNodes::firstNodeNotNamed(editor(), QString::fromLatin1(toneMapType),
                                              QString::fromLatin1(Zr::ZrLookNodes::toneMapNoLook));
}

// The panel control's current setting of a node's parameter; invalid without the control.
QVariant setting(Zr::ZrNode* node, const char* parameter)
{
    Zr::ZrNodeMatrixParameterCommInterface* found = control(node, QString::fromLatin1(parameter));
    return found ? found->currentSetting() : QVariant();
}

// The value the engine holds for a node's parameter.
QVariant engineValue(Zr::ZrNode* node, const char* parameter)
{
    // Without a node the result is an invalid QVariant, which converts to 0 or an empty string. A
    // comparison with an expected index then fails, but one with an empty string would pass.
    if (!node)
        return QVariant();
    // The engine is asked by type and name, not through the panel. Checking this next to setting()
    // shows that a change made in the window has arrived in the processing.
    return window().imagePump()->getNodeParameter(node->nodeType(), node->nodeName(), QString::fromLatin1(parameter));
}

// The assertion needs a function returning void. When it fails it leaves only this helper, and the
// calling test runs on with the failure recorded.
void setAsa(int value)
{
    ASSERT_TRUE(Zr::ZrLookNodes::setParameter(toneMap(), QStringLiteral("Asa"), value, false));
}

QString title()
{
    return window().topPanel()->title();
}

// The names of the nodes selected for viewing.
QStringList viewedNodes()
{
    QStringList names;
    // No scene and no viewed node both give an empty list. Callers compare with a list of one
    // name, so a second viewed node fails them just as a missing one does.
    if (!editor()->scene())
        return names;
    for (Zr::ZrNode* node : editor()->scene()->nodes())
    {
        if (node->selectedForViewing())
            names << node->nodeName();
    }
    return names;
}

// A key that was never written gives QPoint(), which a test can use to show that no position was
// stored.
QPoint storedPosition()
{
    return QSettings().value(QString::fromLatin1(positionKey)).toPoint();
}

// A 64 x 48 RGB DPX of 10 bits written by the project's DPX writer.
void writeDpx(const std::string& directory, const std::string& name)
{
    // The size goes in as planes, height, width: 3 planes of 48 lines with 64 columns.
    Ravell::img<unsigned short> image(3, 48, 64, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    // Each plane starts 4000 above the one before, each line adds 300 and each column 20. The
    // largest sample is 2 * 4000 + 47 * 300 + 63 * 20 = 23360, so nothing wraps at 16 bits and the
    // planes differ from each other.
    for (long c = 0; c < image.m_dc; ++c)
        for (long y = 0; y < image.m_planes[c].DY(); ++y)
            for (long x = 0; x < image.m_planes[c].DX(); ++x)
                image.m_planes[c][y][x] = static_cast<unsigned short>((c * 4000 + y * 300 + x * 20) & 0xFFFF);
    FileSystemUrl files;
    files.setUseDirectFile(false);
    ASSERT_FALSE(files.openUrl(directory, true, 0777).isError());
    {
        // The accessor works on files, so the inner block ends its life before files is closed
        // below.
        BufferedMemBlockFileAccessor accessor(&files, Kivo::Memory::StandardMemAllocator());
        Ravell::OstraImgWriteOpDpx<unsigned short> op(image, &accessor);
        // The samples in memory are 16 bits wide; the depth in the file is set here and has to be
        // set before write().
        op.setBitDepth(10);
        const ErrorValue written = op.write(name);
        // An expectation instead of an assertion: after a failed write the accessor and the
        // directory are still closed.
        EXPECT_FALSE(written.isError()) << written.getMsg();
        accessor.close();
    }
    files.closeUrl();
}

// What a file dialog showed before it was answered.
struct FileDialogSeen
{
    bool shown = false;
    QString title;
    QStringList filters;
    QString directory;
    // This and parentless start with the opposite of what the test expects, so a handler that
    // never ran cannot look like a passed check.
    bool native = true;
    bool parentless = false;
};

// Looks at the file dialog and chooses the path, or cancels it when the path is empty.
windowtest::ModalScript::Handler answerFileDialog(const QString& path, FileDialogSeen* seen)
{
    // The handler runs later, while the dialog is open. The path is copied into it, but seen is
    // only a pointer, so the struct has to outlive the script; callers declare it first.
    return [path, seen](QWidget* modal)
    {
        // A modal of another type gives null and is left alone, and shown then stays false for the
        // test to notice.
        auto* dialog = windowtest::expectModal<QFileDialog>(modal, "a file dialog");
        if (!dialog)
            return;
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->directory = dialog->directory().absolutePath();
        seen->native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen->parentless = dialog->parentWidget() == nullptr;
        // An empty path stands for Cancel, so a test of a cancelled dialog passes QString().
        if (path.isEmpty())
        {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog::accept() is protected, hence the cast to the base class, where it is
        // public. The call is virtual and still ends in the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept(); // the file dialog checks the choice first
    };
}

// The ways to leave the question: Yes confirms the current index, NoThenAccept opens the list,
// picks an entry and confirms it, and Cancel rejects the dialog without confirming anything.
enum class Answer
{
    Yes,
    NoThenAccept,
    Cancel
};

// What the exposure question showed before it was answered.
struct ExposureSeen
{
    bool shown = false;
    QString current;
    QString question;
    QPoint position;
    // False at first for the same reason as in FileDialogSeen: only a handler that ran can make
    // these checks pass.
    bool parentIsWindow = false;
    bool modal = false;
};

// Answers the exposure question after moving it to a place of its own; "No" then picks the choice.
windowtest::ModalScript::Handler answerExposure(Answer answer, const QString& choice, QPoint moveTo, ExposureSeen* seen)
{
    return [=](QWidget* modal)
    {
        auto* dialog = windowtest::expectModal<ZrcExposureConfirmationDialog>(modal, "the exposure question");
        if (!dialog)
            return;
        seen->shown = true;
        seen->current = dialog->currentLabel()->text();
        seen->question = dialog->windowTitle();
        // Taken before the move below, so it is the place where the window opened the question,
        // not the one the test gives it.
        seen->position = dialog->pos();
        seen->parentIsWindow = dialog->parentWidget() == &window();
        seen->modal = dialog->isModal();
        // A default QPoint() leaves the dialog where it opened. As (0, 0) is also null, no test
        // can ask for a move to that corner.
        if (!moveTo.isNull())
            dialog->move(moveTo);
        switch (answer)
        {
            case Answer::Yes:
                dialog->yesButton()->click();
                break;
            case Answer::NoThenAccept:
                dialog->noButton()->click();
                // The list has to be visible after "No"; the choice is made only then, as a user
                // would do it.
                EXPECT_TRUE(dialog->exposureCombo()->isVisible());
                // findText() gives -1 for a text that is not in the list, and the box would then
                // have no current entry. The choice therefore has to be the exact text of an
                // entry, such as "800".
                dialog->exposureCombo()->setCurrentIndex(dialog->exposureCombo()->findText(choice));
                dialog->acceptButton()->click();
                break;
            case Answer::Cancel:
                dialog->reject();
                break;
        }
    };
}

// The order is camera log, without look, with look, the same as in PreviewCase::icons.
void expectIcons(const char* log, const char* noLook, const char* look)
{
    viewedpictures::expectIcons(window(), log, noLook, look);
}

class ImageLoadingTest : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        // An assertion that fails in the base SetUp() leaves only that function, so it has to be
        // asked for here before the window is used.
        if (HasFatalFailure())
            return;
        // These four checks pin the starting point that the expectations further down rest on: one
        // file input, a look tone map named ToneMapCurve and an index of 1600.
        ASSERT_TRUE(fileIn()) << "the first-start processing has one file input";
        ASSERT_TRUE(toneMap());
        ASSERT_EQ(QStringLiteral("ToneMapCurve"), toneMap()->nodeName());
        ASSERT_EQ(1600, setting(toneMap(), "Asa").toInt());
        // Frames 100 to 101 give grab_0100.kvo and grab_0101.kvo, the names the tests load.
        windowtest::writeKivoSequence(dir.path(), "grab_", 100, 101);
        writeDpx(dir.path(), "scan_0001.dpx");
    }

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    // Saves the current look into a file and loads it back, which makes it the current look file.
    void useLookFile(const QString& look)
    {
        // No answers are queued, so neither saving nor loading may open anything: a message box
        // ends up in boxes, another modal in unexpected, and both lists are checked.
        windowtest::ModalScript script;
        const ErrorValue saved = window().saveLookFile(look);
        ASSERT_FALSE(saved.isError()) << saved.getMsg();
        window().loadLookFile(look);
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }

    // Loads the image and answers the exposure question.
    ExposureSeen load(const QString& image, Answer answer, const QString& choice = QString(), QPoint moveTo = QPoint())
    {
        // Declared before the script because the handler keeps a pointer to it. The question is
        // answered within loadImageFile(), so the struct is complete when it is returned.
        ExposureSeen seen;
        windowtest::ModalScript script;
        script.then(answerExposure(answer, choice, moveTo, &seen));
        window().loadImageFile(image);
        // Zero pending answers proves that the question really came; the two checks after it prove
        // that nothing else did.
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
        return seen;
    }

    testsupport::ScratchDir dir{"app-images"};
};

TEST_F(ImageLoadingTest, ImageDialogFiltersTheImageTypesAndReopensInTheLastDirectory)
{
    EXPECT_STREQ("*.dpx  *.tif *.tiff *.kvo *.sgi *.raw", Zr::ZrApplicationWindow::imageFileFilter);

    // Both structs stand outside the block because the handlers write into them while the script
    // lives and the checks read them after it is gone.
    FileDialogSeen first;
    ExposureSeen exposure;
    {
        windowtest::ModalScript script;
        // The answers are used in the order they are queued: first the file dialog, then the
        // question that loading the chosen image brings up.
        script.then(answerFileDialog(path("grab_0100.kvo"), &first))
            .then(answerExposure(Answer::Yes, QString(), QPoint(), &exposure));
        window().slotLoadImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(QStringLiteral("Select Image file"), first.title);
    // The dialog lists the filter with its blanks simplified.
    EXPECT_EQ(QStringList{QStringLiteral("*.dpx *.tif *.tiff *.kvo *.sgi *.raw")}, first.filters);
    EXPECT_FALSE(first.native);
    EXPECT_TRUE(first.parentless);
    EXPECT_TRUE(exposure.shown);
    EXPECT_EQ(path("grab_0100.kvo"), window().currentImagePath());
    EXPECT_EQ(path("grab_0100.kvo"), engineValue(fileIn(), "filename").toString());

    // Cancelled: the dialog opened where the last image was, and nothing changes.
    FileDialogSeen second;
    {
        windowtest::ModalScript script;
        // Only the file dialog gets an answer. If a cancelled choice still led to loading, the
        // exposure question would come without one and show up as unexpected.
        script.then(answerFileDialog(QString(), &second));
        window().slotLoadImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }
    ASSERT_TRUE(second.shown);
    EXPECT_EQ(QString::fromStdString(dir.path()), second.directory);
    EXPECT_EQ(path("grab_0100.kvo"), window().currentImagePath());
}

// Each answer of the exposure question, on both kinds of image file: the file input gets the
// path at once, Asa only when the question is accepted, the position always.
struct ExposureCase
{
    const char* name;
    const char* file;
    Answer answer;
    // The text of the list entry, read only for NoThenAccept; the other answers ignore it.
    const char* choice;
    // The index expected afterwards in both panel and engine. Yes and Cancel leave the 1600 of the
    // start; for KivorawNo800 it goes from 1600 to 800.
    int asa;
};

class ExposureAnswerTest : public ImageLoadingTest, public ::testing::WithParamInterface<ExposureCase>
{
};

TEST_P(ExposureAnswerTest, FileInputTakesThePathAndAsaFollowsTheAnswer)
{
    const ExposureCase& c = GetParam();
    const QString image = path(c.file);
    // Not null, so the dialog is moved, and unlike the default of an unwritten key, so finding it
    // in the settings proves that it was stored, also after Cancel.
    const QPoint place(137, 151);
    const ExposureSeen seen = load(image, c.answer, QString::fromLatin1(c.choice), place);

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(QStringLiteral("Current selected exposure index is 1600 ASA."), seen.current);
    EXPECT_EQ(QStringLiteral("Confirm exposure index"), seen.question);
    EXPECT_TRUE(seen.parentIsWindow);
    EXPECT_TRUE(seen.modal);

    EXPECT_EQ(image, engineValue(fileIn(), "filename").toString());
    EXPECT_EQ(image, window().currentImagePath());
    // The panel and the engine are read separately: a value that changed only in the control, or
    // only in the processing, fails one of the two lines.
    EXPECT_EQ(c.asa, setting(toneMap(), "Asa").toInt());
    EXPECT_EQ(c.asa, engineValue(toneMap(), "Asa").toInt());
    EXPECT_EQ(place, storedPosition());
    // The first image shows the picture with look.
    EXPECT_EQ(QStringLiteral("Look"), window().viewModeText());
    // The title carries the bare file name without its directory, while currentImagePath() holds
    // the full path.
    EXPECT_EQ(QStringLiteral("Image: %1 -- Viewmode: Look").arg(QString::fromLatin1(c.file)), title());
}

// Each of the three answers is tried with a .kvo and a .dpx file. The function at the end gives
// gtest the test names, which have to be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExposureAnswerTest,
    ::testing::Values(ExposureCase{"KivorawYes", "grab_0101.kvo", Answer::Yes, "", 1600},
                      ExposureCase{"DpxYes", "scan_0001.dpx", Answer::Yes, "", 1600},
                      ExposureCase{"KivorawNo800", "grab_0100.kvo", Answer::NoThenAccept, "800", 800},
                      ExposureCase{"DpxNo3200", "scan_0001.dpx", Answer::NoThenAccept, "3200", 3200},
                      ExposureCase{"KivorawCancel", "grab_0100.kvo", Answer::Cancel, "", 1600},
                      ExposureCase{"DpxCancel", "scan_0001.dpx", Answer::Cancel, "", 1600}),
    [](const ::testing::TestParamInfo<ExposureCase>& info) { return std::string(info.param.name); });

TEST_F(ImageLoadingTest, ExposureQuestionOpensWhereItWasLeftAndStartsWithTheCurrentAsa)
{
    // Set before loading, since the question reads the current index when it opens and would
    // otherwise show 1600.
    setAsa(640);
    const ExposureSeen first = load(path("grab_0100.kvo"), Answer::Cancel, QString(), QPoint(211, 97));
    EXPECT_EQ(QStringLiteral("Current selected exposure index is 640 ASA."), first.current);
    EXPECT_EQ(QPoint(211, 97), storedPosition());

    // This load passes no place to move to, so the dialog stays where it opened, and the stored
    // position has to come out the same as it went in.
    const ExposureSeen second = load(path("scan_0001.dpx"), Answer::NoThenAccept, QStringLiteral("2000"));
    EXPECT_EQ(QPoint(211, 97), second.position);
    EXPECT_EQ(2000, setting(toneMap(), "Asa").toInt());
    EXPECT_EQ(QPoint(211, 97), storedPosition());
}

// Under a window manager's frame, the exposure question opens where the colourist dragged it, at
// every load, instead of a frame's height higher and a border further left each time.
TEST_F(ImageLoadingTest, ExposureQuestionInAFrameOpensWhereItWasLeft)
{
    const QPoint place(260, 180);
    // Points are compared as text such as "260,180", so that a failure prints readable positions.
    auto text = [](const QPoint& point) { return std::to_string(point.x()) + "," + std::to_string(point.y()); };
    std::vector<std::string> opened;
    // The first load places the dialog and the next two only look where it opens. Two looks are
    // needed to tell a position that is kept from one that shifts a little further with each load.
    for (int load = 0; load < 3; ++load)
    {
        SCOPED_TRACE(load);
        windowtest::ModalScript script;
        script.then(
            [&](QWidget* modal)
            {
                auto* dialog = windowtest::expectModal<ZrcExposureConfirmationDialog>(modal, "the exposure question");
                if (!dialog)
                    return;
                // Puts a frame made by the test around the dialog, so the check does not depend on
                // a window manager running.
                windowtest::HandMadeFrame frame(*dialog);
                if (load == 0)
                {
                    frame.dragTo(place);
                    // The dialog's own area begins inside the frame, a border to the right of the
                    // dragged corner and a title bar below it. The move may arrive late, so the
                    // test waits for it before the dialog closes and its position is stored.
                    const QPoint inside =
                        place + QPoint(windowtest::HandMadeFrame::left, windowtest::HandMadeFrame::top);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->geometry().topLeft() == inside; }, 10000));
                }
                else
                    opened.push_back(text(frame.topLeft()));
                // Cancelling is enough here: the position is stored for each answer, and the index
                // stays as it was.
                dialog->reject();
            });
        // Loads 0 and 2 take the .kvo file and load 1 the .dpx file, so each load brings a
        // different image from the one before.
        window().loadImageFile(path(load % 2 ? "scan_0001.dpx" : "grab_0100.kvo"));
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    EXPECT_EQ((std::vector<std::string>{text(place), text(place)}), opened);
}

// Yes has to leave the index alone, even at a value like 1700: it must not be replaced by a
// neighbouring entry of the list.
TEST_F(ImageLoadingTest, YesOnAnUnlistedAsaKeepsIt)
{
    setAsa(1700);
    const ExposureSeen seen = load(path("grab_0100.kvo"), Answer::Yes);
    EXPECT_EQ(QStringLiteral("Current selected exposure index is 1700 ASA."), seen.current);
    EXPECT_EQ(1700, setting(toneMap(), "Asa").toInt());
}

TEST_F(ImageLoadingTest, SecondImageKeepsTheViewModeAndNamesTheLookFile)
{
    load(path("grab_0100.kvo"), Answer::Yes);
    // The first image selects the end of the look branch for viewing. The test then switches to
    // the end without look, so a second load that reset the view would be seen.
    EXPECT_EQ(QStringList{QStringLiteral("ColorDecisionList")}, viewedNodes());
    window().slotPreviewEndNodeNoLook();
    load(path("scan_0001.dpx"), Answer::Yes);
    EXPECT_EQ(QStringLiteral("Rec709"), window().viewModeText());
    EXPECT_EQ(QStringLiteral("Image: scan_0001.dpx -- Viewmode: Rec709"), title());
    EXPECT_EQ(QStringList{QStringLiteral("GammaCurveNoLook")}, viewedNodes());

    const QString look = path("evening.xml");
    useLookFile(look);
    ASSERT_EQ(look, window().currentLookFilePath());
    // After a load the title names the look file even in the Vexil mode. Pressing a preview button
    // names it only for Look, which OnlyThePictureWithLookNamesTheLookFile checks.
    window().slotPreviewStartNode();
    load(path("grab_0101.kvo"), Answer::Yes);
    EXPECT_EQ(QStringLiteral("Image: grab_0101.kvo -- Viewmode: Vexil - evening.xml"), title());
}

// The three preview buttons, pressed with the mouse.
struct PreviewCase
{
    const char* name;
    // A pointer to the member function, not to a button: the table is constant data, and the
    // button is asked from the window at each press.
    KivoPushButton* (Zr::ZrApplicationWindow::*button)() const;
    // Null for the file input, whose node name the tests ask from the graph when they need it.
    const char* viewed;
    const char* mode;
    const char* icons[3];
};

// One row per button, each with just its own icon active. The order of the rows matters too:
// OnlyThePictureWithLookNamesTheLookFile matches them to its titles by index.
const PreviewCase previewCases[] = {
    {"CameraLog",
     &Zr::ZrApplicationWindow::previewStartButton,
     nullptr,
     "Vexil",
     {":/icoVexilActive", ":/icoRec709Inactive", ":/icoLookInactive"}},
    {"WithoutLook",
     &Zr::ZrApplicationWindow::previewEndNoLookButton,
     "GammaCurveNoLook",
     "Rec709",
     {":/icoVexilInactive", ":/icoRec709Active", ":/icoLookInactive"}},
    {"WithLook",
     &Zr::ZrApplicationWindow::previewEndButton,
     "ColorDecisionList",
     "Look",
     {":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive"}},
};

void press(const PreviewCase& c)
{
    KivoPushButton* button = (window().*c.button)();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets events that the click has queued run before the caller checks icons, title and nodes.
    QApplication::processEvents();
}

TEST_F(ImageLoadingTest, PreviewButtonsBeforeAnImageChangeOnlyTheirIcons)
{
    // With no image there is no view mode, so no icon is active, not even the one for Look.
    expectIcons(":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookInactive");
    const QString titleBefore = title();
    // Read once before the loop, so each press is compared with the starting state and not with
    // what the press before it left.
    const QStringList viewedBefore = viewedNodes();
    for (const PreviewCase& c : previewCases)
    {
        SCOPED_TRACE(c.name);
        press(c);
        expectIcons(c.icons[0], c.icons[1], c.icons[2]);
        EXPECT_EQ(QString(), window().viewModeText());
        EXPECT_EQ(titleBefore, title());
        EXPECT_EQ(viewedBefore, viewedNodes());
    }
}

TEST_F(ImageLoadingTest, PreviewButtonsSwitchTheViewedNodeModeAndTitle)
{
    load(path("grab_0100.kvo"), Answer::Yes);
    // The first image already turned the look icon on; no button has been pressed yet.
    expectIcons(":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive");
    for (const PreviewCase& c : previewCases)
    {
        SCOPED_TRACE(c.name);
        press(c);
        expectIcons(c.icons[0], c.icons[1], c.icons[2]);
        EXPECT_EQ(QString::fromLatin1(c.mode), window().viewModeText());
        EXPECT_EQ(QStringLiteral("Image: grab_0100.kvo -- Viewmode: %1").arg(QString::fromLatin1(c.mode)), title());
        // Exactly one node may be viewed after each press, so the one selected before has to be
        // given up.
        EXPECT_EQ(QStringList{c.viewed ? QString::fromLatin1(c.viewed) : fileIn()->nodeName()}, viewedNodes());
    }
}

// The viewer shows the picture of the port viewed on the node: the display queue names that port,
// and the texture has the image's size. The previewed outputs are the ends of both branches, which
// have no wire, and the file input's, which has two.
void expectViewedPicture(QSignalSpy& rendered, const QString& nodeName)
{
    // The spy handed in has to watch renderedImageInfo and to exist before the load or press,
    // because it records only signals sent after it was made. Its arguments are node name, port
    // name, width and height.
    Zr::ZrNode* node = editor()->scene()->node(nodeName);
    ASSERT_TRUE(node);
    Zr::ZrNodePort* port = node->selectedViewerPort();
    ASSERT_TRUE(port);
    EXPECT_EQ(Zr::ZrNodePort::Output, port->role());
    EXPECT_NE(1, port->wire().size());
    // Only the latest signal counts, so pictures of other nodes that arrive first are passed over
    // while the wait runs the event loop.
    auto shown = [&]()
    {
        return !rendered.isEmpty() && rendered.last().at(0).toString() == nodeName &&
               rendered.last().at(1).toString() == port->portName();
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, 20000)) << nodeName.toStdString() << " was not rendered";
    // 64 x 48 is the size writeDpx() gives its image, so this check holds for callers that loaded
    // scan_0001.dpx.
    EXPECT_EQ(64, rendered.last().at(2).toInt());
    EXPECT_EQ(48, rendered.last().at(3).toInt());
    window().gpuContextManager().useContext(nullptr);
    velora::Texture& texture = window().viewer()->control()->getImage();
    ASSERT_TRUE(texture.isValid());
    EXPECT_EQ(64, texture.width());
    EXPECT_EQ(48, texture.height());
}

TEST_F(ImageLoadingTest, FirstImageAndEveryPreviewRenderTheViewedPicture)
{
    QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    // The first image is shown with look at once, without any button pressed.
    load(path("scan_0001.dpx"), Answer::Yes);
    expectViewedPicture(rendered, QStringLiteral("ColorDecisionList"));
    for (const PreviewCase& c : previewCases)
    {
        SCOPED_TRACE(c.name);
        // Forgets the pictures rendered so far, so the wait is met only by one reported from this
        // press on.
        rendered.clear();
        press(c);
        expectViewedPicture(rendered, c.viewed ? QString::fromLatin1(c.viewed) : fileIn()->nodeName());
    }
}

// The window's view may be laid out without width when the first picture arrives; its display
// program still builds on this driver and the view paints without an error.
TEST_F(ImageLoadingTest, FirstImageLeavesTheViewWithoutAnError)
{
    QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    load(path("scan_0001.dpx"), Answer::Yes);
    expectViewedPicture(rendered, QStringLiteral("ColorDecisionList"));
    KivoView& view = window().viewer()->control()->view();
    // Checked before and after updateGL(), which tells an error left by loading from one made by
    // painting.
    ASSERT_FALSE(view.error().isError()) << view.error().getMsg();
    view.updateGL();
    EXPECT_FALSE(view.error().isError()) << view.error().getMsg();
}

TEST_F(ImageLoadingTest, OnlyThePictureWithLookNamesTheLookFile)
{
    load(path("grab_0100.kvo"), Answer::Yes);
    const QString look = path("day.xml");
    useLookFile(look);
    ASSERT_EQ(look, window().currentLookFilePath());
    // The titles stand in the order of previewCases: camera log, without look, with look. A change
    // of order there needs the same change here.
    const QString expected[] = {QStringLiteral("Image: grab_0100.kvo -- Viewmode: Vexil"),
                                QStringLiteral("Image: grab_0100.kvo -- Viewmode: Rec709"),
                                QStringLiteral("Image: grab_0100.kvo -- Viewmode: Look - day.xml")};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(previewCases[i].name);
        press(previewCases[i]);
        EXPECT_EQ(expected[i], title());
    }
}

// Tone-map tables: the LUT library reads a list of 4096 values.
std::string valueList(int count, int scale)
{
    // One value per line, i * scale, wrapped at 65536. With 4096 values a scale of 16 ends at
    // 65520, so none of the scales used here wraps; different scales give tables that can be told
    // apart.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string((i * scale) % 65536) + "\n";
    return text;
}

// The entries of a one-channel table.
std::vector<unsigned short> tableEntries(const ZRlut<unsigned short>& table)
{
    // A table without a channel or without values gives an empty list, so the state before any
    // table was loaded can be compared as well.
    if (table.getNoOfChan() < 1 || !table.getValue(0))
        return {};
    // A copy, so the entries stay as they were when a later load changes the table itself.
    return std::vector<unsigned short>(table.getValue(0), table.getValue(0) + table.getDepth());
}

TEST_F(ImageLoadingTest, ToneMapDialogOffersLutFilesAndReopensInTheLastDirectory)
{
    // A directory apart from the images' one, so that the second dialog can be seen to reopen at
    // the last table and not at the images.
    testsupport::ScratchDir luts("app-luts");
    const std::string file = luts.file("film.lut");
    testsupport::writeFile(file, valueList(4096, 16));
    FileDialogSeen first;
    {
        windowtest::ModalScript script;
        script.then(answerFileDialog(QString::fromStdString(file), &first));
        window().slotLoadToneMapFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    }
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(QStringLiteral("Select Tone map lut file"), first.title);
    EXPECT_EQ((QStringList{QStringLiteral("Lut files (*.lut *.txt)"), QStringLiteral("All files (*)")}), first.filters);
    EXPECT_FALSE(first.native);
    EXPECT_TRUE(first.parentless);
    // Loading a table also switches the tone map to it; the user does not have to choose Look.
    EXPECT_EQ(QStringLiteral("Look"), setting(toneMap(), "toneMapping").toString());

    FileDialogSeen second;
    {
        windowtest::ModalScript script;
        script.then(answerFileDialog(QString(), &second));
        window().slotLoadToneMapFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    EXPECT_EQ(QString::fromStdString(luts.path()), second.directory);
}

TEST_F(ImageLoadingTest, ValidLutFileBecomesTheLookTable)
{
    const std::string file = dir.file("print.txt");
    testsupport::writeFile(file, valueList(4096, 13));
    windowtest::ModalScript script;
    const ErrorValue loaded = window().loadToneMapFile(QString::fromStdString(file));
    EXPECT_FALSE(loaded.isError()) << loaded.getMsg();
    EXPECT_TRUE(script.boxes.isEmpty());

    const ZRlut<unsigned short>& table = window().lookLut();
    ASSERT_EQ(1ul, table.getNoOfChan());
    ASSERT_EQ(4096ul, table.getDepth());
    // The two ends of the table and two places between: entry 1 is 13, entry 2047 is 26611 and
    // entry 4095 is 53235, which shows that neither the start nor the order is shifted.
    for (int i : {0, 1, 2047, 4095})
        EXPECT_EQ((i * 13) % 65536, table.getValue(0)[i]) << i;
    // The field shows the table's copy that the node reads.
    EXPECT_FALSE(engineValue(toneMap(), "lookLut").toString().isEmpty());
    EXPECT_EQ(engineValue(toneMap(), "lookLut").toString(), setting(toneMap(), "lookLut").toString());
    EXPECT_EQ(QStringLiteral("Look"), setting(toneMap(), "toneMapping").toString());
    EXPECT_EQ(QStringLiteral("Look"), engineValue(toneMap(), "toneMapping").toString());
    // The branch without look keeps its own tone map.
    Zr::ZrNode* noLook = editor()->scene()->node(QString::fromLatin1(Zr::ZrLookNodes::toneMapNoLook));
    ASSERT_TRUE(noLook);
    EXPECT_NE(QStringLiteral("Look"), setting(noLook, "toneMapping").toString());
}

// Files that are no tone-map table: one box with the LUT library's message, the table stays.
struct BadLutCase
{
    const char* name;
    const char* file;
    const char* content; // nullptr: the file does not exist
    const char* detail;  // %1: the path
};

class BadLutTest : public ImageLoadingTest, public ::testing::WithParamInterface<BadLutCase>
{
};

TEST_P(BadLutTest, ShowsOneBoxWithTheReadersMessage)
{
    const BadLutCase& c = GetParam();
    // A valid table goes in first and the mode is then moved from Look to Camera, as a successful
    // load sets Look. If the failing load touched the table or the mode, the checks at the end
    // would see it.
    const std::string good = dir.file("good.lut");
    testsupport::writeFile(good, valueList(4096, 7));
    ASSERT_FALSE(window().loadToneMapFile(QString::fromStdString(good)).isError());
    ASSERT_TRUE(
        Zr::ZrLookNodes::setParameter(toneMap(), QStringLiteral("toneMapping"), QStringLiteral("Camera"), false));

    const std::string file = dir.file(c.file);
    if (c.content)
        testsupport::writeFile(file, c.content);
    // Made only after the valid load, so its boxes belong to the failing one alone.
    windowtest::ModalScript script;
    const ErrorValue loaded = window().loadToneMapFile(QString::fromStdString(file));
    EXPECT_TRUE(loaded.isError());
    // An assertion, since the lines below read the first box.
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("Kivo Tint Werk"), script.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Error !"), script.boxes[0].text);
    EXPECT_EQ(QString::fromLatin1(c.detail).arg(QString::fromStdString(file)), script.boxes[0].detail);

    ASSERT_EQ(4096ul, window().lookLut().getDepth());
    // The last entry of the valid table, 7 * 4095 = 28665, still stands.
    EXPECT_EQ(7 * 4095, window().lookLut().getValue(0)[4095]);
    EXPECT_EQ(QStringLiteral("Camera"), setting(toneMap(), "toneMapping").toString());
}

// The missing file fails on opening. Words and an empty file both fail on the very first value and
// give the same message. The single 10 is read as a value, but a table of one value is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLutTest,
    ::testing::Values(BadLutCase{"Missing", "absent.lut", nullptr, "failed to open lut file '%1'"},
                      BadLutCase{"NotANumber", "words.lut", "tone map\n",
                                 "failed to read lut file '%1'\n  - invalid value for color 0 , index 0"},
                      BadLutCase{"Empty", "empty.lut", "",
                                 "failed to read lut file '%1'\n  - invalid value for color 0 , index 0"},
                      BadLutCase{"OneValue", "single.txt", "10",
                                 "failed to read lut file '%1'\n  - luts with 1 values are not supported"}),
    [](const ::testing::TestParamInfo<BadLutCase>& info) { return std::string(info.param.name); });

// Graphs other than the first-start processing, loaded into the engine and from there into the editor.
const char* const inputNode =
    "<node id=\"%1\" type=\"SingleFileIn\" version=\"1.0.0.6\"><param name=\"filename\" value=\"\" "
    "type=\"string\"/></node>";
// The connection names src as its parent, so a graph with this node also needs input("src"). Its
// index of 800 differs from the 1600 of the start, which shows which node a value came from.
const char* const toneMapNode = "<node id=\"%1\" type=\"ToneMapCurveV3\" version=\"1.0.0.1\">"
                                "<connection parent=\"src\" outport=\"out\" inport=\"in\"/>"
                                "<param name=\"Asa\" value=\"800\" type=\"int\"/></node>";

void useGraph(const QStringList& nodeXml, int nodeCount)
{
    const QString xml = QStringLiteral("<ip><ipgraph version=\"1.0\">%1</ipgraph><ipgui version=\"1.0\"/>"
                                       "<ipmastercontrol version=\"1.0\"/></ip>")
                            .arg(nodeXml.join(QString()));
    // In place before the graph is handed over, so a message box raised while it loads is caught
    // and reported below.
    windowtest::ModalScript script;
    window().imagePump()->setProcessingXml(xml);
    // The editor takes the graph over later, so its node count is polled. The count has to differ
    // from that of the graph before, or the wait would end at once; the 1 to 3 nodes used here are
    // fewer than the first-start processing has.
    QTRY_COMPARE_WITH_TIMEOUT(editor()->scene()->nodes().size(), nodeCount, 20000);
    QApplication::processEvents();
    for (const windowtest::Box& box : script.boxes)
        ADD_FAILURE() << box.title.toStdString() << " / " << box.text.toStdString() << " / "
                      << box.detail.toStdString();
}

QString input(const char* name)
{
    return QString::fromLatin1(inputNode).arg(QString::fromLatin1(name));
}

// The name decides the branch: toneMap() finds a node named ToneMapCurve but passes over
// ToneMapNoLook.
QString toneMapNamed(const char* name)
{
    return QString::fromLatin1(toneMapNode).arg(QString::fromLatin1(name));
}

TEST_F(ImageLoadingTest, WithoutToneMapTheImageStaysLoadedAndABoxSaysSo)
{
    useGraph({input("src")}, 1);
    const QString image = path("grab_0100.kvo");
    // No answer is queued: with no tone map to ask about, the exposure question must not open, and
    // only the box may appear.
    windowtest::ModalScript script;
    window().loadImageFile(image);
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("ZrApplicationWindow"), script.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Ambigious!"), script.boxes[0].text);
    EXPECT_EQ(QStringLiteral("None or multipe TonMapCurve nodes found. Skipping exposure index confirmation."),
              script.boxes[0].detail);
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(image, window().currentImagePath());
    EXPECT_EQ(image, engineValue(fileIn(), "filename").toString());
    // The graph has no look to show the image with.
    EXPECT_EQ(QStringLiteral("Image: grab_0100.kvo"), title());
    // The question never opened, so no position was written either.
    EXPECT_EQ(QPoint(), storedPosition());
}

TEST_F(ImageLoadingTest, TwoFileInputsEndTheLoadSilently)
{
    useGraph({input("src"), input("second"), toneMapNamed("ToneMapCurve")}, 3);
    windowtest::ModalScript script;
    window().loadImageFile(path("grab_0100.kvo"));
    // There is no event to wait for when nothing should happen, so a short pause gives a late box
    // the chance to show up.
    QTest::qWait(100);
    EXPECT_TRUE(script.boxes.isEmpty());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QString(), window().currentImagePath());
    // Neither input may have received the path, since the window cannot tell which one is meant.
    for (Zr::ZrNode* node : nodes(editor(), QString::fromLatin1(fileInType)))
        EXPECT_EQ(QString(), engineValue(node, "filename").toString()) << node->nodeName().toStdString();
}

TEST_F(ImageLoadingTest, OnlyTheNoLookToneMapAsksWithIndexZeroAndSetsNothing)
{
    useGraph({input("src"), toneMapNamed("ToneMapNoLook")}, 2);
    // The question still opens, but there is no look tone map to read an index from or to give the
    // chosen 400 to.
    const ExposureSeen seen = load(path("grab_0100.kvo"), Answer::NoThenAccept, QStringLiteral("400"));
    EXPECT_EQ(QStringLiteral("Current selected exposure index is 0 ASA."), seen.current);
    Zr::ZrNode* noLook = editor()->scene()->node(QStringLiteral("ToneMapNoLook"));
    ASSERT_TRUE(noLook);
    // Still the 800 from the graph: the choice did not go to the branch without look instead.
    EXPECT_EQ(800, setting(noLook, "Asa").toInt());
    EXPECT_EQ(path("grab_0100.kvo"), window().currentImagePath());
}

// Graphs whose look tone map cannot take the table.
struct ToneMapGraphCase
{
    const char* name;
    const char* toneMapName; // nullptr: no tone-map node
    const char* detail;
};

class ToneMapGraphTest : public ImageLoadingTest, public ::testing::WithParamInterface<ToneMapGraphCase>
{
};

TEST_P(ToneMapGraphTest, ShowsTheInternalError)
{
    const ToneMapGraphCase& c = GetParam();
    if (c.toneMapName)
        useGraph({input("src"), toneMapNamed(c.toneMapName)}, 2);
    else
        useGraph({input("src")}, 1);
    // The file itself is a valid table, so the error comes from the graph and not from reading.
    const std::string file = dir.file("film.lut");
    testsupport::writeFile(file, valueList(4096, 3));
    // Copied before the load; a reference to the window's table would show the new entries and
    // always compare as equal.
    const std::vector<unsigned short> before = tableEntries(window().lookLut());
    windowtest::ModalScript script;
    EXPECT_TRUE(window().loadToneMapFile(QString::fromStdString(file)).isError());
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("Kivo Tint Werk"), script.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Error !"), script.boxes[0].text);
    EXPECT_EQ(QString::fromLatin1(c.detail), script.boxes[0].detail);
    EXPECT_EQ(before, tableEntries(window().lookLut()));
}

// Having no tone map at all and having only the one without look are told apart by their messages,
// though both end with an error and an unchanged table.
INSTANTIATE_TEST_SUITE_P(
    Graphs, ToneMapGraphTest,
    ::testing::Values(ToneMapGraphCase{"NoToneMap", nullptr, "internal error: No TonMapCurve nodes found."},
                      ToneMapGraphCase{"OnlyNoLook", "ToneMapNoLook",
                                       "internal error: None or multipe TonMapCurve nodes found."}),
    [](const ::testing::TestParamInfo<ToneMapGraphCase>& info) { return std::string(info.param.name); });
} // namespace
