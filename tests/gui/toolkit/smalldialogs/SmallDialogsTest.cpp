#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/StartupDialog.h"
#include "gui/toolkit/ZebraSettingsDialog.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"
#include "tests/support/QtPrinting.h"
#include "ui_SaveViewerImageDialog.h"
#include "ui_StartupWidget.h"
#include "ui_ZebraSettingsDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// The viewer as the zebra dialog sees it: counts refreshes and reads the settings as the viewer does.
class CountingViewer : public Zr::ZrNodeMatrixViewerInterface
{
public:
    // Counts the notifications, so a test can tell one refresh from several.
    int refreshes = 0;
    // Snapshot from the latest refresh, in the order upper enabled, upper limit, lower enabled,
    // lower limit. Index 1 is thus the upper limit.
    QStringList seen;
    // The interface demands the node port methods, but these tests need no port: the setter
    // ignores its argument and the getter returns null.
    void setNodePort(Zr::ZrNodePort*) override {}
    Zr::ZrNodePort* nodePort() override { return nullptr; }
    void updateZebraSettings() override
    {
        ++refreshes;
        // Reads the stored values instead of asking the dialog. A dialog that notified before
        // writing would leave old or empty texts in the snapshot.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Zebra Settings"));
        seen = QStringList{settings.value(QStringLiteral("Upper Limit Enabled")).toString(),
                           settings.value(QStringLiteral("Upper Limit")).toString(),
                           settings.value(QStringLiteral("Lower Limit Enabled")).toString(),
                           settings.value(QStringLiteral("Lower Limit")).toString()};
    }
};

class SmallDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { toolkittest::clearSettings(); }
};

// HOME in a folder of the test for as long as it lives.
class ScratchHome
{
public:
    // The old value is saved in the initialiser list, before the body overwrites the variable.
    ScratchHome() : m_previous(qgetenv("HOME")) { qputenv("HOME", m_dir.path().toLocal8Bit()); }
    // The destructor body runs before the members are destroyed, so HOME points back to its old
    // place before the temporary folder is removed.
    ~ScratchHome() { qputenv("HOME", m_previous); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
} // namespace

TEST_F(SmallDialogsTest, StartupDialogResults)
{
    struct Case
    {
        const char* answer;
        int result;
    };
    // Starting gives 1. Quitting and pressing Escape both give 0, so dismissing the question
    // counts as quitting.
    for (const Case c : {Case{"start", 1}, Case{"quit", 0}, Case{"escape", 0}})
    {
        StartupDialog dialog;
        EXPECT_EQ(dialog.title(), QStringLiteral("Already Running"));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.form().pushButtonStart->text(), QStringLiteral("&Start new instance"));
        EXPECT_EQ(dialog.form().pushButtonQuit->text(), QStringLiteral("&Quit"));
        EXPECT_EQ(dialog.form().label->text(),
                  QStringLiteral("Another instance is already running. Do you want to start a new instance or quit?"));
        const std::string answer = c.answer;
        // Has to be set up before exec(), which does not return until something closes the dialog.
        const auto answerer = toolkittest::whenModalShows(
            [answer, &dialog](QWidget* modal)
            {
                EXPECT_EQ(modal, &dialog);
                // Checked inside the callback because isVisible() is false for any child of a
                // window not yet shown, and the check would pass without proving anything.
                EXPECT_FALSE(dialog.closeButton()->isVisible());
                EXPECT_FALSE(dialog.minimizeButton()->isVisible());
                EXPECT_FALSE(dialog.sizeGrip()->isVisible());
                if (answer == "start")
                    QTest::mouseClick(dialog.form().pushButtonStart, Qt::LeftButton);
                else if (answer == "quit")
                    QTest::mouseClick(dialog.form().pushButtonQuit, Qt::LeftButton);
                else
                    QTest::keyClick(modal, Qt::Key_Escape);
            });
        EXPECT_EQ(dialog.exec(), c.result) << c.answer;
    }
}

TEST_F(SmallDialogsTest, ZebraDialogOpensWithDefaultsAndStoresThem)
{
    // Declared before the dialog, which is given a reference to it, so the viewer outlives the
    // dialog.
    CountingViewer viewer;
    ZebraSettingsDialog dialog(viewer);
    Ui_ZebraSettingsDialog& form = dialog.form();
    EXPECT_TRUE(form.mUpperLimitEnable->isChecked());
    EXPECT_TRUE(form.mLowerLimitEnable->isChecked());
    EXPECT_EQ(form.mUpperLimit->text(), QStringLiteral("65535"));
    EXPECT_EQ(form.mLowerLimit->text(), QStringLiteral("0"));
    // Opening notifies the viewer once, not once per field, and by then the defaults are already
    // in the settings.
    EXPECT_EQ(viewer.refreshes, 1);
    EXPECT_EQ(viewer.seen, (QStringList{"1", "65535", "1", "0"}));
    EXPECT_EQ(form.mUpperLimitGroupBox->property("kivouistyle").toString(), QStringLiteral("parameter_mac"));
    EXPECT_EQ(form.buttonBox->standardButtons(), QDialogButtonBox::Close);
    EXPECT_EQ(dialog.title(), QStringLiteral("Zebra Settings"));
}

TEST_F(SmallDialogsTest, ZebraWritesAtEveryKeystroke)
{
    CountingViewer viewer;
    ZebraSettingsDialog dialog(viewer);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Ui_ZebraSettingsDialog& form = dialog.form();
    // An empty field is stored as 0.
    form.mUpperLimit->clear();
    // Taken after clear(), so the count below covers the typed keys alone.
    const int afterClear = viewer.refreshes;
    EXPECT_EQ(viewer.seen.at(1), QStringLiteral("0"));
    // Each key writes and refreshes: "1" stores 1, "12" stores 12, and "12a" is no number and
    // stores 0. That makes three refreshes with 0 as the last value.
    QTest::keyClicks(form.mUpperLimit, QStringLiteral("12a"));
    EXPECT_EQ(viewer.refreshes, afterClear + 3);
    EXPECT_EQ(viewer.seen, (QStringList{"1", "0", "1", "0"}));
    // Removing the letter leaves "12", which is a number again and is stored at once.
    QTest::keyClick(form.mUpperLimit, Qt::Key_Backspace);
    EXPECT_EQ(viewer.seen.at(1), QStringLiteral("12"));

    // A change made by code is stored like a typed one, and a negative limit is kept.
    form.mLowerLimit->setText(QStringLiteral("-40"));
    // Switching a limit off greys out its field and label but keeps the number, in the field as
    // well as in the settings.
    form.mLowerLimitEnable->setChecked(false);
    EXPECT_FALSE(form.mLowerLimit->isEnabled());
    EXPECT_FALSE(form.mLowerLimitLabel->isEnabled());
    EXPECT_EQ(form.mLowerLimit->text(), QStringLiteral("-40"));
    EXPECT_EQ(viewer.seen, (QStringList{"1", "12", "0", "-40"}));
    dialog.hide();
}

TEST_F(SmallDialogsTest, ZebraStoredNonZeroEnabledOpensChecked)
{
    {
        QSettings settings;
        // "2" is the numeric value of Qt::Checked. Any non-zero text like this must open as
        // checked, and the dialog writes it back as "1".
        settings.setValue(QStringLiteral("Zebra Settings/Upper Limit Enabled"), QStringLiteral("2"));
        settings.setValue(QStringLiteral("Zebra Settings/Lower Limit Enabled"), QStringLiteral("0"));
        // Lies above the default of 65535 and must come through unchanged. The lower limit is not
        // stored, so it takes its default 0.
        settings.setValue(QStringLiteral("Zebra Settings/Upper Limit"), QStringLiteral("70000"));
    }
    CountingViewer viewer;
    ZebraSettingsDialog dialog(viewer);
    EXPECT_TRUE(dialog.form().mUpperLimitEnable->isChecked());
    EXPECT_FALSE(dialog.form().mLowerLimitEnable->isChecked());
    EXPECT_FALSE(dialog.form().mLowerLimit->isEnabled());
    EXPECT_EQ(viewer.seen, (QStringList{"1", "70000", "0", "0"}));
    EXPECT_EQ(viewer.refreshes, 1);
}

TEST_F(SmallDialogsTest, SaveDialogFirstUseAndRememberedValues)
{
    // The new home has no pictures folder, so the first directory offered is the home itself.
    ScratchHome home;
    {
        Zr::ZrSaveViewerImageDialog dialog;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("SaveViewerImageDialog"));
        EXPECT_EQ(dialog.title(), QStringLiteral("Save Viewer Image"));
        EXPECT_EQ(dialog.outputDirectory(), home.path());
        EXPECT_EQ(dialog.outputFileBaseName(), QString());
        EXPECT_EQ(dialog.outputFormat(), QStringLiteral("DPX 10bit"));
        EXPECT_EQ(dialog.colorChannels(), 0);
        // The channel choice is filled but hidden, so colorChannels() stays at its first entry, 0.
        EXPECT_TRUE(dialog.form().mColorChannels->isHidden());
        EXPECT_EQ(dialog.form().mOutputFormat->count(), 4);
        EXPECT_EQ(dialog.form().mOutputFormat->itemText(3), QStringLiteral("JPEG"));
        EXPECT_EQ(dialog.form().mColorChannels->itemText(1), QStringLiteral("Single Channel"));
        EXPECT_EQ(dialog.form().buttonBox->standardButtons(), QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        // The dialog is cancelled after the edits. The next instance must still show them, so the
        // values are remembered on reject too.
        const auto answer = toolkittest::whenModalShows(
            [&dialog](QWidget*)
            {
                QTest::keyClicks(dialog.form().mOutputFileName, QStringLiteral("frame_"));
                dialog.form().mOutputFormat->setCurrentIndex(2);
                dialog.reject();
            });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
    {
        Zr::ZrSaveViewerImageDialog dialog;
        // A new instance can know these values only from the settings. Index 2 chosen above is the
        // Cineon entry.
        EXPECT_EQ(dialog.outputFileBaseName(), QStringLiteral("frame_"));
        EXPECT_EQ(dialog.outputFormat(), QStringLiteral("Cineon 10bit"));
    }
    {
        QSettings settings;
        // The formats have indexes 0 to 3, so 9 selects nothing and the format must read as empty.
        settings.setValue(QStringLiteral("SaveViewerImageDialog/outputFormat"), 9);
    }
    Zr::ZrSaveViewerImageDialog outside;
    EXPECT_EQ(outside.outputFormat(), QString());
}

TEST_F(SmallDialogsTest, SaveDialogDirectoryChooser)
{
    QTemporaryDir dir;
    Zr::ZrSaveViewerImageDialog dialog;
    dialog.form().mOutputDirectory->setText(QStringLiteral("/previous"));
    // The button opens a modal chooser, and the click returns after that has closed. Cancelling
    // must leave the directory as it was.
    const auto cancel = toolkittest::whenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QTest::mouseClick(dialog.form().mChangeOutputDirectoy, Qt::LeftButton);
    EXPECT_EQ(dialog.outputDirectory(), QStringLiteral("/previous"));

    const QString chosen = dir.path();
    const auto choose = toolkittest::whenModalShows(
        [chosen](QWidget* modal)
        {
            // The cast and the search for the name field need Qt's own file dialog, as a native
            // one has no such widgets.
            QFileDialog* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->windowTitle(), QStringLiteral("Select output directory"));
            EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
            EXPECT_TRUE(files->testOption(QFileDialog::ShowDirsOnly));
            EXPECT_NE(files->iconProvider(), nullptr);
            // selectFile() leaves the name field alone once it has the focus: the name is typed.
            const QFileInfo folder(chosen);
            // The chooser is put in the parent folder and the last part is entered as the name:
            // for /tmp/abc that is /tmp and then abc.
            files->setDirectory(folder.absolutePath());
            QLineEdit* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(folder.fileName());
            // done() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
    QTest::mouseClick(dialog.form().mChangeOutputDirectoy, Qt::LeftButton);
    EXPECT_EQ(dialog.outputDirectory(), chosen);
}

// The dialog starts in a folder that exists: the last one used, else the user's pictures, else home.
TEST_F(SmallDialogsTest, SaveDialogStartsInAnExistingDirectory)
{
    ScratchHome home;
    QTemporaryDir used;
    // The default place of the user's pictures under HOME, so creating or removing this folder
    // decides whether the dialog can use it.
    const QString pictures = home.path() + QStringLiteral("/Pictures");
    struct Case
    {
        const char* what;
        QString stored;
        bool picturesExist;
        QString expected;
    };
    // The expected value is the first usable folder in the chain. A stored folder that is gone or
    // relative counts as not usable and falls through to the pictures, then to the home.
    const Case cases[] = {
        {"first use without a pictures folder", QString(), false, home.path()},
        {"first use", QString(), true, pictures},
        {"the last folder used", used.path(), true, used.path()},
        {"the last folder used, gone since", used.path() + QStringLiteral("/gone"), false, home.path()},
        {"a relative folder", QStringLiteral("relative"), true, pictures},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both branches work from either state: mkpath() succeeds on an existing folder and
        // removeRecursively() on a missing one. The rows therefore do not depend on their order.
        if (c.picturesExist)
            ASSERT_TRUE(QDir().mkpath(pictures));
        else
            ASSERT_TRUE(QDir(pictures).removeRecursively());
        // Written before the dialog is built, since the start directory is settled in its
        // constructor. The null text of the first-use rows must count as nothing stored.
        QSettings().setValue(QStringLiteral("SaveViewerImageDialog/outputDirectory"), c.stored);
        Zr::ZrSaveViewerImageDialog dialog;
        EXPECT_EQ(c.expected, dialog.outputDirectory());
    }
}

// The file is the typed name in the shown directory with the format's extension once; what cannot
// be written there as shown is refused with the reason.
TEST_F(SmallDialogsTest, SaveDialogNamesTheFileInTheShownDirectory)
{
    QTemporaryDir scratch;
    const QString dir = scratch.path();
    struct Case
    {
        QString directory;
        QString name;
        const char* extension;
        QString path;
        QString refusal;
    };
    // An extension already typed is kept if it fits the format, whatever its case, and tiff and
    // jpeg count for tif and jpg. Another ending is part of the name: "after.tif" becomes
    // "after.tif.dpx" and "shot.0001" becomes "shot.0001.dpx". A name that is nothing but the
    // extension is refused as empty. Slashes of both kinds are refused in the name.
    const Case cases[] = {
        {dir, QStringLiteral("nodir"), "dpx", dir + QStringLiteral("/nodir.dpx"), QString()},
        {dir, QStringLiteral("after.dpx"), "dpx", dir + QStringLiteral("/after.dpx"), QString()},
        {dir, QStringLiteral("after.DPX"), "dpx", dir + QStringLiteral("/after.DPX"), QString()},
        {dir, QStringLiteral("after.tif"), "dpx", dir + QStringLiteral("/after.tif.dpx"), QString()},
        {dir, QStringLiteral("shot.0001"), "dpx", dir + QStringLiteral("/shot.0001.dpx"), QString()},
        {dir, QStringLiteral("still.tiff"), "tif", dir + QStringLiteral("/still.tiff"), QString()},
        {dir, QStringLiteral("still.jpeg"), "jpg", dir + QStringLiteral("/still.jpeg"), QString()},
        {dir, QStringLiteral(".hidden"), "cin", dir + QStringLiteral("/.hidden.cin"), QString()},
        {dir + QStringLiteral("/"), QStringLiteral("x"), "dpx", dir + QStringLiteral("/x.dpx"), QString()},
        {QString(), QStringLiteral("x"), "dpx", QString(), QStringLiteral("Please choose an output directory.")},
        {dir + QStringLiteral("/gone"), QStringLiteral("x"), "dpx", QString(),
         QStringLiteral("The output directory '%1/gone' does not exist.").arg(dir)},
        {QStringLiteral("."), QStringLiteral("x"), "dpx", QString(),
         QStringLiteral("The output directory '.' is not an absolute path.")},
        {dir, QString(), "dpx", QString(), QStringLiteral("Please enter a file name.")},
        {dir, QStringLiteral(".dpx"), "dpx", QString(), QStringLiteral("Please enter a file name.")},
        {dir, QStringLiteral("sub/x"), "dpx", QString(),
         QStringLiteral("The file name 'sub/x' must not contain a directory.")},
        {dir, QStringLiteral("/tmp/x"), "dpx", QString(),
         QStringLiteral("The file name '/tmp/x' must not contain a directory.")},
        {dir, QStringLiteral("sub\\x"), "dpx", QString(),
         QStringLiteral("The file name 'sub\\x' must not contain a directory.")},
    };
    // One dialog serves all rows, because both fields are overwritten each time and the extension
    // is passed in, not taken from the format box.
    Zr::ZrSaveViewerImageDialog dialog;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.directory.toStdString() + " " + c.name.toStdString());
        dialog.form().mOutputDirectory->setText(c.directory);
        dialog.form().mOutputFileName->setText(c.name);
        // Filled beforehand to show that a refusal empties the path and does not leave an earlier
        // one standing.
        QString path = QStringLiteral("left over");
        const ErrorValue named = dialog.outputFilePath(QString::fromLatin1(c.extension), path);
        // On success the message is empty and isError() is false, so the refusal column describes
        // both outcomes.
        EXPECT_EQ(c.refusal.toStdString(), named.getMsg());
        EXPECT_EQ(!c.refusal.isEmpty(), named.isError());
        EXPECT_EQ(c.path, path);
    }
}
