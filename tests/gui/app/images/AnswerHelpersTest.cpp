// The helpers that answer the window's dialogs and print what the tests compare: a dialog of the
// wrong kind, or an answer that leaves its dialog open, fails at once with a message that names the
// dialog, and the dialog is closed, so that the test ends instead of waiting for it.
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/WatchedModal.h"

#include <QDialog>
#include <QImage>
#include <QMessageBox>

#include <functional>
#include <memory>

using testsupport::execWatched;
using testsupport::failedWith;
using windowtest::ModalScript;

// Each case shows one modal under a watchdog with at most one answer planned, then checks that the
// modal closed by itself and what was reported.
TEST(AnswerHelpers, AWrongOrUnansweredModalFailsAtOnceAndIsClosed)
{
    struct Case
    {
        const char* what;
        // The answer planned, none when empty.
        ModalScript::Handler answer;
        // The modal that comes instead.
        std::function<std::unique_ptr<QDialog>()> modal;
        // What the failure says; nothing when no failure is expected.
        std::vector<std::string> failure;
    };
    // The cases hold functions that make the modals, so each dialog exists only while its own case
    // runs.
    auto viewerBox = []() -> std::unique_ptr<QDialog>
    {
        return std::make_unique<KivoMessageBox>(QStringLiteral("Save Viewer Image"),
                                                QStringLiteral("The viewer shows no image to save."), QString());
    };
    auto plainDialog = []
    {
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowTitle(QStringLiteral("Stray"));
        return dialog;
    };
    // The third case works because a failed ASSERT returns from the lambda at once, leaving the
    // dialog unanswered.
    const Case cases[] = {
        {"Save Image answer given a box",
         viewedpictures::saveImageAs(QStringLiteral("/tmp"), QStringLiteral("x")),
         viewerBox,
         {"expected the Save Image dialog", "KivoMessageBox", "The viewer shows no image to save."}},
        {"exposure answer given the Save Image dialog",
         viewedpictures::cancelExposure,
         []() -> std::unique_ptr<QDialog> { return std::make_unique<Zr::ZrSaveViewerImageDialog>(); },
         {"expected the exposure question", "Zr::ZrSaveViewerImageDialog", "Save Viewer Image"}},
        {"an answer stopped by a failed assertion",
         [](QWidget*) { ASSERT_TRUE(false) << "stopped before answering"; },
         plainDialog,
         {"left it open", "QDialog 'Stray'"}},
        {"nothing planned for a dialog", nullptr, plainDialog, {"no answer was planned for QDialog 'Stray'"}},
        {"nothing planned for a box that an answer opens",
         [](QWidget* modal)
         {
             // The static call returns only when the nested box has closed, so the accept below is
             // reached only if something else ends that box. The single planned answer is already
             // in use by then.
             QMessageBox::warning(modal, QStringLiteral("Nested"), QStringLiteral("Opened by the answer"));
             static_cast<QDialog*>(modal)->accept();
         },
         plainDialog,
         {"no answer was planned for QMessageBox 'Nested' saying 'Opened by the answer'"}},
        {"nothing planned for a box", nullptr, viewerBox, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New for each case, so no answer or recorded box carries over from the one before.
        ModalScript script;
        // An empty handler is not queued; the script then meets the modal with nothing planned.
        if (c.answer)
            script.then(c.answer);
        std::unique_ptr<QDialog> modal = c.modal();
        const testsupport::WatchedRun run = execWatched(*modal);
        EXPECT_FALSE(run.hung) << "the modal stayed open until the watchdog ended it";
        // An answer counts as used even when it met the wrong kind of dialog.
        EXPECT_EQ(0u, script.pending());
        if (c.failure.empty())
        {
            // The streamed part is evaluated only when the check fails, that is when the list has
            // a first entry to show.
            EXPECT_TRUE(run.failures.empty()) << run.failures.front();
            // A KivoMessageBox that no answer was planned for is recorded instead of reported,
            // unlike the plain dialog and the QMessageBox in the cases above.
            EXPECT_EQ(1, script.boxes.size());
            continue;
        }
        EXPECT_TRUE(failedWith(run, c.failure)) << ::testing::PrintToString(run.failures);
    }
}

// Failure messages depend on these texts, so they are compared word for word, including where the
// first difference lies.
TEST(AnswerHelpers, QtValuesPrintReadably)
{
    EXPECT_EQ("\"Save Viewer Image\"", ::testing::PrintToString(QStringLiteral("Save Viewer Image")));
    EXPECT_EQ("{ \"a\", \"b\" }", ::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ("null QImage", ::testing::PrintToString(QImage()));
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(0xff102030);
    // The 4 is the numeric value of QImage::Format_RGB32.
    EXPECT_EQ("QImage 3x2 format 4", ::testing::PrintToString(picture));

    // QImage shares its data until one side is changed; setPixel gives this one its own copy, so
    // the original keeps its colour. Only the last byte of pixel (1, 1) differs, 30 against 31.
    QImage other = picture;
    other.setPixel(1, 1, 0xff102031);
    // copy() makes separate pixel data, so the two must be found equal by content.
    EXPECT_TRUE(testsupport::samePicture(picture, picture.copy()));
    const ::testing::AssertionResult differing = testsupport::samePicture(picture, other);
    EXPECT_FALSE(differing);
    EXPECT_NE(
        std::string::npos,
        std::string(differing.message()).find("first differing pixel (1, 1): expected #ff102030, actual #ff102031"))
        << differing.message();
    // With heights of 2 and 3 the message must name both shapes instead of a pixel; the second
    // image's pixels were never filled.
    EXPECT_NE(std::string::npos,
              std::string(testsupport::samePicture(picture, QImage(3, 3, QImage::Format_RGB32)).message())
                  .find("expected QImage 3x2 format 4, actual QImage 3x3 format 4"));

    // Pixels are counted from 0 in the message: the first pair matches, so pixel 1 is the second
    // one, with 6 against 7 in its last value.
    const viewedpictures::Picture pixels{{1, 2, 3}, {4, 5, 6}};
    const ::testing::AssertionResult pixelsDiffer = viewedpictures::samePixels(pixels, {{1, 2, 3}, {4, 5, 7}});
    EXPECT_FALSE(pixelsDiffer);
    EXPECT_NE(std::string::npos, std::string(pixelsDiffer.message())
                                     .find("1 of 2 pixels differ; the first is pixel 1: expected 4 5 6, got 4 5 7"))
        << pixelsDiffer.message();
}
