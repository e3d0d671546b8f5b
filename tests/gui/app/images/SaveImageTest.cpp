// File > Save Image on the real main window: where the file lands, what it is called, what the box
// names, and that the file read back holds the viewed picture. The dialog is answered as a
// colourist answers it, from a timer.
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using viewedpictures::Picture;
using windowtest::ModalScript;
using windowtest::window;

namespace
{
class SaveImageTest : public windowtest::WindowTest
{
protected:
    static constexpr int Width = 20;
    static constexpr int Height = 6;

    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString clip = path("clip.dpx");
        viewedpictures::writeGradient(clip, Width, Height);
        viewed = viewedpictures::loadAndView(window(), clip, Width * Height);
        ASSERT_EQ(static_cast<size_t>(Width * Height), viewed.size());
        ASSERT_TRUE(QFile::remove(clip));
    }

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
    QString directory() const { return QString::fromStdString(dir.path()); }

    // Save Image answered by the handler; the boxes that followed.
    QList<windowtest::Box> save(ModalScript::Handler answer)
    {
        ModalScript script;
        script.then(std::move(answer));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        return script.boxes;
    }

    void expectWritten(const QList<windowtest::Box>& boxes, const QString& file)
    {
        ASSERT_EQ(1, boxes.size());
        EXPECT_EQ(QStringLiteral("Save Viewer Image"), boxes[0].title);
        EXPECT_EQ(QStringLiteral("Successfully wrote image to file:"), boxes[0].text);
        EXPECT_EQ(file, boxes[0].detail);
        EXPECT_TRUE(QFileInfo(boxes[0].detail).isAbsolute()) << boxes[0].detail.toStdString();
        EXPECT_TRUE(QFileInfo::exists(boxes[0].detail)) << boxes[0].detail.toStdString();
    }

    testsupport::ScratchDir dir{"app-saveimage"};
    Picture viewed;
};

// Nothing a test may write lands in the program's working directory.
class WorkingDirectoryWatch
{
public:
    explicit WorkingDirectoryWatch(QStringList names) : m_names(std::move(names))
    {
        for (const QString& name : m_names)
            m_before << QFileInfo::exists(QDir::current().filePath(name));
    }
    ~WorkingDirectoryWatch()
    {
        for (int i = 0; i < m_names.size(); ++i)
        {
            const QString file = QDir::current().filePath(m_names[i]);
            if (!m_before[i] && QFileInfo::exists(file))
            {
                ADD_FAILURE() << "written into the working directory: " << file.toStdString();
                QFile::remove(file);
            }
        }
    }

private:
    QStringList m_names;
    QList<bool> m_before;
};
} // namespace

// A fresh profile: the dialog shows a folder that exists (home, as the scratch home has no
// pictures folder), the name typed without extension lands there with it, and the box names it.
TEST_F(SaveImageTest, AFreshProfileWritesIntoTheFolderTheDialogShows)
{
    ASSERT_FALSE(QSettings().contains(QStringLiteral("SaveViewerImageDialog/outputDirectory")))
        << "a profile that saved before";
    WorkingDirectoryWatch watch({QStringLiteral("nodir.dpx"), QStringLiteral("nodir")});
    QString shown;
    const QList<windowtest::Box> boxes =
        save(viewedpictures::saveImageInto(QString(), QStringLiteral("nodir"), QStringLiteral("DPX 10bit"), &shown));
    EXPECT_EQ(QDir::homePath(), shown);
    const QString written = QDir(shown).filePath(QStringLiteral("nodir.dpx"));
    expectWritten(boxes, written);
    EXPECT_TRUE(
        viewedpictures::samePixels(viewedpictures::topBits(viewed, 10), viewedpictures::filePicture(written, 10)));
    QFile::remove(written);

    // The next dialog starts in the folder used last.
    QString again;
    save(viewedpictures::saveImageInto(QString(), QStringLiteral("nodir"), QStringLiteral("DPX 10bit"), &again));
    EXPECT_EQ(shown, again);
    QFile::remove(written);
}

// The format's extension is added once: a name typed with it keeps it as typed, also TIFF's long
// form. The file holds the viewed picture.
TEST_F(SaveImageTest, TheNameGetsTheFormatsExtensionOnce)
{
    struct Case
    {
        const char* typed;
        const char* format;
        const char* written;
        int bits;
    };
    const Case cases[] = {{"after.dpx", "DPX 10bit", "after.dpx", 10},
                          {"after", "DPX 10bit", "after.dpx", 10},
                          {"still.tiff", "TIFF 16bit", "still.tiff", 16},
                          {"still", "TIFF 16bit", "still.tif", 16},
                          {"shot.0001", "TIFF 16bit", "shot.0001.tif", 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const QList<windowtest::Box> boxes = save(
            viewedpictures::saveImageInto(directory(), QString::fromLatin1(c.typed), QString::fromLatin1(c.format)));
        const QString written = path(c.written);
        expectWritten(boxes, written);
        EXPECT_EQ(QStringList{QString::fromLatin1(c.written)}, QDir(directory()).entryList(QDir::Files));
        EXPECT_TRUE(viewedpictures::samePixels(viewedpictures::topBits(viewed, c.bits),
                                               viewedpictures::filePicture(written, c.bits)));
        QFile::remove(written);
    }
}

// A folder or name that would put the file elsewhere than the dialog shows is refused with the
// reason, and nothing is written or made.
TEST_F(SaveImageTest, WhatCannotBeWrittenWhereShownIsRefused)
{
    const QString missing = path("gone");
    struct Case
    {
        QString folder;
        QString name;
        QString reason;
    };
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("x"), QStringLiteral("Please choose an output directory.")},
        {missing, QStringLiteral("x"), QStringLiteral("The output directory '%1' does not exist.").arg(missing)},
        {directory(), QStringLiteral("gone/x"), QStringLiteral("The file name 'gone/x' must not contain a directory.")},
        {directory(), QStringLiteral(""), QStringLiteral("Please enter a file name.")},
    };
    WorkingDirectoryWatch watch({QStringLiteral("x.dpx"), QStringLiteral(".dpx")});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason.toStdString());
        const QList<windowtest::Box> boxes =
            save(viewedpictures::saveImageInto(c.folder, c.name, QStringLiteral("DPX 10bit")));
        ASSERT_EQ(1, boxes.size());
        EXPECT_EQ(QStringLiteral("Save Viewer Image"), boxes[0].title);
        EXPECT_EQ(QStringLiteral("Error writing image file:"), boxes[0].text);
        EXPECT_EQ(c.reason, boxes[0].detail);
        EXPECT_TRUE(QDir(directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << QDir(directory())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                   .join(' ')
                   .toStdString();
    }
}

// As a colourist saves: the dialog opens with the keyboard in the name field, and a name typed
// (replacing the one used last) and Return write the file; without a window manager too.
TEST_F(SaveImageTest, ANameTypedAndReturnSave)
{
    for (const char* remembered : {"", "before"})
    {
        SCOPED_TRACE(remembered);
        QSettings().setValue(QStringLiteral("SaveViewerImageDialog/outputFileName"), QString::fromLatin1(remembered));
        std::string focusedOnShow;
        std::string focusedTyping;
        ModalScript script;
        script.then(
            [&](QWidget* modal)
            {
                auto* dialog = windowtest::expectModal<Zr::ZrSaveViewerImageDialog>(modal, "the Save Image dialog");
                if (!dialog)
                    return;
                auto* folder = dialog->findChild<QLabel*>(QStringLiteral("mOutputDirectory"));
                ASSERT_TRUE(folder);
                const QWidget* focus = dialog->focusWidget();
                focusedOnShow = focus ? focus->objectName().toStdString() : "none";
                folder->setText(directory());
                ASSERT_TRUE(windowtest::activateForTyping(*dialog));
                focus = QApplication::focusWidget();
                focusedTyping = focus ? focus->objectName().toStdString() : "none";
                // Keys go where the keyboard is, as the user's do.
                QWidget* const keyboard = nullptr;
                QTest::keyClicks(keyboard, QStringLiteral("typed"));
                QTest::keyClick(keyboard, Qt::Key_Return);
            });
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        EXPECT_EQ("mOutputFileName", focusedOnShow);
        EXPECT_EQ("mOutputFileName", focusedTyping);
        expectWritten(script.boxes, path("typed.dpx"));
        EXPECT_EQ(QStringList{QStringLiteral("typed.dpx")}, QDir(directory()).entryList(QDir::Files));
        QFile::remove(path("typed.dpx"));
    }
}

// The name kept from the last save is selected when the dialog opens, wherever the keyboard
// came from: what is typed replaces it, and a second save typed "two" writes two.dpx.
TEST_F(SaveImageTest, TheKeptNameIsReplacedByWhatIsTyped)
{
    struct Seen
    {
        std::string kept;
        std::string selected;
    };
    auto typeName = [this](const char* name, Seen* seen)
    {
        return [this, name, seen](QWidget* modal)
        {
            auto* dialog = windowtest::expectModal<Zr::ZrSaveViewerImageDialog>(modal, "the Save Image dialog");
            if (!dialog)
                return;
            dialog->findChild<QLabel*>(QStringLiteral("mOutputDirectory"))->setText(directory());
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("mOutputFileName"));
            ASSERT_TRUE(field);
            // A click elsewhere and the keyboard given back, as a window manager's focus gives it.
            dialog->findChild<QWidget*>(QStringLiteral("mOutputFormat"))->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(windowtest::activateForTyping(*dialog));
            field->setFocus(Qt::ActiveWindowFocusReason);
            seen->kept = field->text().toStdString();
            seen->selected = field->selectedText().toStdString();
            QWidget* const keyboard = nullptr;
            QTest::keyClicks(keyboard, QString::fromLatin1(name));
            QTest::keyClick(keyboard, Qt::Key_Return);
        };
    };
    Seen first;
    expectWritten(save(typeName("after", &first)), path("after.dpx"));
    Seen second;
    expectWritten(save(typeName("two", &second)), path("two.dpx"));
    EXPECT_EQ("after", second.kept);
    EXPECT_EQ(second.kept, second.selected);
    EXPECT_EQ((QStringList{QStringLiteral("after.dpx"), QStringLiteral("two.dpx")}),
              QDir(directory()).entryList(QDir::Files, QDir::Name));
}

// The question before a file is replaced names the file that is then written.
TEST_F(SaveImageTest, TheOverwriteQuestionNamesTheFileWritten)
{
    const QString target = path("after.dpx");
    testsupport::writeFile(target.toStdString(), "not an image yet\n");
    QString asked;
    ModalScript script;
    script.then(viewedpictures::saveImageInto(directory(), QStringLiteral("after.dpx"), QStringLiteral("DPX 10bit")))
        .then(
            [&asked](QWidget* modal)
            {
                if (auto* question = windowtest::expectModal<QMessageBox>(modal, "the overwrite question"))
                {
                    asked = question->text();
                    question->button(QMessageBox::Ok)->click();
                }
            });
    window().slotSaveImageFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(QStringLiteral("Really overwrite image file %1?").arg(target), asked);
    expectWritten(script.boxes, target);
    EXPECT_TRUE(
        viewedpictures::samePixels(viewedpictures::topBits(viewed, 10), viewedpictures::filePicture(target, 10)));
}
