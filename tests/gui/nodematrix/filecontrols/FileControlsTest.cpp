// File, directory and sequence name controls: messages, render flags, presets, watchers and choosers.

#include "SequenceParser/ImageSequenceInfoInterface.h"
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/browser/KivoImageBrowserDialog.h"
#include "gui/nodematrix/ZrNodeMatrixDirectoryNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEdit.h"
#include "gui/nodematrix/ZrNodeMatrixFileNameEditW.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceEdit.h"
#include "gui/nodematrix/ZrNodeMatrixSequenceName.h"
#include "gui/toolkit/KivoSelectionControl.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"
#include "tests/support/ModalAnswers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

// Exercises the path controls of the node matrix through the two signals they emit: nodeMessage
// for values and nodeAction for changes to a watched file. Spies record name, value and flag while
// the tests type into fields, preset values, rewrite files on disk or answer choosers. Dialog
// answers are set up before the call that opens the dialog, since that call blocks until it
// closes. File changes arrive through the event loop, so those tests wait with it running.
PANEL_TEST_ENVIRONMENT();

namespace
{
// Connects by signal text, so one helper serves controls of different classes. In each record,
// argument 0 is the parameter name, 1 the value and 2 the render flag. An object without this
// signal would give a spy that records nothing.
std::unique_ptr<QSignalSpy> messages(QObject* o)
{
    return std::unique_ptr<QSignalSpy>(new QSignalSpy(o, SIGNAL(nodeMessage(QString, QVariant, bool))));
}

// Counterpart for nodeAction, where argument 0 is the action's name and 1 the path of the file.
std::unique_ptr<QSignalSpy> actions(QObject* o)
{
    return std::unique_ptr<QSignalSpy>(new QSignalSpy(o, SIGNAL(nodeAction(QString, QVariant, bool))));
}

// Replaces the whole content. The file is flushed and closed when f goes out of scope, so the
// bytes are on disk on return. A failed open ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Types text into the field and finishes the edit as the user would with Return.
void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    field->clear();
    // Single key clicks pass through the field's validator and report user edits, both of which
    // setText() would bypass.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

using testsupport::whenModalShows;

// Polls a condition while events keep being processed, which file notifications and dialogs need
// to make progress. The final call of cond() still accepts a condition that came true during the
// last wait.
bool waitFor(std::function<bool()> cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(20);
    return cond();
}
} // namespace

TEST(SequenceName, FormsOfThePickedSequence)
{
    struct Case
    {
        int digits;
        bool full;
        const char* expected;
    };
    // With 4 digits the full form puts the range before the number signs: "A001." + "1-240" +
    // "####" + ".dpx"; the short form drops the range. With 0 digits the full form stops after the
    // base name, while the short form still appends the extension, which gives the double dot in
    // "A001..dpx".
    const Case cases[] = {{4, true, "/shots/A001.1-240####.dpx"},
                          {4, false, "/shots/A001.####.dpx"},
                          {0, true, "/shots/A001."},
                          {0, false, "/shots/A001..dpx"}};
    for (const Case& c : cases)
        EXPECT_EQ(Zr::sequenceName(QStringLiteral("/shots"), QStringLiteral("A001."), QStringLiteral(".dpx"), c.digits,
                                   1, 240, c.full),
                  QString::fromLatin1(c.expected))
            << c.digits << c.full;
}

TEST(FileNameEdit, ConstructionState)
{
    Zr::ZrNodeMatrixFileNameEdit edit(QStringLiteral("lut"));
    EXPECT_EQ(edit.filter(), QStringLiteral("3D-lut files (*.lut);;all files (*.*)"));
    EXPECT_FALSE(edit.isWatched());
    // Asks for isHidden() because the edit is not shown yet, and isVisible() would be false for
    // any child.
    EXPECT_TRUE(edit.watchCheckBox()->isHidden());
    EXPECT_EQ(edit.watchCheckBox()->toolTip(), QStringLiteral("Toggle file watching"));
    ASSERT_NE(edit.pathField()->completer(), nullptr);
    EXPECT_EQ(edit.pathField()->completer()->completionMode(), QCompleter::InlineCompletion);
    // Blanks around the filter are trimmed.
    edit.setFilter(QStringLiteral("  Cube (*.cube)  "));
    EXPECT_EQ(edit.filter(), QStringLiteral("Cube (*.cube)"));
    // Calling by name works only while setFilter is known to the meta-object system, so this fails
    // if it becomes a plain method.
    EXPECT_TRUE(QMetaObject::invokeMethod(&edit, "setFilter", Q_ARG(QString, QStringLiteral("X (*.x)"))));
    EXPECT_EQ(edit.filter(), QStringLiteral("X (*.x)"));
    edit.displayWatchControl();
    EXPECT_FALSE(edit.watchCheckBox()->isHidden());

    Zr::ZrNodeMatrixFileNameEditW w(QStringLiteral("srec"));
    EXPECT_EQ(w.filter(), QStringLiteral("Srec (*.srec);; XML (*.xml)"));
    EXPECT_FALSE(w.isFileWatching());
    EXPECT_TRUE(w.watchingCheckBox()->isHidden());
}

TEST(FileNameEdit, RenderFlagStaysFalseUntilSentTrue)
{
    Zr::ZrNodeMatrixFileNameEdit file(QStringLiteral("lut"));
    Zr::ZrNodeMatrixFileNameEditW fileW(QStringLiteral("srec"));
    Zr::ZrNodeMatrixDirectoryNameEdit dir(QStringLiteral("folder"));
    Zr::ZrNodeMatrixSequenceEdit seq(QStringLiteral("seq"), false);
    // Each row views one object in two ways, as the widget that is shown and emits, and as the
    // interface that sends messages, together with its text field.
    struct Row
    {
        QWidget* widget;
        Zr::ZrNodeMatrixParameterCommInterface* control;
        KivoSelectionControl* field;
        // The flag expected on a typed edit that follows sendMessage(false). Both file name
        // controls remember the false, while the directory and sequence controls send true for the
        // edit regardless.
        bool renderAfterFalse;
    };
    const Row rows[] = {{&file, &file, file.pathField(), false},
                        {&fileW, &fileW, fileW.pathField(), false},
                        {&dir, &dir, dir.pathField(), true},
                        {&seq, &seq, seq.pathField(), true}};
    for (const Row& r : rows)
    {
        r.widget->show();
        auto spy = messages(r.widget);
        // Sends the still empty field with the flag false; from here on the controls differ.
        r.control->sendMessage(false);
        ASSERT_EQ(spy->count(), 1);
        EXPECT_FALSE(spy->at(0).at(2).toBool());
        // The path need not exist: a typed value is sent without looking for the file.
        typeInto(r.field, QStringLiteral("/tmp/x"));
        ASSERT_EQ(spy->count(), 2) << r.widget->metaObject()->className();
        EXPECT_EQ(spy->at(1).at(0).toString(), r.control->parameterName());
        EXPECT_EQ(spy->at(1).at(1), QVariant(QStringLiteral("/tmp/x")));
        EXPECT_EQ(spy->at(1).at(2).toBool(), r.renderAfterFalse) << r.widget->metaObject()->className();
        // An explicit true is passed on by all four controls, whatever came before.
        r.control->sendMessage(true);
        EXPECT_TRUE(spy->last().at(2).toBool());
        EXPECT_EQ(r.control->currentSetting(), QVariant(QStringLiteral("/tmp/x")));
        r.control->setEditable(false);
        EXPECT_TRUE(r.field->isReadOnly());
        // Put away before the next control is shown and takes the focus.
        r.widget->hide();
    }
}

TEST(FileNameEdit, PresetNeedsValidatorAndAcceptance)
{
    // In place before the first preset, so that the box announcing a rejection is caught.
    paneltest::BoxCatcher catcher;
    Zr::ZrNodeMatrixFileNameEdit edit(QStringLiteral("count"));
    // With this type the text "12" leaves the control as the number 12, as the sent value below
    // shows.
    edit.setReturnType(QVariant::Int);
    auto spy = messages(&edit);
    // Even a value that would convert cleanly is refused as long as the field has no validator;
    // the field stays empty.
    edit.preset(QVariant(QStringLiteral("12")));
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes()[0].title, QStringLiteral("ZrNodeMatrixFileNameEdit"));
    EXPECT_EQ(catcher.boxes()[0].text,
              QStringLiteral("Scripting 'preset(\"count\",\"12\")' is rejected. There is no validator."));
    EXPECT_TRUE(edit.pathField()->text().isEmpty());
    // Setting the field directly avoids the preset check, so the value can be sent without a
    // validator.
    edit.pathField()->setText(QStringLiteral("12"));
    edit.sendMessage(true);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(1), QVariant(12));
    // The sent value names no file, so the watcher has nothing to hold.
    EXPECT_TRUE(edit.fileWatcher()->files().isEmpty());

    catcher.clear();
    Zr::ZrNodeMatrixDirectoryNameEdit dir(QStringLiteral("folder"));
    // Accepts a slash followed by lower-case letters and slashes: "/data" passes, while "C:\data"
    // already fails at its first character.
    dir.pathField()->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("/[a-z/]*")), &dir));
    auto dirSpy = messages(&dir);
    dir.preset(QVariant(QStringLiteral("/data")));
    EXPECT_EQ(dir.pathField()->text(), QStringLiteral("/data"));
    // An empty preset is dropped quietly: the field keeps "/data", and the single box counted
    // below belongs to the backslash path.
    dir.preset(QVariant(QString()));
    dir.preset(QVariant(QStringLiteral("C:\\data")));
    EXPECT_EQ(dir.pathField()->text(), QStringLiteral("/data"));
    // Neither accepted nor refused presets send a message; a preset only fills the field.
    EXPECT_EQ(dirSpy->count(), 0);
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes()[0].title, QStringLiteral("ZrNodeMatrixDirectoryNameEdit"));
    EXPECT_EQ(catcher.boxes()[0].text, QStringLiteral("Scripting 'preset(\"folder\",\"C:\\data\")' is rejected. "
                                                      "Paramter value invalid (not accepted)."));
    // display() likewise changes the field without sending.
    dir.display(QVariant(QStringLiteral("/other")));
    EXPECT_EQ(dir.pathField()->text(), QStringLiteral("/other"));
    EXPECT_EQ(dirSpy->count(), 0);
}

TEST(FileNameEdit, WatchedFileReportsChangesWhileWatched)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("grade.lut"));
    writeFile(path, "1");
    Zr::ZrNodeMatrixFileNameEdit edit(QStringLiteral("lut"));
    // A validator without a pattern accepts any text.
    edit.setValidator(new QRegExpValidator(&edit));
    auto spy = actions(&edit);
    edit.pathField()->setText(path);
    // Sending the value is what puts the path into the file watcher.
    edit.sendMessage(true);
    EXPECT_EQ(edit.fileWatcher()->files(), QStringList{path});

    // The path is in the watcher, yet changes are not reported until watching is switched on. The
    // pause gives a notification time to arrive before the zero is trusted.
    writeFile(path, "22");
    QTest::qWait(300);
    EXPECT_EQ(spy->count(), 0);

    edit.displayWatchControl(true);
    edit.watchCheckBox()->setChecked(true);
    EXPECT_TRUE(edit.isWatched());
    writeFile(path, "333");
    // Asks for at least one action, because truncating and writing can notify more than once.
    ASSERT_TRUE(waitFor([&]() { return spy->count() >= 1; }));
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("lut"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(path));

    // The switch works in both directions: the check box sets the state above, and here the state
    // sets the check box.
    edit.setWatched(false);
    EXPECT_FALSE(edit.watchCheckBox()->isChecked());
    // A deleted file is not reported.
    edit.setWatched(true);
    // Taken as a baseline because the earlier write may have produced more than one action.
    const int before = spy->count();
    QFile::remove(path);
    QTest::qWait(300);
    EXPECT_EQ(spy->count(), before);
}

TEST(FileNameEditW, ReportsTheNamedActionAndKeepsItsWatch)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("take.srec"));
    writeFile(path, "a");
    Zr::ZrNodeMatrixFileNameEditW edit(QStringLiteral("srec"));
    edit.setValidator(new QRegExpValidator(&edit));
    // Actions now carry this name and not the parameter name "srec".
    edit.addNodeActionName(QStringLiteral("reloadSrec"));
    auto spy = actions(&edit);
    edit.show();

    // An accepted preset is watched even when the file does not exist.
    const QString missing = tmp.filePath(QStringLiteral("missing.srec"));
    edit.preset(QVariant(missing));
    // watchedFile() is the control's own record, so it can name a file that does not exist.
    EXPECT_EQ(edit.watchedFile(), missing);
    typeInto(edit.pathField(), path);
    EXPECT_EQ(edit.fileWatcher()->files(), QStringList{path});
    // A typed path that does not exist is not taken over: the watcher and the record both stay
    // with the previous file.
    typeInto(edit.pathField(), tmp.filePath(QStringLiteral("nothere.srec")));
    EXPECT_EQ(edit.fileWatcher()->files(), QStringList{path});
    EXPECT_EQ(edit.watchedFile(), path);

    // Switched on while a file is watched: one action at once.
    edit.enableFileWatching(true);
    // Allowing the watch is not enough to report anything; the action follows from the next call,
    // which turns the control on.
    EXPECT_EQ(spy->count(), 0);
    edit.enableFileWatchingControl(true);
    EXPECT_FALSE(edit.watchingCheckBox()->isHidden());
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toString(), QStringLiteral("reloadSrec"));
    EXPECT_EQ(spy->at(0).at(1), QVariant(path));

    // Deleted files are still reported.
    QFile::remove(path);
    ASSERT_TRUE(waitFor([&]() { return spy->count() >= 2; }));
    EXPECT_EQ(spy->at(1).at(1), QVariant(path));

    edit.enableFileWatching(false);
    EXPECT_TRUE(edit.watchingCheckBox()->isHidden());
    // Calls the slot directly, so no real notification is needed to show that a change is ignored
    // once watching is off.
    edit.slotFileChanged(path);
    EXPECT_EQ(spy->count(), 2);
}

TEST(FileNameEdit, ChooserFillsTheFieldAndSends)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("look.lut"));
    writeFile(path, "x");
    Zr::ZrNodeMatrixFileNameEdit edit(QStringLiteral("lut"));
    auto spy = messages(&edit);
    // The chooser opens with the field's path, so accepting it unchanged returns this file.
    edit.pathField()->setText(path);
    QString caption;
    // Armed before execFileBrowser(), which returns only after the dialog has closed.
    const auto chooseFile = whenModalShows(
        [&caption](QWidget* w)
        {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
    edit.execFileBrowser();
    EXPECT_EQ(caption, QStringLiteral("Select file for lut"));
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(1), QVariant(path));

    const auto cancel = whenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // A cancelled chooser sends nothing, so the count stays at 1.
    edit.execFileBrowser();
    EXPECT_EQ(spy->count(), 1);

    Zr::ZrNodeMatrixDirectoryNameEdit dir(QStringLiteral("folder"));
    auto dirSpy = messages(&dir);
    dir.pathField()->setText(tmp.path());
    const auto chooseFolder = whenModalShows(
        [&caption](QWidget* w)
        {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            static_cast<QDialog*>(dialog)->accept();
        });
    dir.execFileBrowser();
    EXPECT_EQ(caption, QStringLiteral("Select directory"));
    ASSERT_EQ(dirSpy->count(), 1);
    // Compared as directories, so a different spelling of the same path, such as a trailing slash,
    // does not matter.
    EXPECT_EQ(QDir(dirSpy->at(0).at(1).toString()), QDir(tmp.path()));
}

TEST(SequenceEdit, PicksASequenceInTheImageBrowser)
{
    // The registration outlives a single test, so it is made only if none exists yet.
    if (!KivoDrInterfaceProvider::isRegistered())
        KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
    QTemporaryDir tmp;
    const QString first = tmp.filePath(QStringLiteral("A001.0001.dpx"));
    // Writes one small 10-bit image of 8 by 4 pixels with three channels. The tool must be
    // installed: a failed start gives a non-zero result too and ends the test here.
    ASSERT_EQ(QProcess::execute(QStringLiteral("oiiotool"),
                                {QStringLiteral("--pattern"), QStringLiteral("constant:color=0.5,0.5,0.5"),
                                 QStringLiteral("8x4"), QStringLiteral("3"), QStringLiteral("-d"),
                                 QStringLiteral("uint10"), QStringLiteral("-o"), first}),
              0);
    // The number is padded with zeros to four places, so 2 becomes "A001.0002.dpx". Together with
    // the first image this makes frames 1 to 3.
    for (int i = 2; i <= 3; ++i)
        ASSERT_TRUE(QFile::copy(first, tmp.filePath(QStringLiteral("A001.%1.dpx").arg(i, 4, 10, QLatin1Char('0')))));

    for (bool full : {true, false})
    {
        Zr::ZrNodeMatrixSequenceEdit edit(QStringLiteral("seq"), full);
        edit.setValidator(new QRegExpValidator(&edit));
        // The old value points into the temporary directory, where the browser is then expected to
        // list the sequence.
        edit.preset(QVariant(tmp.filePath(QStringLiteral("old.dpx"))));
        // Created after the preset, so that only the browser's choice is counted.
        auto spy = messages(&edit);
        const auto answer = whenModalShows(
            [](QWidget* w)
            {
                auto* dialog = qobject_cast<KivoImageBrowserDialog*>(w);
                ASSERT_NE(dialog, nullptr);
                QTreeWidget* list = dialog->browser()->fileList();
                // The list may fill after the dialog opens, so the row is awaited with events
                // running. The three files appear as one row with number signs for the frame.
                ASSERT_TRUE(waitFor(
                    [list]()
                    {
                        for (int i = 0; i < list->topLevelItemCount(); ++i)
                            if (list->topLevelItem(i)->text(0) == QStringLiteral("A001.####.dpx"))
                                return true;
                        return false;
                    }));
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0) == QStringLiteral("A001.####.dpx"))
                    {
                        QTreeWidgetItem* item = list->topLevelItem(i);
                        // Scrolls first, because the click below needs a rectangle that lies
                        // inside the viewport.
                        list->scrollToItem(item);
                        const QRect r = list->visualItemRect(item);
                        // A real click on the row, 20 pixels in from its left edge, so that
                        // selection works as it does for a user.
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          QPoint(r.left() + 20, r.center().y()));
                    }
                EXPECT_TRUE(dialog->applyButton()->isEnabled());
                QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
            });
        edit.execSequenceBrowser();
        // The full form adds the frame range found on disk: "A001." + "1-3" + "####" + ".dpx".
        const QString expected =
            full ? tmp.path() + QStringLiteral("/A001.1-3####.dpx") : tmp.path() + QStringLiteral("/A001.####.dpx");
        ASSERT_EQ(spy->count(), 1) << full;
        EXPECT_EQ(spy->at(0).at(1), QVariant(expected));
        EXPECT_EQ(edit.currentSetting(), QVariant(expected));
    }
}
