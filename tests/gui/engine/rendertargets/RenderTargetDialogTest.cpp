// The render-target manager on output sections of its own: the controls per port, typing into
// them, the normal forms, the per-port slots, the preview, Apply rebuilding the section and
// Cancel leaving it as it was.
#include "gui/engine/ZrManageRenderTargetWidget.h"
#include "gui/engine/ZrManageRenderTargetsDialog.h"
#include "gui/engine/ZrRenderTargetPreview.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/engine/support/DialogScript.h"
#include "tests/gui/engine/support/FacadeTestApp.h"

#include "FileIo/ImageMetaData.h"

#include <tinyxml.h>

#include <boost/shared_ptr.hpp>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

FACADE_APP_ENVIRONMENT();

using paneltest::DialogScript;

namespace
{
// The clone is what makes the element outlive this function, as the document deletes its own nodes
// when it goes. The text must contain a root element, since the parse check only records a failure
// and carries on.
std::unique_ptr<TiXmlElement> section(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.Error()) << text;
    return std::unique_ptr<TiXmlElement>(document.RootElement()->Clone()->ToElement());
}

// Printed without indentation or line breaks, so a whole section can be compared as one string
// before and after an edit.
std::string printed(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

// "out" has every value set, while "tex" has an empty directory and no start frame, which shows
// whether the dialog wrote to it unasked. The opening tag is 22 characters long and one test
// inserts an element at that offset, so a change to the tag must be matched there.
const char* const kTwoImagePorts = "<output version=\"1.0\"><globaldir>/g</globaldir>"
                                   "<target id=\"gain\" type=\"Gain\">"
                                   "<port id=\"out\" type=\"Image\"><dir>/g/a</dir><filename>a_####</filename>"
                                   "<startframe>7</startframe><format>TIFF 16bit</format></port>"
                                   "<port id=\"tex\" type=\"Texture\"><dir></dir><filename>b#</filename>"
                                   "<format>JPEG</format></port>"
                                   "</target></output>";

// Finds buttons by tooltip or label, whichever carries the text. With one such button per port
// block, the results follow the order of the ports, and callers use the index to pick a port: [1]
// is the second port's button.
QList<KivoPushButton*> buttonsWithTip(QWidget& widget, const QString& tip)
{
    QList<KivoPushButton*> found;
    for (KivoPushButton* button : widget.findChildren<KivoPushButton*>())
    {
        if (button->toolTip() == tip || button->label() == tip)
            found << button;
    }
    return found;
}

// Holds the section, its printed form from before the dialog existed, and the dialog working on
// it. A test calls open() first; the other helpers need the dialog.
class RenderTargetDialog : public ::testing::Test
{
protected:
    void SetUp() override { facadetest::clearSettings(); }

    ZrManageRenderTargetsDialog& open(const std::string& text, const QStringList& files = QStringList(),
                                      const MetaDataMap& metaData = MetaDataMap())
    {
        output = section(text);
        // Taken before the dialog is constructed, so that anything the constructor wrote into the
        // section would show up in a later comparison.
        before = printed(*output);
        dialog.reset(new ZrManageRenderTargetsDialog(output.get(), QStringLiteral("info"), files, metaData));
        return *dialog;
    }

    // Valid only after open(), and only for an index below the number of targets.
    ZrManageRenderTargetWidget& target(int index = 0) { return *dialog->targetWidgets().at(index); }

    // Types the text into the edit and leaves it with Return.
    static void type(QLineEdit* edit, const QString& text)
    {
        // Real key presses are used because setText() bypasses a QLineEdit's validator, while
        // typed characters have to pass it. Return ends the edit, which makes the widget normalise
        // the text and store it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The text of a child of the copy's port (as the target widget edits it).
    static std::string portValue(ZrManageRenderTargetWidget& widget, const QString& port, const char* name)
    {
        ZrManageRenderTargetWidget::Setting* setting = widget.findSetting(port);
        // Three outcomes are kept apart: no such port, a port without the child element, and a
        // child without text, which gives an empty string. Tests use the difference between
        // "(missing)" and "" to see whether a port was written at all.
        if (!setting)
            return "(no port)";
        const TiXmlElement* element = setting->port->FirstChildElement(name);
        if (!element)
            return "(missing)";
        // GetText() returns null for an element without text, and a null pointer must not be
        // turned into a std::string.
        const char* text = element->GetText();
        return text ? text : "";
    }

    // The dialog keeps a pointer to this element. Declared earlier, it is destroyed later, so the
    // dialog never outlives its section at the end of a test.
    std::unique_ptr<TiXmlElement> output;
    std::string before;
    std::unique_ptr<ZrManageRenderTargetsDialog> dialog;
};
} // namespace

TEST_F(RenderTargetDialog, BuildsOneGroupPerTargetAndOneBlockPerPort)
{
    ZrManageRenderTargetsDialog& d =
        open("<output><globaldir>/g</globaldir><target id=\"one\" type=\"Single\"><port id=\"out\" type=\"Image\"/>"
             "</target><target id=\"gain\" type=\"Gain\"><port id=\"out\" type=\"Image\"/>"
             "<port id=\"tex\" type=\"Texture\"/></target></output>");
    EXPECT_EQ(QStringLiteral("ZrManageRenderTargetsDialog"), d.objectName());
    EXPECT_EQ(QStringLiteral("Manage render targets"), d.title());
    EXPECT_EQ(QStringLiteral("/g"), d.globalDirectoryLabel()->text());
    ASSERT_EQ(2, d.targetWidgets().size());
    QList<QGroupBox*> boxes = d.findChildren<QGroupBox*>();
    QStringList titles;
    for (QGroupBox* box : boxes)
    {
        // The style property picks out the group boxes that stand for targets. Their titles are
        // the type attributes, not the ids: the target "one" is shown as "Single".
        if (box->property("kivouistyle").toString() == QStringLiteral("parameter_mac"))
            titles << box->title();
    }
    EXPECT_EQ((QStringList{"Single", "Gain"}), titles);

    // A single port has no apply-to-all buttons; two ports have both in each block.
    EXPECT_TRUE(buttonsWithTip(target(0), QStringLiteral("Apply directory to all ports")).isEmpty());
    EXPECT_TRUE(buttonsWithTip(target(0), QStringLiteral("Apply format to all ports")).isEmpty());
    // One button per port block: two ports make two of each. With a single port there is nothing
    // to copy to, so the buttons are left out.
    EXPECT_EQ(2, buttonsWithTip(target(1), QStringLiteral("Apply directory to all ports")).size());
    EXPECT_EQ(2, buttonsWithTip(target(1), QStringLiteral("Apply format to all ports")).size());
    EXPECT_EQ(2, buttonsWithTip(target(1), QStringLiteral("Clear directory (Use global output directory)")).size());
    EXPECT_EQ(2, buttonsWithTip(target(1), QStringLiteral("Preview")).size());

    QStringList labels;
    for (QLabel* label : target(1).findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("<html><i>Port tex, Type Texture</i></html>")));
    EXPECT_TRUE(labels.contains(QStringLiteral("File Name without extension:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Start No.:")));

    ZrManageRenderTargetWidget::Setting* setting = target(1).findSetting(QStringLiteral("out"));
    ASSERT_TRUE(setting);
    // The order is part of the check, as other tests choose formats by index: 1 is TIFF 16bit and
    // 2 is Cineon 10bit.
    EXPECT_EQ((QStringList{"DPX 10bit", "TIFF 16bit", "Cineon 10bit", "JPEG"}),
              QStringList({setting->formatChoice->itemText(0), setting->formatChoice->itemText(1),
                           setting->formatChoice->itemText(2), setting->formatChoice->itemText(3)}));
    EXPECT_EQ(7, setting->directoryVariables->count());
    EXPECT_EQ(QStringLiteral("$globaldir"), setting->directoryVariables->itemText(0));
    EXPECT_EQ(QStringLiteral("$format"), setting->directoryVariables->itemText(6));
    EXPECT_EQ(2, setting->fileVariables->count());
    EXPECT_EQ(QStringLiteral("$inputfile"), setting->fileVariables->itemText(0));
    EXPECT_EQ(1, setting->digitsBox->minimum());
    EXPECT_EQ(99, setting->digitsBox->maximum());
    // A QSpinBox shows its special text at its minimum, so -1 appears as "as source". Raising the
    // minimum would move that text to another number.
    EXPECT_EQ(-1, setting->startFrameBox->minimum());
    EXPECT_EQ(QStringLiteral("as source"), setting->startFrameBox->specialValueText());
    // An unknown port id gives null, which callers have to check before they use the setting.
    EXPECT_EQ(nullptr, target(1).findSetting(QStringLiteral("nothing")));
    EXPECT_EQ(QStringLiteral("ZrRenderTargetPreview"), target(1).previewWindow()->objectName());
    // The preview window exists from the start but stays hidden until a Preview button is pressed.
    EXPECT_FALSE(target(1).previewWindow()->isVisible());
}

TEST_F(RenderTargetDialog, InitialValuesComeFromThePortElements)
{
    open("<output><globaldir>/g</globaldir><target id=\"t\" type=\"T\">"
         "<port id=\"a\" type=\"Image\"><dir>/x</dir><filename>n##_#</filename><startframe>12</startframe>"
         "<format>Cineon 10bit</format></port>"
         "<port id=\"b\" type=\"Image\"><dir/><filename/><startframe>abc</startframe><format>dpx 10bit</format></port>"
         "<port id=\"c\" type=\"Image\"><startframe/></port>"
         "<port id=\"d\" type=\"Image\"/></target></output>");
    ZrManageRenderTargetWidget& w = target();
    // Digits are the number of '#' characters wherever they stand, so "n##_#" gives 3, and a name
    // without any gives 1. A start frame that is empty or no number reads as 0; only a missing
    // element gives -1, meaning as source. Port "b" shows that "dpx 10bit" in lower case ends up
    // as "DPX 10bit".
    struct Expected
    {
        const char* port;
        const char* dir;
        const char* fileName;
        int digits;
        int start;
        const char* format;
    } cases[] = {{"a", "/x", "n##_#", 3, 12, "Cineon 10bit"},
                 {"b", "", "", 1, 0, "DPX 10bit"},
                 {"c", "", "", 1, 0, "DPX 10bit"},
                 {"d", "", "", 1, -1, "DPX 10bit"}};
    for (const Expected& e : cases)
    {
        ZrManageRenderTargetWidget::Setting* s = w.findSetting(QString::fromLatin1(e.port));
        ASSERT_TRUE(s) << e.port;
        EXPECT_EQ(QString::fromLatin1(e.dir), s->directoryEdit->text()) << e.port;
        // The file name is shown as stored: "n##_#" is not brought into normal form merely by
        // opening the dialog.
        EXPECT_EQ(QString::fromLatin1(e.fileName), s->fileNameEdit->text()) << e.port;
        EXPECT_EQ(e.digits, s->digitsBox->value()) << e.port;
        EXPECT_EQ(e.start, s->startFrameBox->value()) << e.port;
        EXPECT_EQ(QString::fromLatin1(e.format), s->formatChoice->currentText()) << e.port;
    }
    EXPECT_EQ(QStringLiteral("as source"), w.findSetting("d")->startFrameBox->text());
    // The port with a directory was written at once, in normal form of its start and format.
    EXPECT_EQ("12", portValue(w, "a", "startframe"));
    // Ports without a directory stay as stored.
    EXPECT_EQ("(missing)", portValue(w, "d", "dir"));
}

TEST_F(RenderTargetDialog, TypingIntoTheControlsWritesNormalForms)
{
    open(kTwoImagePorts);
    ZrManageRenderTargetWidget& w = target();
    ZrManageRenderTargetWidget::Setting* s = w.findSetting("tex");
    ASSERT_TRUE(s);
    // The widget has to be shown for its edits to take the keyboard focus that the typing helper
    // sets.
    w.show();

    // All '#' characters move to the end and the digits box follows their number, so "a##b"
    // becomes "ab##" with 2 digits.
    type(s->fileNameEdit, QStringLiteral("a##b"));
    EXPECT_EQ(QStringLiteral("ab##"), s->fileNameEdit->text());
    EXPECT_EQ(2, s->digitsBox->value());
    EXPECT_EQ("ab##", portValue(w, "tex", "filename"));

    // The coupling also works the other way: changing the digits rewrites the run of '#' in the
    // edit and in the stored name.
    s->digitsBox->setValue(4);
    EXPECT_EQ(QStringLiteral("ab####"), s->fileNameEdit->text());
    EXPECT_EQ("ab####", portValue(w, "tex", "filename"));

    // The file name refuses both path separators.
    type(s->fileNameEdit, QStringLiteral("x/y\\z#"));
    EXPECT_EQ(QStringLiteral("xyz#"), s->fileNameEdit->text());

    // A directory inside the global directory is stored relative to it.
    type(s->directoryEdit, QStringLiteral("/g/shots"));
    EXPECT_EQ(QStringLiteral("$globaldir/shots"), s->directoryEdit->text());
    EXPECT_EQ("$globaldir/shots", portValue(w, "tex", "dir"));
    type(s->directoryEdit, QStringLiteral("/gc"));
    EXPECT_EQ(QStringLiteral("$globaldirc"), s->directoryEdit->text());
    // The global directory counts only at the start of the path. Here "/g" appears in the middle,
    // so the directory stays absolute.
    type(s->directoryEdit, QStringLiteral("/x/g/b"));
    EXPECT_EQ(QStringLiteral("/x/g/b"), s->directoryEdit->text());

    s->startFrameBox->setValue(25);
    EXPECT_EQ("25", portValue(w, "tex", "startframe"));
    // Going back to "as source" writes -1 into the element; the element is not removed.
    s->startFrameBox->setValue(-1);
    EXPECT_EQ("-1", portValue(w, "tex", "startframe"));
    // A change made in code is stored as well, not only a choice made by the user, and other tests
    // rely on that when they set a format this way.
    s->formatChoice->setCurrentIndex(2);
    EXPECT_EQ("Cineon 10bit", portValue(w, "tex", "format"));

    // The variable lists append to the directory and insert at the file name's cursor.
    s->directoryVariables->setCurrentIndex(3);
    emit s->directoryVariables->activated(3);
    EXPECT_EQ(QStringLiteral("/x/g/b$reel"), s->directoryEdit->text());
    s->fileNameEdit->setText(QStringLiteral("ab##"));
    // With the cursor after the first character the variable lands between "a" and "b". The '#'
    // run at the end is untouched, so the digits stay at 2.
    s->fileNameEdit->setCursorPosition(1);
    s->fileVariables->setCurrentIndex(1);
    emit s->fileVariables->activated(1);
    EXPECT_EQ(QStringLiteral("a$timecodeb##"), s->fileNameEdit->text());
    EXPECT_EQ(2, s->digitsBox->value());
    EXPECT_EQ("a$timecodeb##", portValue(w, "tex", "filename"));

    // The trash button clears the directory.
    buttonsWithTip(w, QStringLiteral("Clear directory (Use global output directory)"))[1]->click();
    // Clearing leaves an empty element, not a missing one. An empty directory stands for the
    // global output directory.
    EXPECT_EQ("", portValue(w, "tex", "dir"));
}

// A port whose type is not an image holds plain text output. Its setting has null pointers for the
// image controls, so code that walks over all ports must check them first.
TEST_F(RenderTargetDialog, PortsOfOtherTypesHaveNoImageControlsAndWriteTextFormat)
{
    open("<output><globaldir>/g</globaldir><target id=\"hist\" type=\"Histogram\">"
         "<port id=\"img\" type=\"Image\"><dir>/g/i</dir><filename>i#</filename><format>JPEG</format></port>"
         "<port id=\"v\" type=\"double\"><dir>/d</dir><filename>values</filename></port>"
         "</target></output>");
    ZrManageRenderTargetWidget& w = target();
    ZrManageRenderTargetWidget::Setting* v = w.findSetting("v");
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->formatChoice);
    EXPECT_FALSE(v->digitsBox);
    EXPECT_FALSE(v->startFrameBox);
    EXPECT_FALSE(v->fileVariables);
    EXPECT_TRUE(v->directoryVariables);
    // Without a validator the name may contain path separators, and '#' has no special meaning:
    // "a/b#" is stored below exactly as typed.
    EXPECT_FALSE(v->fileNameEdit->validator());
    QStringList labels;
    for (QLabel* label : w.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("File Name:")));
    // Written at once (its directory is set): "text", and no start number.
    EXPECT_EQ("text", portValue(w, "v", "format"));
    // Writing such a port creates no start frame element, since there is no control to take a
    // value from.
    EXPECT_EQ("(missing)", portValue(w, "v", "startframe"));
    w.show();
    type(v->fileNameEdit, QStringLiteral("a/b#"));
    EXPECT_EQ("a/b#", portValue(w, "v", "filename"));

    // A mixed target: the image ports take the format, the others keep "text".
    ZrManageRenderTargetWidget::Setting* img = w.findSetting("img");
    img->formatChoice->setCurrentIndex(1);
    // Index 0 is the button in the image port's block, so its TIFF choice is what gets spread. The
    // other port has no format list and keeps "text".
    buttonsWithTip(w, QStringLiteral("Apply format to all ports"))[0]->click();
    EXPECT_EQ("text", portValue(w, "v", "format"));
    EXPECT_EQ("TIFF 16bit", portValue(w, "img", "format"));

    // Apply directory to all ports.
    buttonsWithTip(w, QStringLiteral("Apply directory to all ports"))[1]->click();
    EXPECT_EQ(QStringLiteral("/d"), img->directoryEdit->text());
    EXPECT_EQ("/d", portValue(w, "img", "dir"));
}

// "tex" has an empty directory, and still its format is stored: an explicit action writes the port
// even though opening the dialog left it alone.
TEST_F(RenderTargetDialog, ApplyFormatToAllGivesEveryImagePortTheFormat)
{
    open(kTwoImagePorts);
    ZrManageRenderTargetWidget& w = target();
    w.findSetting("out")->formatChoice->setCurrentIndex(2);
    buttonsWithTip(w, QStringLiteral("Apply format to all ports"))[0]->click();
    EXPECT_EQ(QStringLiteral("Cineon 10bit"), w.findSetting("tex")->formatChoice->currentText());
    EXPECT_EQ("Cineon 10bit", portValue(w, "tex", "format"));
}

TEST_F(RenderTargetDialog, ChangingTheGlobalDirectoryRewritesOnlyPortsWithADirectory)
{
    ZrManageRenderTargetsDialog& d = open(kTwoImagePorts);
    ZrManageRenderTargetWidget& w = target();
    // Port "tex" has an empty directory and no start frame: it stays as stored.
    EXPECT_EQ("(missing)", portValue(w, "tex", "startframe"));
    QTemporaryDir dir;
    // The script has to exist before the call that opens the file dialog, because its step runs
    // while that dialog is open.
    DialogScript script({[&](QDialog& dialog)
                         {
                             auto* files = qobject_cast<QFileDialog*>(&dialog);
                             // An ASSERT in this lambda only leaves the lambda, not the test,
                             // which is enough to keep the null pointer from being used below.
                             ASSERT_TRUE(files);
                             EXPECT_EQ(QStringLiteral("Select output directory"), files->windowTitle());
                             EXPECT_TRUE(files->testOption(QFileDialog::ShowDirsOnly));
                             EXPECT_EQ(QFileDialog::Directory, files->fileMode());
                             files->setDirectory(dir.path());
                             files->selectFile(dir.path());
                             // Called by name because accept() is protected in QFileDialog and
                             // cannot be called directly through this pointer.
                             QMetaObject::invokeMethod(files, "accept");
                         }});
    d.changeGlobalOutputDirectory();
    EXPECT_EQ(dir.path(), d.globalDirectoryLabel()->text());
    // The new directory has to reach the target widgets too, since they encode paths against their
    // own copy of it.
    EXPECT_EQ(dir.path(), w.globalOutputDirectory());
    EXPECT_EQ("(missing)", portValue(w, "tex", "startframe"));
    // "/g/a" does not lie inside the new directory, so it stays an absolute path.
    EXPECT_EQ("/g/a", portValue(w, "out", "dir"));

    // A cancelled directory dialog changes nothing.
    DialogScript cancel({DialogScript::reject()});
    d.changeGlobalOutputDirectory();
    EXPECT_EQ(dir.path(), d.globalDirectoryLabel()->text());
}

// The controls edit a copy of the section. Cancel drops the copy, while Apply builds the section
// anew from it.
TEST_F(RenderTargetDialog, ApplyRebuildsTheSectionAndCancelLeavesItAsItWas)
{
    {
        // Offset 22 is right after the opening <output> tag. The added element is one the dialog
        // does not know, which shows whether the section is kept whole or rebuilt.
        ZrManageRenderTargetsDialog& d = open(std::string(kTwoImagePorts).insert(22, "<extra/>"));
        type(target().findSetting("tex")->fileNameEdit, QStringLiteral("typed"));
        DialogScript script({[](QDialog& dialog)
                             {
                                 // The buttons are found by their text, so renaming one would
                                 // leave the dialog open with nothing to end exec().
                                 for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                 {
                                     if (button->text() == QStringLiteral("Cancel"))
                                         button->click();
                                 }
                             }});
        EXPECT_EQ(QDialog::Rejected, d.exec());
        // The typed name has reached only the copy, so the section prints exactly as before,
        // unknown element included.
        EXPECT_EQ(before, printed(*output));
    }

    ZrManageRenderTargetsDialog& d = open(std::string(kTwoImagePorts).insert(22, "<extra/>"));
    type(target().findSetting("tex")->fileNameEdit, QStringLiteral("typed"));
    DialogScript script({[](QDialog& dialog)
                         {
                             for (QPushButton* button : dialog.findChildren<QPushButton*>())
                             {
                                 if (button->text() == QStringLiteral("Apply"))
                                     button->click();
                             }
                         }});
    EXPECT_EQ(QDialog::Accepted, d.exec());
    // The section is rebuilt in place: the caller's pointer stays valid and no new root element is
    // handed out.
    EXPECT_EQ(output.get(), d.xml());
    // The unknown element is gone, while the version attribute is kept. "typed" has gained its one
    // '#', and the start frame that "tex" lacked now follows its format because it was appended.
    // Port "out" was not touched and prints as before.
    EXPECT_EQ("<output version=\"1.0\"><globaldir>/g</globaldir><target id=\"gain\" type=\"Gain\">"
              "<port id=\"out\" type=\"Image\"><dir>/g/a</dir><filename>a_####</filename>"
              "<startframe>7</startframe><format>TIFF 16bit</format></port>"
              "<port id=\"tex\" type=\"Texture\"><dir></dir><filename>typed#</filename>"
              "<format>JPEG</format><startframe>-1</startframe></port></target></output>",
              printed(*output));
}

// The section has no <globaldir> at all, which the dialog treats as an empty one. Apply must then
// refuse, even though the only port has a directory of its own.
TEST_F(RenderTargetDialog, AnEmptyGlobalDirectoryIsRefused)
{
    ZrManageRenderTargetsDialog& d = open("<output><target id=\"t\" type=\"T\"><port id=\"p\" type=\"Image\">"
                                          "<dir>/d</dir></port></target></output>");
    EXPECT_TRUE(d.globalDirectoryLabel()->text().isEmpty());
    // Shown first, so that the later visibility check proves the dialog stayed open and not that
    // it was never visible.
    d.show();
    DialogScript script({DialogScript::accept()});
    d.accept();
    // Exactly one dialog may have appeared. The asserted count also protects the accesses to index
    // 0 that follow.
    ASSERT_EQ(1u, script.classes.size());
    EXPECT_EQ(QStringLiteral("KivoMessageBox"), script.classes[0].section('|', 0, 0));
    EXPECT_TRUE(script.texts[0].contains(QStringLiteral("Global output directory must not be empty")));
    EXPECT_TRUE(script.texts[0].contains(QStringLiteral("Please set the global output directory!")));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(before, printed(*output));
    // Accepting was refused, so the dialog is still open and is closed here.
    d.reject();
}

TEST_F(RenderTargetDialog, PreviewExpandsTheVariablesWithTheImagesMetadata)
{
    MetaDataMap metaData;
    boost::shared_ptr<ImageMetaData> record(new ImageMetaData);
    record->setReelName("R1");
    record->setSceneName("S2");
    // The time code is inserted as the decimal value of this packed number: 1 * 16777216 + 2 *
    // 65536 + 3 * 256 + 4 = 16909060, which is the file name expected below.
    record->setTimeCodeBCD(0x01020304);
    metaData.add(new MetaDatum("ImageMetaData", boost::any(record)));
    // The record has no take, so "$take" shows what happens to a variable without a value: it
    // stays in the path as it is. The format name is put in as lower-case "jpeg".
    open("<output><globaldir>/g</globaldir><target id=\"t\" type=\"T\"><port id=\"p\" type=\"Image\">"
         "<dir>$globaldir/$reel/$scene/$take/$format</dir><filename>$timecode_#</filename>"
         "<format>JPEG</format></port></target></output>",
         QStringList{QStringLiteral("/in/clip_####.dpx")}, metaData);
    ZrManageRenderTargetWidget& w = target();
    buttonsWithTip(w, QStringLiteral("Preview"))[0]->click();
    ZrRenderTargetPreview* preview = w.previewWindow();
    EXPECT_TRUE(preview->isVisible());
    QStringList chain;
    // Follows the first child of each level from the root to the file name. Each path component is
    // one level, and each item with children must be expanded, so the whole path is visible at
    // once.
    QTreeWidgetItem* item = preview->tree()->topLevelItem(0);
    while (item)
    {
        chain << item->text(0);
        EXPECT_TRUE(item->childCount() == 0 || item->isExpanded());
        item = item->childCount() ? item->child(0) : nullptr;
    }
    EXPECT_EQ((QStringList{"/", "g", "R1", "S2", "$take", "jpeg", "16909060_#"}), chain);
    preview->hide();
}

TEST_F(RenderTargetDialog, WithoutInputFilesThePreviewKeepsItsContent)
{
    open(kTwoImagePorts);
    ZrManageRenderTargetWidget& w = target();
    // Filled by hand because the dialog was opened without input files. If the button replaced the
    // content, "kept" would be gone afterwards.
    w.previewWindow()->preview(QStringLiteral("/kept"), QString(), QStringLiteral("f"));
    buttonsWithTip(w, QStringLiteral("Preview"))[0]->click();
    EXPECT_TRUE(w.previewWindow()->isVisible());
    ASSERT_EQ(1, w.previewWindow()->tree()->topLevelItemCount());
    // The top item is the root "/", so the directory name is its first child.
    EXPECT_EQ(QStringLiteral("kept"), w.previewWindow()->tree()->topLevelItem(0)->child(0)->text(0));
    w.previewWindow()->hide();
}

// Calls the static helpers directly, so the rules can be checked without a dialog or a section.
TEST(RenderTargetNormalForms, DirectoriesAndFileNames)
{
    // An empty global directory is no prefix of anything: "/a/b" is stored unchanged instead of
    // having the variable put in front.
    const struct
    {
        const char* directory;
        const char* global;
        const char* stored;
    } directories[] = {{"/a/b/shots", "/a/b", "$globaldir/shots"},
                       {"/a/bc", "/a/b", "$globaldirc"},
                       {"/x/a/b", "/a/b", "/x/a/b"},
                       {"/a/b", "", "/a/b"}};
    for (const auto& c : directories)
        EXPECT_EQ(QString::fromLatin1(c.stored), ZrManageRenderTargetWidget::encodePathVariables(
                                                     QString::fromLatin1(c.directory), QString::fromLatin1(c.global)));
    // Two '#' in different places are collected at the end as "shot_v##", a name without any gets
    // one, and spaces around the name are removed. An empty name stays empty and gets no '#'.
    const struct
    {
        const char* name;
        const char* stored;
        int digits;
    } names[] = {{"shot#_v#", "shot_v##", 2}, {"shot", "shot#", 1}, {"", "", 7}, {" a##b ", "ab##", 2}};
    for (const auto& c : names)
    {
        // Set again for each case, since alignDigits writes the count through it. For the empty
        // name it must still be 7 afterwards, which shows that the value was not touched.
        int digits = 7;
        EXPECT_EQ(QString::fromLatin1(c.stored),
                  ZrManageRenderTargetWidget::alignDigits(QString::fromLatin1(c.name), digits));
        EXPECT_EQ(c.digits, digits) << c.name;
    }
    // The old count does not matter: three '#' in two places are removed and four are put at the
    // end.
    EXPECT_EQ(QStringLiteral("ab####"), ZrManageRenderTargetWidget::changeDigits(QStringLiteral("a#b##"), 4));
}
