// Saving a camera input's recording buffer through the facade: numbered KIVORAW and Norva raw
// buffer files of the engine's input-manager buffer, read back by the camera raw readers.
#include "tests/gui/engine/support/FacadeFixture.h"

#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "FileIo/Norva/ImgReadOpNorvaRaw.h"
#include "ImageInput/Buffer.h"
#include "ImageInput/BufferElement.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "gui/engine/ZrNorvaCreateBufferDialog.h"
#include "gui/toolkit/KivoFileIconProvider.h"
#include "tests/support/TestFiles.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QLabel>
#include <QTimer>

#include <filesystem>

FACADE_WINDOW_ENVIRONMENT();

using facadetest::FacadeTest;

namespace
{
// The 96 samples of a frame fill 12 packing groups exactly, so its packed size is 144 bytes with
// no padding.
const long W = 24;
const long H = 4;

// At a given position, neighbouring frames differ by 97, so a file holding the wrong frame fails
// the comparison. For example, sample(1, 2) is 97 + 26 = 123.
uint16_t sample(int frame, long i)
{
    return static_cast<uint16_t>((frame * 97 + i * 13) & 0x0FFF);
}

// Fixture that fills a recording buffer and drives the save dialog. GoogleTest builds a new object
// for each test, so the directory and the recorded boxes are not shared between tests.
class RawWriter : public FacadeTest
{
protected:
    // A buffer of `frames` frames under the node's sequence "recording".
    void fill(const ElementIdHashedString& node, int frames)
    {
        InputManager* inputs = pump->renderManager()->getInputManager();
        // The sequence has to be registered before its buffer can be looked up.
        inputs->addRootSequence(node, "recording", "out", nullptr);
        Buffer* buffer = inputs->getBuffer(node, "recording");
        ASSERT_NE(nullptr, buffer);
        // The image size is given in bytes, two per sample, and the result is compared with the
        // number of frames asked for. A failed assertion leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(static_cast<uint32_t>(frames), buffer->allocate(frames, W * H * 2, true));
        for (int f = 0; f < frames; ++f)
        {
            BufferElement* e = buffer->get(f);
            ASSERT_NE(nullptr, e);
            e->setWidth(W);
            e->setHeight(H);
            e->setChannels(1);
            e->setName("cam");
            for (long i = 0; i < W * H; ++i)
                e->data()[i] = sample(f, i);
        }
    }
    // Runs the node action "saveRecordingBuffer" with the file dialog answered with `file`;
    // the message boxes that follow are recorded and closed.
    void saveThroughDialog(const QString& nodeType, const QString& file)
    {
        // The records are cleared at each call, so the expectations after it concern that run
        // alone.
        dialogs = 0;
        boxTitles.clear();
        boxTexts.clear();
        QTimer poll;
        // The action shows its dialogs while executeNodeAction is still running, so they have to
        // be answered from a timer in their event loop. The timer ends with this function.
        QObject::connect(&poll, &QTimer::timeout,
                         [this, file]
                         {
                             QWidget* modal = QApplication::activeModalWidget();
                             if (!modal || !modal->isVisible() || modal->property("answered").toBool())
                                 return;
                             // Marked before it is answered, so a later tick does not answer the
                             // same window twice, while a message box that opens next is still
                             // unmarked and gets its own answer.
                             modal->setProperty("answered", true);
                             answer(modal, file);
                         });
        poll.start(10);
        pump->executeNodeAction(nodeType, "cam", "saveRecordingBuffer", QVariant());
    }

    void answer(QWidget* modal, const QString& file)
    {
        // The file dialog is counted and given the file name; any other modal window is treated as
        // a message box.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
        {
            ++dialogs;
            EXPECT_EQ("Save buffer to disk", dialog->windowTitle());
            EXPECT_EQ(QFileDialog::AnyFile, dialog->fileMode());
            EXPECT_EQ((QStringList{"KIVORAW (*.kvo)", "Norva Raw Buffer (*.norva)"}), dialog->nameFilters());
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            // Icon providers are not QObjects, so qobject_cast cannot be used here.
            EXPECT_NE(nullptr, dynamic_cast<KivoFileIconProvider*>(dialog->iconProvider()));
            if (file.isEmpty())
                dialog->reject();
            else
            {
                // QFileDialog declares accept as protected. The cast to QDialog makes the call
                // possible, and virtual dispatch still reaches the override in QFileDialog.
                dialog->selectFile(file);
                // The dialog's own accept, which checks the typed name.
                static_cast<QDialog*>(dialog)->accept();
            }
            return;
        }
        boxTitles.push_back(modal->windowTitle());
        // A message box may spread its text over several labels, so they are joined and the tests
        // search for a part of the text instead of comparing the whole.
        QStringList texts;
        for (QLabel* label : modal->findChildren<QLabel*>())
            texts << label->text();
        boxTexts.push_back(texts.join("\n"));
        if (auto* box = qobject_cast<QDialog*>(modal))
            box->accept();
    }

    testsupport::ScratchDir dir{"facade-rawwriter"};
    int dialogs = 0;
    std::vector<QString> boxTitles;
    std::vector<QString> boxTexts;
};

// Samples lie row by row, so column x of row y is sample y * W + x. The size is checked first,
// which keeps the loops within the plane.
void expectFrame(Ravell::img<unsigned short>* image, int frame)
{
    ASSERT_NE(nullptr, image);
    const Ravell::matrix<unsigned short>& plane = image->m_planes[0];
    ASSERT_EQ(W, plane.DX());
    ASSERT_EQ(H, plane.DY());
    for (long y = 0; y < H; ++y)
        for (long x = 0; x < W; ++x)
            ASSERT_EQ(sample(frame, y * W + x), plane[y][x]) << frame << " " << y << " " << x;
}

// Reads a written Kivo raw file back and compares it with the frame that went in.
void expectKivoRawFile(const std::string& file, int frame)
{
    Kivo::ImgReadOpKivoRaw reader(file);
    // Reading is tried only after a successful open, so the error reported belongs to the step
    // that failed.
    ErrorValue error = reader.open();
    if (!error.isError())
        error = reader.read(false);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    expectFrame(reader.getImage(), frame);
}
} // namespace

TEST_F(RawWriter, KivoRawFilesNumberedAndReadBack)
{
    ElementIdHashedString node("Norva", "cam");
    fill(node, 3);
    // The chosen name is a pattern: the frame number goes between base name and suffix, so
    // take.kvo gives take_0.kvo to take_2.kvo. The last index, 2, needs one digit.
    pump->norvaSaveBufferToDisk(node, "recording", QString::fromStdString(dir.file("take.kvo")));
    for (int f = 0; f < 3; ++f)
    {
        const std::string file = dir.file("take_" + std::to_string(f) + ".kvo");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // A 4096-byte header and 144 bytes of packed samples make 4240 bytes.
        EXPECT_EQ(4096u + W * H * 3 / 2, std::filesystem::file_size(file));
        ASSERT_NO_FATAL_FAILURE(expectKivoRawFile(file, f));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("take_3.kvo")));
}

TEST_F(RawWriter, NorvaFilesCarryTheStoredOffsets)
{
    ElementIdHashedString node("Norva", "cam");
    fill(node, 2);
    // The offsets are node parameters and must be set before saving, as the file header takes them
    // from there. The negative one checks that the sign survives.
    pump->setNodeParameter("Norva", "cam", "InputImageOffsetX", QVariant(12));
    pump->setNodeParameter("Norva", "cam", "InputImageOffsetY", QVariant(-3));
    // The format follows the suffix after the last full stop, although the base name is cut at the
    // first: clip.v2.norva is saved as clip_0.norva and clip_1.norva.
    pump->norvaSaveBufferToDisk(node, "recording", QString::fromStdString(dir.file("clip.v2.norva")));
    // The base name ends at the first full stop.
    const std::string file = dir.file("clip_1.norva");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(440u + W * H * 2, std::filesystem::file_size(file));
    Kivo::ImgReadOpNorvaRaw reader(file);
    ErrorValue error = reader.open();
    if (!error.isError())
        error = reader.read(false);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    EXPECT_EQ(12, reader.header().imageOffsetX);
    EXPECT_EQ(-3, reader.header().imageOffsetY);
    expectFrame(reader.getImage(), 1);
}

TEST_F(RawWriter, EmptyBufferSaysSoAndUnknownSequenceDoesNothing)
{
    ElementIdHashedString node("Norva", "cam");
    // The sequence is registered but nothing is allocated, so its buffer exists and holds no
    // frames.
    pump->renderManager()->getInputManager()->addRootSequence(node, "recording", "out", nullptr);
    facadetest::ModalAnswerer answerer;
    pump->norvaSaveBufferToDisk(node, "recording", QString::fromStdString(dir.file("none.kvo")));
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Norva Save Buffer To Disk"));
    EXPECT_NE(-1, answerer.texts[0].indexOf("Buffer is empty, nothing to save."));
    // The answerer still holds the box from the first call, so a count that stays at one means
    // this call showed none.
    pump->norvaSaveBufferToDisk(ElementIdHashedString("Norva", "other"), "recording",
                                QString::fromStdString(dir.file("none.kvo")));
    EXPECT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(RawWriter, SaveActionAsksForAFileAndRefusesUnknownSuffixes)
{
    ElementIdHashedString node("Norva", "cam");
    fill(node, 2);
    // The suffix is compared case-sensitively: take1.KVO is refused before anything is written.
    for (const char* name : {"take1.KVO", "take1.dpx", "take1"})
    {
        saveThroughDialog("Norva", QString::fromStdString(dir.file(name)));
        EXPECT_EQ(1, dialogs) << name;
        // Fatal on purpose, since the lines below index the first title and text.
        ASSERT_EQ(1u, boxTitles.size()) << name;
        EXPECT_TRUE(boxTitles[0].startsWith("Norva")) << boxTitles[0].toStdString();
        EXPECT_NE(-1, boxTexts[0].indexOf("Save buffer to disk failed...")) << boxTexts[0].toStdString();
        EXPECT_NE(-1, boxTexts[0].indexOf("Please enter a valid name with a known extension (e.g. 'take1.kvo')."))
            << boxTexts[0].toStdString();
        // This check needs an empty directory, which is why the successful saves come after the
        // refused names and the cancelled dialog.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << name;
    }

    // A cancelled dialog writes nothing and shows nothing.
    saveThroughDialog("Norva", QString());
    EXPECT_EQ(1, dialogs);
    EXPECT_TRUE(boxTitles.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    saveThroughDialog("Norva", QString::fromStdString(dir.file("take1.kvo")));
    EXPECT_TRUE(boxTitles.empty());
    for (int f = 0; f < 2; ++f)
    {
        const std::string file = dir.file("take1_" + std::to_string(f) + ".kvo");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        ASSERT_NO_FATAL_FAILURE(expectKivoRawFile(file, f));
    }

    saveThroughDialog("Norva", QString::fromStdString(dir.file("take2.norva")));
    EXPECT_TRUE(boxTitles.empty());
    // Index 1 is the last of the two frames; its file has 440 header bytes and 192 bytes of
    // unpacked samples.
    EXPECT_EQ(440u + W * H * 2, std::filesystem::file_size(dir.file("take2_1.norva")));
}

TEST_F(RawWriter, CreateActionSizesTheBufferThroughTheDialog)
{
    // A camera input of 512 x 256 samples (256 KiB per image) with its recording buffer.
    ElementIdHashedString node("Norva", "cam");
    InputManager* inputs = pump->renderManager()->getInputManager();
    ReadManager reader(facadetest::window().gpu(), "Norva", nullptr);
    // The dialog derives its image count from this size: 512 * 256 samples of two bytes are 256
    // KiB, so one megabyte holds four images.
    reader.setInputImageSize(512, 256, 0, 0);
    inputs->addRootSequence(node, "recording", "out", &reader);
    Buffer* buffer = inputs->getBuffer(node, "recording");
    ASSERT_NE(nullptr, buffer);
    reader.setRecordingBuffer(buffer);

    // Two megabytes hold eight images; OK allocates them and keeps size and rate.
    int shown = 0;
    // Runs the create action once and answers its dialog from a timer, as the dialog blocks the
    // call. If no dialog appears, the action simply returns and shown keeps its value, which the
    // last part of the test relies on.
    auto answer = [&](int megabytes, bool ok)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout,
                         [&, megabytes, ok]
                         {
                             auto* dialog =
                                 qobject_cast<Zr::ZrNorvaCreateBufferDialog*>(QApplication::activeModalWidget());
                             if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
                                 return;
                             dialog->setProperty("answered", true);
                             ++shown;
                             EXPECT_EQ(nullptr, dialog->parentWidget());
                             // Setting the megabytes must update the image count at once, before a
                             // button is clicked: 2 gives 8 images.
                             dialog->bufferSizeBox()->setValue(megabytes);
                             EXPECT_EQ(megabytes * 4, dialog->numberOfImagesBox()->value());
                             dialog->buttons()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
                         });
        poll.start(10);
        pump->executeNodeAction("Norva", "cam", "createRecordingBuffer", QVariant());
    };
    answer(2, true);
    EXPECT_EQ(1, shown);
    EXPECT_EQ(8u, buffer->size());
    EXPECT_EQ(2, QSettings().value("NorvaCreateBufferDialog/sizeMB").toInt());

    // Cancel keeps the buffer as it is.
    answer(3, false);
    // Three megabytes would hold 12 images, so a size that is still 8 shows that the cancelled
    // value was not applied.
    EXPECT_EQ(2, shown);
    EXPECT_EQ(8u, buffer->size());

    // A second input sequence of the node: no dialog, nothing changes.
    ReadManager second(facadetest::window().gpu(), "Norva", nullptr);
    inputs->addRootSequence(node, "live", "out", &second);
    answer(1, true);
    // The count of dialogs is unchanged, and one megabyte would have left 4 images instead of 8.
    EXPECT_EQ(2, shown);
    EXPECT_EQ(8u, buffer->size());
    // Both read managers are local objects registered by address, so their sequences are removed
    // before they are destroyed at the end of the test.
    inputs->removeRootSequence(node, "live");
    inputs->removeRootSequence(node, "recording");
}
