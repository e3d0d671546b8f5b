// The processing XML dialog: editing, searching, saving to a file and its kept geometry.

#include "../support/JobsTest.h"

#include "gui/jobs/ZrProcessingXmlDialog.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Runs the XML dialog as a user would, with clicks, key presses and answered question boxes, and
// checks its text, cursor, files and stored geometry. Each test gets a new dialog over cleared
// settings, filled with the same sample. Calls that open a modal box block until it closes, so the
// answering handler is always installed before the click or key that opens the box. Handlers
// return true while a further box is expected and false when they are finished.
JOBS_TEST_ENVIRONMENT();

using Zr::ZrProcessingXmlDialog;

namespace
{
// The search tests rely on the counts in this text: "ipgraph" occurs twice, at 10 to 17 and at 54
// to 61, and "node" once.
const QString sample = "<ip>\n    <ipgraph>\n        <node name=\"Gain\" />\n    </ipgraph>\n    <ipgui />\n</ip>\n";

class XmlDialog : public ::testing::Test
{
protected:
    // Settings are cleared before the dialog is built, because its constructor restores the stored
    // geometry and would pick up what an earlier test left.
    void SetUp() override
    {
        jobstest::clearSettings();
        dialog.reset(new ZrProcessingXmlDialog("warm look"));
        dialog->setXml(sample);
    }
    void TearDown() override { dialog.reset(); }

    // Matches the whole visible text, dots included, and gives null when no button has it. Callers
    // click the result directly, so a changed label must be changed here in the tests too.
    QPushButton* button(const QString& text) const
    {
        for (QAbstractButton* b : dialog->buttons()->buttons())
        {
            if (b->text() == text)
                return qobject_cast<QPushButton*>(b);
        }
        return nullptr;
    }
    QString selection() const { return dialog->editor()->textCursor().selectedText(); }
    int position() const { return dialog->editor()->textCursor().position(); }

    // Answers the next "Find" question with the text, or cancels it.
    void answerFind(const QString& text, bool confirm)
    {
        // The handler runs later, inside the event loop of the question box, so it holds copies of
        // the text and the flag instead of references to arguments that are gone by then.
        jobstest::answerModals(
            [text, confirm](QWidget* modal)
            {
                auto* input = qobject_cast<QInputDialog*>(modal);
                if (!input)
                    return true;
                // Title, label and prefilled text must be read before setTextValue() overwrites
                // the prefill, which is how a test sees the previous search text.
                found() = input->windowTitle() + "|" + input->labelText() + "|" + input->textValue();
                input->setTextValue(text);
                if (confirm)
                    input->accept();
                else
                    input->reject();
                return false;
            });
    }
    // Static so that the handler can use it without capturing the fixture. The text outlives a
    // test and is replaced at each answer, so read it only after a search has been answered.
    static QString& found()
    {
        static QString text;
        return text;
    }

    std::unique_ptr<ZrProcessingXmlDialog> dialog;
};

// Types the file's name into the file dialog and confirms it.
void chooseFile(QFileDialog* files, const QString& path)
{
    const QFileInfo info(path);
    files->setDirectory(info.absolutePath());
    // This is the object name inside Qt's own widget file dialog; a native platform dialog has no
    // such child.
    if (QLineEdit* name = files->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(info.fileName());
    // accept() is protected in QFileDialog but public in QDialog. The cast makes it callable, and
    // being virtual it still runs the file dialog's version.
    static_cast<QDialog*>(files)->accept();
}
} // namespace

TEST_F(XmlDialog, BuiltAndShownWithItsButtons)
{
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ("ZrProcessingXmlDialog", dialog->objectName());
    EXPECT_EQ("Processing XML - warm look", dialog->title());
    const QList<QAbstractButton*> buttons = dialog->buttons()->buttons();
    ASSERT_EQ(3, buttons.size());
    ASSERT_NE(nullptr, button("Save to disk..."));
    EXPECT_EQ("SaveToDisk", button("Save to disk...")->objectName());
    // A button with ApplyRole triggers neither accepted() nor rejected() of the button box, which
    // fits saving without closing. The button labelled Apply has AcceptRole instead.
    EXPECT_EQ(QDialogButtonBox::ApplyRole, dialog->buttons()->buttonRole(button("Save to disk...")));
    EXPECT_EQ(QDialogButtonBox::AcceptRole, dialog->buttons()->buttonRole(button("Apply")));
    EXPECT_EQ(QDialogButtonBox::RejectRole, dialog->buttons()->buttonRole(button("Cancel")));
    EXPECT_EQ(sample, dialog->xml());
}

TEST_F(XmlDialog, TypedTextIsTheXml)
{
    dialog->editor()->setFocus();
    dialog->editor()->moveCursor(QTextCursor::End);
    // Typed markup characters must come back unchanged, so the editor's content is read as plain
    // text, not as HTML.
    QTest::keyClicks(dialog->editor(), "<!-- typed & <kept> -->");
    EXPECT_EQ(sample + "<!-- typed & <kept> -->", dialog->xml());
    // The text is not checked for being well-formed.
    dialog->setXml("not xml at all");
    EXPECT_EQ("not xml at all", dialog->xml());
}

TEST_F(XmlDialog, ApplyAcceptsAndCancelRejects)
{
    // Owned by the dialog: a click can never reach a later dialog or test.
    QTimer::singleShot(50, dialog.get(), [this]() { button("Apply")->click(); });
    EXPECT_EQ(QDialog::Accepted, dialog->exec());
    dialog.reset(new ZrProcessingXmlDialog("other"));
    // The lambda looks the button up when it fires, so it finds the one in the new dialog.
    QTimer::singleShot(50, dialog.get(), [this]() { button("Cancel")->click(); });
    EXPECT_EQ(QDialog::Rejected, dialog->exec());
}

TEST_F(XmlDialog, FindSearchesWithoutCaseAndWithoutWrapping)
{
    // Find Next before any search does nothing.
    dialog->findTextNext();
    dialog->findTextPrev();
    EXPECT_EQ(0, position());
    EXPECT_TRUE(selection().isEmpty());

    answerFind("IPGRAPH", true);
    dialog->findText();
    EXPECT_EQ("Find|Text:|", found());
    // The search ignores case: IPGRAPH selects the lower-case word of the opening tag, leaving the
    // cursor at 17.
    EXPECT_EQ("ipgraph", selection());
    const int first = position();
    dialog->findTextNext();
    EXPECT_EQ("ipgraph", selection());
    EXPECT_GT(position(), first);
    const int last = position();
    // No third hit: cursor and selection stay.
    dialog->findTextNext();
    EXPECT_EQ(last, position());
    EXPECT_EQ("ipgraph", selection());
    // Going back from the hit ending at 61 returns to the one ending at 17.
    dialog->findTextPrev();
    EXPECT_EQ(first, position());

    // Cancelled or empty: the previous search text stays.
    answerFind("gain", false);
    dialog->findText();
    EXPECT_EQ("Find|Text:|IPGRAPH", found());
    EXPECT_EQ("IPGRAPH", dialog->searchText());
    answerFind("", true);
    dialog->findText();
    EXPECT_EQ("IPGRAPH", dialog->searchText());
    // Neither the cancelled nor the empty question started a search, so the cursor has not moved.
    EXPECT_EQ(first, position());
}

TEST_F(XmlDialog, FindKeysRunTheSearches)
{
    // Key sequences and focus only work in the active window, so the dialog is activated first.
    QApplication::setActiveWindow(dialog.get());
    dialog->editor()->setFocus();
    answerFind("node", true);
    QTest::keySequence(dialog->editor(), QKeySequence(QKeySequence::Find));
    QTRY_COMPARE(selection(), QString("node"));
    // The question box took the focus away.
    QApplication::setActiveWindow(dialog.get());
    dialog->editor()->setFocus();
    // "node" occurs once and the search does not wrap, so the cursor must be put before the word
    // for Find Next and behind it for Find Previous.
    dialog->editor()->moveCursor(QTextCursor::Start);
    QTest::keySequence(dialog->editor(), QKeySequence(QKeySequence::FindNext));
    EXPECT_EQ("node", selection());
    dialog->editor()->moveCursor(QTextCursor::End);
    QTest::keySequence(dialog->editor(), QKeySequence(QKeySequence::FindPrevious));
    EXPECT_EQ("node", selection());
}

TEST_F(XmlDialog, SaveToDiskWritesTheText)
{
    testsupport::ScratchDir dir("jobs-xml");
    const QString path = QString::fromStdString(dir.file("look.xml"));
    // Shared ownership keeps the string alive for as long as the handler holds its copy.
    auto title = std::make_shared<QString>();
    jobstest::answerModals(
        [path, title](QWidget* modal)
        {
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (!files)
                return true;
            *title = files->windowTitle() + "|" + files->nameFilters().join(";") + "|" + files->selectedNameFilter();
            chooseFile(files, path);
            return false;
        });
    QTest::mouseClick(button("Save to disk..."), Qt::LeftButton);
    EXPECT_EQ("Save XML to disk|XML (*.xml);All Files (*.*)|XML (*.xml)", *title);
    EXPECT_EQ(sample.toStdString(), testsupport::readFile(dir.file("look.xml")));
    EXPECT_TRUE(dialog->isVisible());

    // Replaced, not appended.
    dialog->setXml("<ip/>");
    jobstest::answerModals(
        [path](QWidget* modal)
        {
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (files)
            {
                // The file exists by now, so accept() opens Qt's question about replacing it, and
                // the handler must answer that box as well.
                chooseFile(files, path);
                return true;
            }
            // The question whether to replace the file.
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Yes)->click();
            return false;
        });
    QTest::mouseClick(button("Save to disk..."), Qt::LeftButton);
    EXPECT_EQ("<ip/>", testsupport::readFile(dir.file("look.xml")));

    // Cancelled: nothing written.
    jobstest::answerModals(
        [](QWidget* modal)
        {
            if (auto* files = qobject_cast<QFileDialog*>(modal))
                files->reject();
            return false;
        });
    QTest::mouseClick(button("Save to disk..."), Qt::LeftButton);
    EXPECT_EQ("<ip/>", testsupport::readFile(dir.file("look.xml")));
}

TEST_F(XmlDialog, UnwritableFileIsReportedAndTheDialogStays)
{
    // Ordinary files cannot be created under /proc, not even by root, so the write fails whichever
    // user runs the tests.
    const QString path = "/proc/jobs-test-cannot-write.xml";
    auto warning = std::make_shared<QString>();
    jobstest::answerModals(
        [path, warning](QWidget* modal)
        {
            if (auto* files = qobject_cast<QFileDialog*>(modal))
            {
                chooseFile(files, path);
                // The warning follows the file dialog, so the handler has to stay for a second
                // box.
                return true;
            }
            if (auto* box = qobject_cast<KivoMessageBox*>(modal))
            {
                *warning = box->title() + "|" + box->textLabel()->text() + "|" +
                           QString::number(!box->detailLabel()->text().isEmpty());
                box->accept();
            }
            return false;
        });
    QTest::mouseClick(button("Save to disk..."), Qt::LeftButton);
    // The closing 1 only says that the detail label has some text; its wording is not compared.
    EXPECT_EQ("Save XML to disk|Could not write to file " + path + "|1", *warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sample, dialog->xml());
}

TEST_F(XmlDialog, GeometryIsKeptAfterApplyAndAfterCancel)
{
    dialog->setGeometry(110, 120, 640, 480);
    // The geometry is read back because the window system may adjust the requested one.
    const QRect applied = dialog->geometry();
    dialog->accept();
    // The new dialog is built before reset() deletes the old one, so accept() must already have
    // stored the geometry.
    dialog.reset(new ZrProcessingXmlDialog("again"));
    EXPECT_EQ(applied, dialog->geometry());

    dialog->setGeometry(130, 90, 700, 500);
    const QRect cancelled = dialog->geometry();
    dialog->reject();
    // Here the old dialog is destroyed first, so the third one can only get the rectangle from the
    // settings.
    dialog.reset();
    dialog.reset(new ZrProcessingXmlDialog("third"));
    EXPECT_EQ(cancelled, dialog->geometry());
    QSettings settings;
    EXPECT_TRUE(settings.contains("ZrProcessingXmlDialog/geometry"));
}
