// The look workflow on the real main window with the default processing: camera look files written
// by NorvaLookFile chosen in the real file dialog and loaded into the look nodes' controls, the
// engine and the rendered picture; refused looks; saving, overwriting and resetting. File dialogs,
// questions and boxes are answered from a timer.
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/RenderManager.h"
#include "gui/app/ZrLookNodes.h"
#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "lut/KivoLook.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"
#include "tests/gui/app/support/ViewedPictures.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/support/ToolProcess.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <boost/any.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include <sys/stat.h>

APP_TEST_ENVIRONMENT();

using looktables::invertingTable;
using looktables::sameTable;
using windowtest::Box;
using windowtest::ModalScript;
using windowtest::window;

namespace
{
const char* const Cdl = "ColorDecisionListZRC";
const char* const Lights = "PrinterLights";
const char* const ToneMap = "ToneMapCurveV3";
const char* const Saturation = "SaturationMatrix";

const QString Neutral = QStringLiteral("1.000000 1.000000 1.000000");
const QString Zero = QStringLiteral("0.000000 0.000000 0.000000");

// What a look file holds.
struct Look
{
    double saturation = 1.0;
    double lights[3] = {0.0, 0.0, 0.0};
    double slope[3] = {1.0, 1.0, 1.0};
    double offset[3] = {0.0, 0.0, 0.0};
    double power[3] = {1.0, 1.0, 1.0};
    bool table = false;
};

QString writeLook(const std::string& path, const Look& look)
{
    NorvaLookFile file;
    file.setSaturationFactor(look.saturation);
    file.setPrinterLights(look.lights[0], look.lights[1], look.lights[2]);
    file.setCDLSlope(look.slope[0], look.slope[1], look.slope[2]);
    file.setCDLOffset(look.offset[0], look.offset[1], look.offset[2]);
    file.setCDLPower(look.power[0], look.power[1], look.power[2]);
    if (look.table)
    {
        ZRlut<unsigned short> table = invertingTable();
        file.setLookZrLut(table);
    }
    const ErrorValue written = file.exportXMLFile(path);
    EXPECT_FALSE(written.isError()) << written.getMsg();
    return QString::fromStdString(path);
}

// A look away from every default, with the inverting table.
Look grade()
{
    Look look;
    look.saturation = 1.5;
    look.lights[0] = look.lights[1] = look.lights[2] = 0.25;
    look.slope[0] = 1.2;
    look.slope[1] = 0.9;
    look.offset[0] = 0.1;
    look.offset[1] = -0.1;
    look.power[0] = look.power[1] = look.power[2] = 0.5;
    look.table = true;
    return look;
}

bool exists(const QString& path)
{
    struct stat info;
    return ::stat(path.toLocal8Bit().constData(), &info) == 0;
}

// The editor's node of that type and name.
Zr::ZrNode* node(const char* type, const QString& name)
{
    for (Zr::ZrNode* candidate : window().nodeMatrixEditor()->scene()->nodes(QString::fromLatin1(type)))
    {
        if (candidate->nodeName() == name)
            return candidate;
    }
    return nullptr;
}

Zr::ZrNodeMatrixParameterCommInterface* control(const char* type, const QString& name, const char* parameter)
{
    return Zr::ZrLookNodes::control(node(type, name), QString::fromLatin1(parameter));
}

// The control's current setting as text, or a marker when the panel lacks it.
QString shown(const char* type, const QString& name, const char* parameter)
{
    Zr::ZrNodeMatrixParameterCommInterface* target = control(type, name, parameter);
    return target ? target->currentSetting().toString() : QStringLiteral("<no control>");
}

// What the engine's parameter store holds for the node, as text.
QString stored(const char* type, const QString& name, const char* parameter)
{
    return window()
        .imagePump()
        ->getNodeParameter(QString::fromLatin1(type), name, QString::fromLatin1(parameter))
        .toString();
}

// A triplet the engine keeps, in the value form of the controls. The node reports the values it
// applies back into the store in its own number form ("1.2 0.9 1") once it has processed them, so
// the stored text is compared by its numbers.
QString storedTriplet(const char* type, const QString& name, const char* parameter)
{
    const QString text = stored(type, name, parameter);
    double values[3];
    if (!Zr::ZrLookNodes::parseTriplet(text, values))
        return text;
    return Zr::ZrLookNodes::tripletText(values[0], values[1], values[2]);
}

// The tone-map table the engine keeps for the node, empty when it has none.
ZRlut<unsigned short> storedTable(const QString& name)
{
    const boost::any value = window().imagePump()->renderManager()->getNodeParameterStore()->get(
        ElementIdHashedString(ToneMap, name.toStdString()), "lookLutData");
    if (const ZRlut<unsigned short>* table = boost::any_cast<ZRlut<unsigned short>>(&value))
        return *table;
    return ZRlut<unsigned short>(0, 0);
}

// The four look nodes' controls in one text, to see that a refused operation changed none.
QString lookControls()
{
    return QStringList{
        shown(Cdl, "ColorDecisionList", "setRgbSlope"),
        shown(Cdl, "ColorDecisionList", "setRgbOffset"),
        shown(Cdl, "ColorDecisionList", "setRgbPower"),
        shown(Lights, "PrinterLights", "setPrinterPointsTriplet"),
        shown(ToneMap, "ToneMapCurve", "toneMapping"),
        QString::number(control(Saturation, "Saturation", "setSaturationFactor")->currentSetting().toDouble())}
        .join(QLatin1Char('|'));
}

// What reset puts into the look nodes.
QString neutralControls()
{
    return QStringList{Neutral, Zero, Neutral, Zero, QStringLiteral("Camera"), QStringLiteral("1")}.join(
        QLatin1Char('|'));
}

// The nodes of the branch without look as the engine holds them.
QString noLookNodes()
{
    return QStringList{stored(ToneMap, "ToneMapNoLook", "toneMapping"), stored(ToneMap, "ToneMapNoLook", "lookLut"),
                       stored(Saturation, "SaturationMatrixNoLook", "setSaturationFactor")}
        .join(QLatin1Char('|'));
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// What the file dialog offered before it was answered.
struct FileDialogSeen
{
    QString title;
    QStringList filters;
    bool nonNative = false;
    bool saving = false;
    QString directory;
    QStringList preselected;
};

// Chooses the path in the file dialog and accepts it; an empty path cancels.
ModalScript::Handler chooseFile(const QString& path, FileDialogSeen* seen = nullptr)
{
    return [path, seen](QWidget* modal)
    {
        auto* dialog = windowtest::expectModal<QFileDialog>(modal, "a file dialog");
        if (!dialog)
            return;
        if (seen)
        {
            seen->title = dialog->windowTitle();
            seen->filters = dialog->nameFilters();
            seen->nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
            seen->saving = dialog->acceptMode() == QFileDialog::AcceptSave;
            seen->directory = dialog->directory().absolutePath();
            seen->preselected = dialog->selectedFiles();
        }
        if (path.isEmpty())
        {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // A path into a folder that does not exist can only be typed as a whole.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && !QFileInfo(path).dir().exists())
            name->setText(path);
        // QFileDialog's own accept is protected; it runs through QDialog's.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Types the name into the save dialog opened in the directory, as a colourist does, and presses
// Return; a dialog kept open by a refused replacement is cancelled then.
ModalScript::Handler typeName(const QString& directory, const QString& name)
{
    return [directory, name](QWidget* modal)
    {
        auto* dialog = windowtest::expectModal<QFileDialog>(modal, "a file dialog");
        if (!dialog)
            return;
        dialog->setDirectory(directory);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        ASSERT_TRUE(windowtest::activateForTyping(*dialog));
        edit->clear();
        QTest::keyClicks(edit, name);
        // A completion offered meanwhile would take the Return for itself.
        if (edit->completer() && edit->completer()->popup()->isVisible())
            edit->completer()->popup()->hide();
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    };
}

// The names the open dialog lists in the directory, read once it shows the file that is there
// for sure; the dialog is cancelled then.
ModalScript::Handler readListing(const QString& directory, const QString& surely, QStringList* names)
{
    return [directory, surely, names](QWidget* modal)
    {
        auto* dialog = windowtest::expectModal<QFileDialog>(modal, "a file dialog");
        if (!dialog)
            return;
        dialog->setDirectory(directory);
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_TRUE(view);
        auto listing = [view]
        {
            QStringList shown;
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                shown << view->model()->index(row, 0, root).data().toString();
            return shown;
        };
        EXPECT_TRUE(waitFor([&] { return listing().contains(surely); })) << listing().join(' ').toStdString();
        *names = listing();
        dialog->reject();
    };
}

// What a question showed before it was answered.
struct QuestionSeen
{
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    bool parentIsWindow = false;
};

ModalScript::Handler answer(QMessageBox::StandardButton button, QuestionSeen* seen = nullptr)
{
    return [button, seen](QWidget* modal)
    {
        auto* box = windowtest::expectModal<QMessageBox>(modal, "a question");
        if (!box)
            return;
        if (seen)
        {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->buttons = box->standardButtons();
            seen->parentIsWindow = box->parentWidget() == &window();
        }
        box->button(button)->click();
    };
}

void expectBox(const Box& box, const QString& text, const QString& detail)
{
    EXPECT_EQ(QStringLiteral("ZrApplicationWindow"), box.title);
    EXPECT_EQ(text, box.text);
    EXPECT_EQ(detail, box.detail);
}

class LookFileTest : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        // The default processing with its panels is what the look works on.
        ASSERT_TRUE(control(Cdl, "ColorDecisionList", "setRgbSlope"));
        ASSERT_TRUE(control(Lights, "PrinterLights", "setPrinterPointsTriplet"));
        ASSERT_TRUE(control(ToneMap, "ToneMapCurve", "toneMapping"));
        ASSERT_TRUE(control(Saturation, "Saturation", "setSaturationFactor"));
        initialControls = lookControls();
    }

    std::string file(const std::string& name) const { return dir.file(name); }
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    // Loads the file through the main window's dialog.
    void loadThroughDialog(const QString& look, ModalScript& script, FileDialogSeen* seen = nullptr)
    {
        script.then(chooseFile(look, seen));
        window().slotLoadLookFile();
        EXPECT_EQ(0u, script.pending());
    }

    // A node added as a user adds one: the editor's node selection, answered with the type.
    void addNodeThroughEditor(const char* type)
    {
        Zr::ZrNodeMatrixEditor* editor = window().nodeMatrixEditor();
        editor->setEditingAllowed(true);
        ModalScript script;
        script.then(
            [type](QWidget* modal)
            {
                auto* dialog = windowtest::expectModal<Zr::ZrNodeSelectionDialog>(modal, "the node selection");
                if (!dialog)
                    return;
                const QList<QTreeWidgetItem*> items =
                    dialog->tree()->findItems(QString::fromLatin1(type), Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_FALSE(items.isEmpty());
                items.first()->setSelected(true);
                dialog->accept();
            });
        editor->slotRaiseNodeSelection(QPoint(2, 2));
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }

    testsupport::ScratchDir dir{"app-look"};
    QString initialControls;
};
} // namespace

namespace
{
// A constant 16 x 8 picture in the image input, shown through the look branch; the exposure
// question is cancelled.
void loadClip(const QString& image)
{
    ASSERT_EQ(0, QProcess::execute(QStringLiteral("oiiotool"),
                                   {QStringLiteral("--pattern"), QStringLiteral("constant:color=0.2,0.4,0.6"),
                                    QStringLiteral("16x8"), QStringLiteral("3"), QStringLiteral("-d"),
                                    QStringLiteral("uint10"), QStringLiteral("-o"), image}));
    ModalScript script;
    script.then(viewedpictures::cancelExposure);
    window().loadImageFile(image);
    EXPECT_EQ(0u, script.pending());
    EXPECT_TRUE(script.boxes.isEmpty());
}

// The viewer's picture at the clip's centre; -1 while it has none.
Tuple4<int> viewedPixel()
{
    window().gpuContextManager().useContext(nullptr);
    velora::Texture& texture = window().viewer()->control()->getImage();
    return texture.isValid() ? texture.getPixel(8, 4) : Tuple4<int>(-1, -1, -1, -1);
}

bool samePixel(const Tuple4<int>& a, const Tuple4<int>& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(LookFileTest, LookFromAFileReachesTheControlsTheEngineAndThePicture)
{
    const QString image = path("clip.dpx");
    Zr::ZrImagePump* pump = window().imagePump();
    QSignalSpy rendered(pump, SIGNAL(renderedImageInfo(QString, QString, int, int)));
    loadClip(image);
    ASSERT_TRUE(window().viewer());
    // The gamma curve's output, wired to the colour decision list, shows the look up to there,
    // tone map included.
    Zr::ZrNode* gamma = node("GammaCurveV3", QStringLiteral("{7ab83e76-b1ca-497a-8163-581fcb97fa48}"));
    ASSERT_TRUE(gamma);
    ASSERT_FALSE(gamma->outputPorts(Zr::NormalPort).isEmpty());
    auto viewGamma = [&]()
    {
        for (Zr::ZrNode* other : window().nodeMatrixEditor()->scene()->nodes())
        {
            if (Zr::ZrNodePort* viewed = other->selectedViewerPort())
                viewed->enablePreview(false);
        }
        rendered.clear();
        gamma->outputPorts(Zr::NormalPort).first()->enablePreview(true);
    };
    viewGamma();
    auto pixel = viewedPixel;
    ASSERT_TRUE(waitFor([&] { return !rendered.isEmpty() && pixel().x >= 0; }));
    const Tuple4<int> before = pixel();

    const QString look = writeLook(file("grade.xml"), grade());
    ModalScript script;
    FileDialogSeen seen;
    loadThroughDialog(look, script, &seen);
    EXPECT_EQ(QStringLiteral("Select Look file"), seen.title);
    EXPECT_EQ(QStringList{QStringLiteral("*.xml")}, seen.filters);
    EXPECT_TRUE(seen.nonNative);
    EXPECT_FALSE(seen.saving);
    EXPECT_TRUE(script.boxes.isEmpty());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();

    // The controls show the look in their value forms; the file keeps 1/power of the node.
    EXPECT_EQ(QStringLiteral("1.200000 0.900000 1.000000"), shown(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(QStringLiteral("0.100000 -0.100000 0.000000"), shown(Cdl, "ColorDecisionList", "setRgbOffset"));
    EXPECT_EQ(QStringLiteral("2.000000 2.000000 2.000000"), shown(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(QStringLiteral("20.480000 20.480000 20.480000"),
              shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(QStringLiteral("Look"), shown(ToneMap, "ToneMapCurve", "toneMapping"));
    // The field shows the table's copy that the node reads.
    EXPECT_EQ(stored(ToneMap, "ToneMapCurve", "lookLut"), shown(ToneMap, "ToneMapCurve", "lookLut"));
    EXPECT_FALSE(shown(ToneMap, "ToneMapCurve", "lookLut").isEmpty());
    EXPECT_DOUBLE_EQ(1.5, control(Saturation, "Saturation", "setSaturationFactor")->currentSetting().toDouble());

    // The engine holds the same values and the table.
    EXPECT_EQ(QStringLiteral("1.200000 0.900000 1.000000"), storedTriplet(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(QStringLiteral("0.100000 -0.100000 0.000000"), storedTriplet(Cdl, "ColorDecisionList", "setRgbOffset"));
    EXPECT_EQ(QStringLiteral("2.000000 2.000000 2.000000"), storedTriplet(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(QStringLiteral("20.480000 20.480000 20.480000"),
              storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(QStringLiteral("Look"), stored(ToneMap, "ToneMapCurve", "toneMapping"));
    // The node reads the table from a copy of the processing's own, which the look file's later
    // fate does not touch.
    const QString copy = stored(ToneMap, "ToneMapCurve", "lookLut");
    EXPECT_EQ(QStringLiteral("ToneMapTables"), QFileInfo(copy).dir().dirName());
    ZRlut<unsigned short> copied(0, 0);
    EXPECT_FALSE(Zr::ZrLookNodes::readLookTable(copy, copied).isError());
    EXPECT_TRUE(sameTable(invertingTable(), copied));
    EXPECT_DOUBLE_EQ(1.5, window()
                              .imagePump()
                              ->getNodeParameter(QString::fromLatin1(Saturation), QStringLiteral("Saturation"),
                                                 QStringLiteral("setSaturationFactor"))
                              .toDouble());
    // The table travelled as the registered "ZRlut<U16>" and arrived whole.
    EXPECT_EQ(qMetaTypeId<ZRlut<unsigned short>>(), QMetaType::type("ZRlut<U16>"));
    EXPECT_TRUE(sameTable(invertingTable(), storedTable(QStringLiteral("ToneMapCurve"))));
    EXPECT_TRUE(sameTable(invertingTable(), window().lookLut()));
    // The branch without look keeps its own values.
    EXPECT_EQ(QStringLiteral("Camera||1"), noLookNodes());
    EXPECT_TRUE(storedTable(QStringLiteral("ToneMapNoLook")).empty());

    EXPECT_EQ(look, window().currentLookFilePath());
    EXPECT_EQ(QStringLiteral("Image: clip.dpx -- Viewmode: Look - grade.xml"), window().topPanel()->title());
    EXPECT_TRUE(window().saveLookFileAction()->isEnabled());

    // Rendered again, the picture shows the look.
    viewGamma();
    ASSERT_TRUE(waitFor([&] { return !rendered.isEmpty(); }));
    const Tuple4<int> after = pixel();
    EXPECT_TRUE(after.x != before.x || after.y != before.y || after.z != before.z)
        << "pixel stayed " << before.x << " " << before.y << " " << before.z;

    // With an image, save as and reset name it in the title too.
    script.then(chooseFile(path("copy.xml")));
    window().slotSaveAsLookFile();
    EXPECT_EQ(QStringLiteral("Image: clip.dpx -- Viewmode: Look - copy.xml"), window().topPanel()->title());
    script.then(answer(QMessageBox::Ok));
    window().slotResetLookParameters();
    EXPECT_EQ(QStringLiteral("Image: clip.dpx -- Viewmode: Look"), window().topPanel()->title());
    EXPECT_TRUE(script.boxes.isEmpty());
    EXPECT_EQ(0u, script.pending());
}

TEST_F(LookFileTest, LoadingALookChangesTheViewedPictureAtOnce)
{
    Zr::ZrImagePump* pump = window().imagePump();
    QSignalSpy rendered(pump, SIGNAL(renderedImageInfo(QString, QString, int, int)));
    loadClip(path("clip.dpx"));
    // The first image shows the end of the look branch: the colour decision list, whose output has
    // no wire.
    Zr::ZrNode* cdl = node(Cdl, QStringLiteral("ColorDecisionList"));
    ASSERT_TRUE(cdl);
    Zr::ZrNodePort* viewed = cdl->selectedViewerPort();
    ASSERT_TRUE(viewed);
    EXPECT_EQ(Zr::ZrNodePort::Output, viewed->role());
    EXPECT_TRUE(viewed->wire().isEmpty());
    ASSERT_TRUE(waitFor([&] { return !rendered.isEmpty() && viewedPixel().x >= 0; }));
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), rendered.last().at(0).toString());
    EXPECT_EQ(viewed->portName(), rendered.last().at(1).toString());
    const Tuple4<int> before = viewedPixel();

    // No other node is viewed in between: the look's own renders bring the new picture.
    rendered.clear();
    ModalScript script;
    window().loadLookFile(writeLook(file("grade.xml"), grade()));
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    EXPECT_EQ(viewed, cdl->selectedViewerPort());
    EXPECT_TRUE(waitFor([&] { return !rendered.isEmpty() && !samePixel(before, viewedPixel()); }))
        << "pixel stayed " << before.x << " " << before.y << " " << before.z;
    ASSERT_FALSE(rendered.isEmpty());
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), rendered.last().at(0).toString());
}

TEST_F(LookFileTest, SavingInLookModeRightAfterStartWritesNoTable)
{
    // Neither a look nor a tone-map file was loaded: the window has no table to save.
    EXPECT_TRUE(window().lookLut().empty());
    Zr::ZrNodeMatrixParameterCommInterface* mode = control(ToneMap, "ToneMapCurve", "toneMapping");
    mode->preset(QStringLiteral("Look"));
    ASSERT_EQ(QStringLiteral("Look"), mode->currentSetting().toString());
    ModalScript script;
    const QString saved = path("fresh.xml");
    const ErrorValue error = window().saveLookFile(saved);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(saved.toStdString()).isError());
    int rows = -1, cols = -1;
    EXPECT_EQ(nullptr, back.getLookLut(rows, cols));
    EXPECT_EQ(0, rows * cols);
    EXPECT_TRUE(back.getLookZRlut()->empty());
}

TEST_F(LookFileTest, LookWithoutTableEmptiesTheWindowsTable)
{
    ModalScript script;
    loadThroughDialog(writeLook(file("grade.xml"), grade()), script);
    ASSERT_TRUE(sameTable(invertingTable(), window().lookLut()));

    // The dialog opens where the last look came from, on the current look file.
    Look plain;
    plain.slope[2] = 1.5;
    const QString second = writeLook(file("plain.xml"), plain);
    FileDialogSeen seen;
    loadThroughDialog(second, script, &seen);
    EXPECT_EQ(QString::fromStdString(dir.path()), seen.directory);
    EXPECT_EQ(QStringList{path("grade.xml")}, seen.preselected);
    EXPECT_TRUE(script.boxes.isEmpty());

    EXPECT_TRUE(window().lookLut().empty());
    // No table, no table message: the node keeps the last one, unused in the mode "Camera".
    EXPECT_TRUE(sameTable(invertingTable(), storedTable(QStringLiteral("ToneMapCurve"))));
    EXPECT_EQ(QStringLiteral("Camera"), shown(ToneMap, "ToneMapCurve", "toneMapping"));
    EXPECT_EQ(QStringLiteral("Camera"), stored(ToneMap, "ToneMapCurve", "toneMapping"));
    EXPECT_EQ(QString(), stored(ToneMap, "ToneMapCurve", "lookLut"));
    EXPECT_EQ(QStringLiteral("1.000000 1.000000 1.500000"), shown(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(second, window().currentLookFilePath());
    // No image: the title names the view mode (none chosen yet) and the look.
    EXPECT_EQ(QStringLiteral("Viewmode:  - plain.xml"), window().topPanel()->title());

    // Mode "Look" with the window's table empty saves a look without table.
    Zr::ZrNodeMatrixParameterCommInterface* mode = control(ToneMap, "ToneMapCurve", "toneMapping");
    mode->preset(QStringLiteral("Look"));
    ASSERT_EQ(QStringLiteral("Look"), mode->currentSetting().toString());
    const QString saved = path("saved.xml");
    const ErrorValue error = window().saveLookFile(saved);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(saved.toStdString()).isError());
    int rows = -1, cols = -1;
    EXPECT_EQ(nullptr, back.getLookLut(rows, cols));
    EXPECT_EQ(0, rows * cols);
    EXPECT_TRUE(script.boxes.isEmpty());
}

TEST_F(LookFileTest, BoundsOfEveryRangeAreAccepted)
{
    Look edge;
    edge.saturation = 2.0;
    edge.slope[0] = 0.5;
    edge.slope[1] = 2.0;
    edge.offset[0] = -0.5;
    edge.offset[1] = 0.5;
    edge.power[0] = 0.5;
    edge.power[1] = 2.0;
    edge.lights[0] = -1.0;
    edge.lights[1] = 1.0;
    ModalScript script;
    window().loadLookFile(writeLook(file("edge.xml"), edge));
    EXPECT_TRUE(script.boxes.isEmpty());
    EXPECT_EQ(QStringLiteral("0.500000 2.000000 1.000000"), shown(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(QStringLiteral("-0.500000 0.500000 0.000000"), shown(Cdl, "ColorDecisionList", "setRgbOffset"));
    EXPECT_EQ(QStringLiteral("2.000000 0.500000 1.000000"), shown(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(QStringLiteral("-81.920000 81.920000 0.000000"),
              shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_DOUBLE_EQ(2.0, control(Saturation, "Saturation", "setSaturationFactor")->currentSetting().toDouble());
}

TEST_F(LookFileTest, ValuesOutOfRangeRefuseTheLookBeforeAnyNode)
{
    struct Case
    {
        const char* name;
        std::function<void(Look&)> spoil;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"sat_low", [](Look& l) { l.saturation = -0.1; },
         "Illegal saturation factor. Range is from 0.0 to 2.0! Skipping Look."},
        {"sat_high", [](Look& l) { l.saturation = 2.01; },
         "Illegal saturation factor. Range is from 0.0 to 2.0! Skipping Look."},
        {"slope_low", [](Look& l) { l.slope[2] = 0.49; },
         "Slope value to low. Range is from 0.5 to 2.0! Skipping Look."},
        {"slope_high", [](Look& l) { l.slope[1] = 2.5; },
         "Slope value to high. Range is from 0.5 to 2.0! Skipping Look."},
        {"offset_low", [](Look& l) { l.offset[0] = -0.6; },
         "Offset value to low. Range is from -0.5 to 0.5! Skipping Look."},
        {"offset_high", [](Look& l) { l.offset[2] = 0.51; },
         "Offset value to high. Range is from -0.5 to 0.5! Skipping Look."},
        {"power_low", [](Look& l) { l.power[1] = 0.4; },
         "Power value to low. Range is from 0.5 to 2.0! Skipping Look."},
        {"power_high", [](Look& l) { l.power[0] = 2.5; },
         "Power value to high. Range is from 0.5 to 2.0! Skipping Look."},
        {"lights_high", [](Look& l) { l.lights[0] = l.lights[1] = l.lights[2] = 1.5; },
         "Printer lights value above legal maximum. Legal range is from -1.0 to 1.0!"},
        {"lights_low", [](Look& l) { l.lights[2] = -1.5; },
         "Printer lights value below legel minimum. Legal range is from -1.0 to 1.0!"},
        // The first violation in the order of the checks is the one reported.
        {"slope_and_sat",
         [](Look& l)
         {
             l.slope[0] = 3.0;
             l.saturation = 3.0;
         },
         "Illegal saturation factor. Range is from 0.0 to 2.0! Skipping Look."},
        {"lights_and_power",
         [](Look& l)
         {
             l.lights[0] = 2.0;
             l.power[2] = 0.1;
         },
         "Power value to low. Range is from 0.5 to 2.0! Skipping Look."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Look look = grade();
        c.spoil(look);
        const QString refused = writeLook(file(std::string(c.name) + ".xml"), look);
        ModalScript script;
        window().loadLookFile(refused);
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Illegal!"), QString::fromLatin1(c.detail));
        EXPECT_EQ(initialControls, lookControls());
        EXPECT_TRUE(storedTable(QStringLiteral("ToneMapCurve")).empty());
        // The refused file is the current look file all the same.
        EXPECT_EQ(refused, window().currentLookFilePath());
    }
}

TEST_F(LookFileTest, UnreadableFileShowsTheReadersError)
{
    const std::string broken = file("broken.xml");
    testsupport::writeFile(broken, "<tolvex version=\"1.0\"><Saturation>much</Saturation></tolvex>\n");
    NorvaLookFile reader;
    const ErrorValue expected = reader.loadXMLFile(broken);
    ASSERT_TRUE(expected.isError());
    window().saveLookFileAction()->setEnabled(false);

    ModalScript script;
    loadThroughDialog(QString::fromStdString(broken), script);
    ASSERT_EQ(1, script.boxes.size());
    expectBox(script.boxes[0], QStringLiteral("Error !"), QString::fromStdString(expected.getMsg()));
    EXPECT_EQ(QString(), window().currentLookFilePath());
    EXPECT_EQ(initialControls, lookControls());
    EXPECT_FALSE(window().saveLookFileAction()->isEnabled());

    // The dialog was still answered in that directory, so the next one opens there.
    FileDialogSeen seen;
    script.then(chooseFile(QString(), &seen));
    window().slotLoadLookFile();
    EXPECT_EQ(QString::fromStdString(dir.path()), seen.directory);
    EXPECT_EQ(1, script.boxes.size());
}

TEST_F(LookFileTest, SecondPrinterLightsNodeStopsEveryOperationAtThatNode)
{
    Zr::ZrNodeMatrixEditor* editor = window().nodeMatrixEditor();
    addNodeThroughEditor(Lights);
    ASSERT_EQ(2, editor->scene()->nodes(QString::fromLatin1(Lights)).size());
    window().saveLookFileAction()->setEnabled(false);

    // Loading: the colour decision list takes the look, then the look stops.
    const QString lightsBefore = shown(Lights, "PrinterLights", "setPrinterPointsTriplet");
    const QString look = writeLook(file("grade.xml"), grade());
    {
        ModalScript script;
        window().loadLookFile(look);
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"),
                  QStringLiteral("None or multipe printerLights nodes found. Skipping Look."));
    }
    EXPECT_EQ(QStringLiteral("1.200000 0.900000 1.000000"), storedTriplet(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(QStringLiteral("2.000000 2.000000 2.000000"), storedTriplet(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(lightsBefore, shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(QStringLiteral("Camera"), stored(ToneMap, "ToneMapCurve", "toneMapping"));
    EXPECT_TRUE(storedTable(QStringLiteral("ToneMapCurve")).empty());
    EXPECT_DOUBLE_EQ(1.0, control(Saturation, "Saturation", "setSaturationFactor")->currentSetting().toDouble());
    EXPECT_FALSE(window().saveLookFileAction()->isEnabled());

    // Saving refuses with that one box and returns an error, so save as shows nothing more,
    // keeps no path and writes nothing.
    const QString target = path("saved.xml");
    {
        ModalScript script;
        const ErrorValue error = window().saveLookFile(target);
        EXPECT_TRUE(error.isError());
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"),
                  QStringLiteral("None or multipe printerLights nodes found. Skipping Look."));
    }
    EXPECT_FALSE(exists(target));
    {
        ModalScript script;
        script.then(chooseFile(path("saveas.xml")));
        window().slotSaveAsLookFile();
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"),
                  QStringLiteral("None or multipe printerLights nodes found. Skipping Look."));
    }
    EXPECT_FALSE(exists(path("saveas.xml")));
    // The refused load made its file the current one; save as keeps it.
    EXPECT_EQ(look, window().currentLookFilePath());
    EXPECT_FALSE(window().saveLookFileAction()->isEnabled());
    EXPECT_EQ(QStringLiteral("Viewmode:  - grade.xml"), window().topPanel()->title());

    // Reset: the colour decision list is reset, the rest stays.
    {
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotResetLookParameters();
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"),
                  QStringLiteral("None or multipe printerLights nodes found. Skipping Look."));
    }
    EXPECT_EQ(Neutral, storedTriplet(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(Neutral, storedTriplet(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(look, window().currentLookFilePath());
}

TEST_F(LookFileTest, SecondColourDecisionListStopsEveryOperationBeforeAnyNode)
{
    addNodeThroughEditor(Cdl);
    ASSERT_EQ(2, window().nodeMatrixEditor()->scene()->nodes(QString::fromLatin1(Cdl)).size());
    const QString look = writeLook(file("grade.xml"), grade());
    const QString cdlDetail = QStringLiteral("None or multipe CDL nodes found. Skipping Look.");
    {
        ModalScript script;
        window().loadLookFile(look);
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"), cdlDetail);
    }
    EXPECT_EQ(initialControls, lookControls());
    EXPECT_EQ(look, window().currentLookFilePath());

    // Saving names the nodes without "Skipping Look." and writes nothing.
    const std::string written = testsupport::readFile(look.toStdString());
    {
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotSaveLookFile();
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"), QStringLiteral("None or multipe CDL nodes found."));
    }
    EXPECT_EQ(written, testsupport::readFile(look.toStdString()));
    EXPECT_EQ(QStringLiteral("Viewmode:  - grade.xml"), window().topPanel()->title());

    {
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotResetLookParameters();
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Ambigious!"), cdlDetail);
    }
    EXPECT_EQ(initialControls, lookControls());
    EXPECT_EQ(look, window().currentLookFilePath());
}

TEST_F(LookFileTest, SaveAsWritesTheControlsAndAdoptsOnlyAWrittenFile)
{
    window().loadLookFile(writeLook(file("grade.xml"), grade()));
    window().saveLookFileAction()->setEnabled(false);

    // A target that cannot be written: its one box, no path taken, Save stays off.
    const QString unwritable = path("missing/look.xml");
    {
        ModalScript script;
        script.then(chooseFile(unwritable));
        window().slotSaveAsLookFile();
        EXPECT_EQ(0u, script.pending());
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Error saving Look file"),
                  QStringLiteral("Error writing XML: error opening file."));
    }
    EXPECT_EQ(path("grade.xml"), window().currentLookFilePath());
    EXPECT_FALSE(window().saveLookFileAction()->isEnabled());

    // Cancelled: nothing written, the title names the current look.
    {
        ModalScript script;
        FileDialogSeen seen;
        script.then(chooseFile(QString(), &seen));
        window().slotSaveAsLookFile();
        EXPECT_EQ(QStringLiteral("Save Look file"), seen.title);
        EXPECT_EQ(QStringList{QStringLiteral("*.xml")}, seen.filters);
        EXPECT_TRUE(seen.saving);
        EXPECT_TRUE(seen.nonNative);
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    EXPECT_EQ(QStringLiteral("Viewmode:  - grade.xml"), window().topPanel()->title());
    EXPECT_FALSE(window().saveLookFileAction()->isEnabled());

    // Written: the file holds the controls' look, the path and Save are taken.
    const QString copy = path("copy.xml");
    {
        ModalScript script;
        script.then(chooseFile(copy));
        window().slotSaveAsLookFile();
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    ASSERT_TRUE(exists(copy));
    EXPECT_EQ(copy, window().currentLookFilePath());
    EXPECT_TRUE(window().saveLookFileAction()->isEnabled());
    EXPECT_EQ(QStringLiteral("Viewmode:  - copy.xml"), window().topPanel()->title());

    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(copy.toStdString()).isError());
    double r, g, b;
    EXPECT_NEAR(1.5, back.getSaturationFactor(), 1e-6);
    back.getPrinterLights(r, g, b);
    EXPECT_NEAR(0.25, r, 1e-6);
    EXPECT_NEAR(0.25, b, 1e-6);
    back.getCDLSlope(r, g, b);
    EXPECT_NEAR(1.2, r, 1e-6);
    EXPECT_NEAR(0.9, g, 1e-6);
    back.getCDLOffset(r, g, b);
    EXPECT_NEAR(0.1, r, 1e-6);
    EXPECT_NEAR(-0.1, g, 1e-6);
    // The node's power 2 goes back into the file as 0.5.
    back.getCDLPower(r, g, b);
    EXPECT_NEAR(0.5, r, 1e-6);
    EXPECT_NEAR(0.5, b, 1e-6);
    EXPECT_TRUE(sameTable(invertingTable(), *back.getLookZRlut()));
}

// A name typed without an extension is written as a look file that loading lists; a name with
// an extension keeps it, and the question about replacing a file names the file that is written.
TEST_F(LookFileTest, SaveAsGivesANameWithoutExtensionTheLookFilesOwn)
{
    const QString directory = QString::fromStdString(dir.path());
    writeLook(file("known.xml"), Look());
    const std::string known = testsupport::readFile(file("known.xml"));
    struct Case
    {
        const char* typed;
        const char* written;
        const char* missing;
    };
    for (const Case& c : {Case{"day1", "day1.xml", "day1"}, Case{"day2.xml", "day2.xml", "day2.xml.xml"},
                          Case{"day3.cdl", "day3.cdl", "day3.cdl.xml"}})
    {
        SCOPED_TRACE(c.typed);
        ModalScript script;
        script.then(typeName(directory, QString::fromLatin1(c.typed)));
        window().slotSaveAsLookFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty());
        EXPECT_TRUE(exists(path(c.written)));
        EXPECT_FALSE(exists(path(c.missing)));
        EXPECT_EQ(path(c.written), window().currentLookFilePath());
        EXPECT_EQ(QStringLiteral("Viewmode:  - %1").arg(QString::fromLatin1(c.written)), window().topPanel()->title());
    }

    QStringList listed;
    {
        ModalScript script;
        script.then(readListing(directory, QStringLiteral("known.xml"), &listed));
        window().slotLoadLookFile();
        EXPECT_EQ(0u, script.pending());
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("day1.xml"))) << listed.join(' ').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("day2.xml"))) << listed.join(' ').toStdString();

    // "known" is the existing known.xml: the dialog asks before replacing it, and No keeps it.
    {
        ModalScript script;
        QuestionSeen seen;
        script.then(typeName(directory, QStringLiteral("known")));
        script.then(answer(QMessageBox::No, &seen));
        window().slotSaveAsLookFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_NE(-1, seen.text.indexOf(QStringLiteral("known.xml"))) << seen.text.toStdString();
    }
    EXPECT_EQ(known, testsupport::readFile(file("known.xml")));
    EXPECT_FALSE(exists(path("known")));
    EXPECT_EQ(path("day3.cdl"), window().currentLookFilePath());
}

TEST_F(LookFileTest, SaveAsksBeforeOverwritingTheCurrentFile)
{
    // Without a current file Save is save as.
    const QString first = path("first.xml");
    {
        ModalScript script;
        FileDialogSeen seen;
        script.then(chooseFile(first, &seen));
        window().slotSaveLookFile();
        EXPECT_EQ(QStringLiteral("Save Look file"), seen.title);
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    ASSERT_TRUE(exists(first));
    EXPECT_EQ(first, window().currentLookFilePath());
    EXPECT_EQ(QStringLiteral("Viewmode:  - first.xml"), window().topPanel()->title());

    control(Cdl, "ColorDecisionList", "setRgbSlope")->preset(QStringLiteral("1.500000 1.000000 0.750000"));
    const std::string before = testsupport::readFile(first.toStdString());
    window().topPanel()->setTitle(QStringLiteral("untouched"));
    {
        ModalScript script;
        QuestionSeen seen;
        script.then(answer(QMessageBox::Cancel, &seen));
        window().slotSaveLookFile();
        EXPECT_EQ(QStringLiteral("ZRC"), seen.title);
        EXPECT_EQ(QStringLiteral("Really overwrite look file %1?").arg(first), seen.text);
        EXPECT_EQ(QMessageBox::Ok | QMessageBox::Cancel, seen.buttons);
        EXPECT_TRUE(seen.parentIsWindow);
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    EXPECT_EQ(before, testsupport::readFile(first.toStdString()));
    EXPECT_EQ(QStringLiteral("untouched"), window().topPanel()->title());

    {
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotSaveLookFile();
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(first.toStdString()).isError());
    double r, g, b;
    back.getCDLSlope(r, g, b);
    EXPECT_NEAR(1.5, r, 1e-6);
    EXPECT_NEAR(0.75, b, 1e-6);
    EXPECT_EQ(QStringLiteral("Viewmode:  - first.xml"), window().topPanel()->title());
}

TEST_F(LookFileTest, TripletTextsAreReadAfterSimplifyingAndOthersRefuseTheSave)
{
    Zr::ZrNodeMatrixParameterCommInterface* slope = control(Cdl, "ColorDecisionList", "setRgbSlope");
    slope->preset(QStringLiteral("  1.100000\t0.900000   1.000000 "));
    const QString target = path("target.xml");
    ASSERT_FALSE(window().saveLookFile(target).isError());
    {
        NorvaLookFile back;
        ASSERT_FALSE(back.loadXMLFile(target.toStdString()).isError());
        double r, g, b;
        back.getCDLSlope(r, g, b);
        EXPECT_NEAR(1.1, r, 1e-6);
        EXPECT_NEAR(0.9, g, 1e-6);
        EXPECT_NEAR(1.0, b, 1e-6);
    }
    window().loadLookFile(target);
    const std::string written = testsupport::readFile(target.toStdString());

    struct Case
    {
        const char* control;
        const char* parameter;
        const char* text;
    };
    for (const Case& c :
         {Case{Cdl, "setRgbSlope", "1.0 1.0"}, Case{Cdl, "setRgbOffset", "0.1 zero 0.2"},
          Case{Cdl, "setRgbPower", "1 1 1 1"}, Case{Lights, "setPrinterPointsTriplet", "20.48,20.48,20.48"}})
    {
        SCOPED_TRACE(c.parameter);
        const QString name = c.control == Cdl ? QStringLiteral("ColorDecisionList") : QStringLiteral("PrinterLights");
        Zr::ZrNodeMatrixParameterCommInterface* triplet = control(c.control, name, c.parameter);
        const QVariant kept = triplet->currentSetting();
        triplet->preset(QString::fromLatin1(c.text));
        ASSERT_EQ(QString::fromLatin1(c.text), triplet->currentSetting().toString());
        const QString detail = QStringLiteral("Invalid value '%1' of parameter %2. Look file not written.")
                                   .arg(QString::fromLatin1(c.text), QString::fromLatin1(c.parameter));

        // Through Save: one box, the file stays as it was.
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotSaveLookFile();
        ASSERT_EQ(1, script.boxes.size());
        expectBox(script.boxes[0], QStringLiteral("Error saving Look file"), detail);
        EXPECT_EQ(written, testsupport::readFile(target.toStdString()));
        // Through save as: nothing written, no path taken.
        const QString other = path(std::string("other_") + c.parameter + ".xml");
        script.then(chooseFile(other));
        window().slotSaveAsLookFile();
        ASSERT_EQ(2, script.boxes.size());
        expectBox(script.boxes[1], QStringLiteral("Error saving Look file"), detail);
        EXPECT_FALSE(exists(other));
        EXPECT_EQ(target, window().currentLookFilePath());
        triplet->preset(kept);
    }
}

TEST_F(LookFileTest, SavingClampsTheControlsIntoTheCamerasRanges)
{
    struct Preset
    {
        const char* type;
        const char* name;
        const char* parameter;
        QVariant value;
    };
    for (const Preset& p :
         {Preset{Cdl, "ColorDecisionList", "setRgbSlope", "3.000000 0.100000 1.000000"},
          Preset{Cdl, "ColorDecisionList", "setRgbOffset", "0.900000 -0.900000 0.250000"},
          Preset{Cdl, "ColorDecisionList", "setRgbPower", "4.000000 0.250000 0.000000"},
          Preset{Lights, "PrinterLights", "setPrinterPointsTriplet", "163.840000 -163.840000 40.960000"},
          Preset{Saturation, "Saturation", "setSaturationFactor", 3.0}})
    {
        Zr::ZrNodeMatrixParameterCommInterface* target = control(p.type, QString::fromLatin1(p.name), p.parameter);
        target->preset(p.value);
        ASSERT_EQ(p.value.toString(), target->currentSetting().toString()) << p.parameter;
    }
    const QString saved = path("clamped.xml");
    ASSERT_FALSE(window().saveLookFile(saved).isError());

    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(saved.toStdString()).isError());
    double r, g, b;
    back.getCDLSlope(r, g, b);
    EXPECT_EQ((std::vector<double>{2.0, 0.5, 1.0}), (std::vector<double>{r, g, b}));
    back.getCDLOffset(r, g, b);
    EXPECT_EQ((std::vector<double>{0.5, -0.5, 0.25}), (std::vector<double>{r, g, b}));
    // The node's power is clamped to 0.5 .. 2, then the file takes its reciprocal.
    back.getCDLPower(r, g, b);
    EXPECT_EQ((std::vector<double>{0.5, 2.0, 2.0}), (std::vector<double>{r, g, b}));
    back.getPrinterLights(r, g, b);
    EXPECT_NEAR(1.0, r, 1e-9);
    EXPECT_NEAR(-1.0, g, 1e-9);
    EXPECT_NEAR(0.5, b, 1e-9);
    // Saturation is saved as it stands.
    EXPECT_DOUBLE_EQ(3.0, back.getSaturationFactor());
}

TEST_F(LookFileTest, ToneMapModeDecidesTheSavedTable)
{
    QComboBox* mode = dynamic_cast<QComboBox*>(control(ToneMap, "ToneMapCurve", "toneMapping"));
    ASSERT_TRUE(mode);

    mode->setCurrentText(QStringLiteral("VQC"));
    ASSERT_EQ(QStringLiteral("VQC"), mode->currentText());
    const QString vqc = path("vqc.xml");
    ASSERT_FALSE(window().saveLookFile(vqc).isError());
    NorvaLookFile back;
    ASSERT_FALSE(back.loadXMLFile(vqc.toStdString()).isError());
    EXPECT_TRUE(sameTable(KivoLook::getCopyOfVQCLut(), *back.getLookZRlut()));

    // A mode the workflow does not know: its box only, nothing written.
    mode->addItem(QStringLiteral("Film"));
    mode->setCurrentText(QStringLiteral("Film"));
    const QString film = path("film.xml");
    ModalScript script;
    script.then(chooseFile(film));
    window().slotSaveAsLookFile();
    ASSERT_EQ(1, script.boxes.size());
    expectBox(script.boxes[0], QStringLiteral("Internal Error"),
              QStringLiteral("unsupported Look lut type Film. Lut will not be saved."));
    EXPECT_FALSE(exists(film));
    EXPECT_EQ(QString(), window().currentLookFilePath());
}

TEST_F(LookFileTest, ResetAsksThenPutsNeutralValuesIntoTheLookNodes)
{
    const QString look = writeLook(file("grade.xml"), grade());
    window().loadLookFile(look);
    const QString graded = lookControls();
    ASSERT_NE(neutralControls(), graded);

    {
        ModalScript script;
        QuestionSeen seen;
        script.then(answer(QMessageBox::Cancel, &seen));
        window().slotResetLookParameters();
        EXPECT_EQ(QStringLiteral("ZRC"), seen.title);
        EXPECT_EQ(
            QStringLiteral("Really reset look parameters to default settings? All current settings will be lost!"),
            seen.text);
        EXPECT_EQ(QMessageBox::Ok | QMessageBox::Cancel, seen.buttons);
        EXPECT_TRUE(seen.parentIsWindow);
        EXPECT_TRUE(script.boxes.isEmpty());
    }
    EXPECT_EQ(graded, lookControls());
    EXPECT_EQ(look, window().currentLookFilePath());

    {
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotResetLookParameters();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }
    EXPECT_EQ(neutralControls(), lookControls());
    EXPECT_EQ(QString(), shown(ToneMap, "ToneMapCurve", "lookLut"));
    EXPECT_EQ(Neutral, storedTriplet(Cdl, "ColorDecisionList", "setRgbSlope"));
    EXPECT_EQ(Zero, storedTriplet(Cdl, "ColorDecisionList", "setRgbOffset"));
    EXPECT_EQ(Neutral, storedTriplet(Cdl, "ColorDecisionList", "setRgbPower"));
    EXPECT_EQ(Zero, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(QStringLiteral("Camera"), stored(ToneMap, "ToneMapCurve", "toneMapping"));
    EXPECT_EQ(QStringLiteral("1"), stored(Saturation, "Saturation", "setSaturationFactor"));
    EXPECT_EQ(QStringLiteral("Camera||1"), noLookNodes());
    EXPECT_TRUE(window().lookLut().empty());
    EXPECT_EQ(QString(), window().currentLookFilePath());
    EXPECT_EQ(QStringLiteral("Look"), window().viewModeText());
    EXPECT_EQ(QStringLiteral("Viewmode: Look"), window().topPanel()->title());
    EXPECT_TRUE(window().nodeMatrixEditor()->hasPermanentViewerNode());
}

// A look file cut short names itself, the parser's message and the line where reading stopped.
TEST_F(LookFileTest, TruncatedFileBoxNamesTheFileTheParsersMessageAndLine)
{
    const std::string truncated = file("truncated.xml");
    testsupport::writeFile(truncated, "<tolvex version=\"1.0\">\n\t<Saturation>1.0</Saturation>\n");
    ModalScript script;
    loadThroughDialog(QString::fromStdString(truncated), script);
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("ZrApplicationWindow"), script.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Error !"), script.boxes[0].text);
    const QString detail = script.boxes[0].detail;
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Error reading XML file '") + QString::fromStdString(truncated) +
                                  QStringLiteral("': ")))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral(" at line "))) << detail.toStdString();
    EXPECT_EQ(initialControls, lookControls());
}

namespace
{
const char* const PointChannels[3] = {"setPrinterPointsRed", "setPrinterPointsGreen", "setPrinterPointsBlue"};

// The printer-points channel controls as one triplet text, read back as numbers.
QString shownChannels()
{
    double values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = control(Lights, "PrinterLights", PointChannels[i])->currentSetting().toDouble();
    return Zr::ZrLookNodes::tripletText(values[0], values[1], values[2]);
}

// The printer-points channels that the engine holds, as one triplet text.
QString storedChannels()
{
    double values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = stored(Lights, "PrinterLights", PointChannels[i]).toDouble();
    return Zr::ZrLookNodes::tripletText(values[0], values[1], values[2]);
}

// The printer points a saved look file holds, as one triplet text.
QString savedPoints(const QString& saved)
{
    NorvaLookFile back;
    const ErrorValue read = back.loadXMLFile(saved.toStdString());
    EXPECT_FALSE(read.isError()) << read.getMsg();
    double r = -1, g = -1, b = -1;
    back.getPrinterPoints(r, g, b);
    return Zr::ZrLookNodes::tripletText(r, g, b);
}

// The clip shown through the look branch and its picture without look.
class ViewedClipTest : public LookFileTest
{
protected:
    void SetUp() override
    {
        LookFileTest::SetUp();
        if (HasFatalFailure())
            return;
        QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
        loadClip(path("clip.dpx"));
        ASSERT_TRUE(waitFor([&] { return !rendered.isEmpty() && viewedPixel().x >= 0; }));
        neutral = viewedPixel();
    }

    Tuple4<int> neutral{-1, -1, -1, -1};
};

// The clip, its picture without printer points, and the node.
class PrinterPointsTest : public ViewedClipTest
{
protected:
    void SetUp() override
    {
        ViewedClipTest::SetUp();
        if (HasFatalFailure())
            return;
        lights = node(Lights, QStringLiteral("PrinterLights"));
        ASSERT_TRUE(lights);
    }

    Zr::ZrNode* lights = nullptr;
};
} // namespace

// The engine sends the node its stored values blue, green, red, triplet before each frame: a
// channel set on its own must not be undone by the triplet that follows it.
TEST_F(PrinterPointsTest, OneChannelReachesTheTripletThePictureAndTheFile)
{
    for (int channel = 0; channel < 3; ++channel)
    {
        const char* const parameter = PointChannels[channel];
        SCOPED_TRACE(parameter);
        ModalScript script;
        // Back to no printer points, through the triplet.
        ASSERT_TRUE(Zr::ZrLookNodes::setParameter(lights, QStringLiteral("setPrinterPointsTriplet"), Zero, true));
        EXPECT_TRUE(waitFor([&] { return samePixel(neutral, viewedPixel()); }));

        double points[3] = {0.0, 0.0, 0.0};
        points[channel] = 20.48;
        const QString expected = Zr::ZrLookNodes::tripletText(points[0], points[1], points[2]);
        ASSERT_TRUE(Zr::ZrLookNodes::setParameter(lights, QString::fromLatin1(parameter), 20.48, true));
        EXPECT_TRUE(waitFor([&] { return shown(Lights, "PrinterLights", "setPrinterPointsTriplet") == expected; }));
        EXPECT_EQ(expected, shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
        EXPECT_EQ(expected, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
        EXPECT_EQ(expected, storedChannels());
        EXPECT_EQ(expected, shownChannels());
        EXPECT_TRUE(waitFor([&] { return !samePixel(neutral, viewedPixel()); }))
            << "pixel stayed " << neutral.x << " " << neutral.y << " " << neutral.z;

        // 20.48 printer points are a quarter printer light, in the channel's place of the three.
        const QString saved = path(std::string(parameter) + ".xml");
        const ErrorValue error = window().saveLookFile(saved);
        ASSERT_FALSE(error.isError()) << error.getMsg();
        EXPECT_EQ(expected, savedPoints(saved));
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
}

// A triplet set by a look file reaches the three channels; a channel set afterwards keeps the
// other two, also after the stored values were sent again.
TEST_F(PrinterPointsTest, TripletFromALookFileAndALaterChannelStayTogether)
{
    Look look;
    look.lights[0] = 0.125;
    look.lights[1] = 0.25;
    look.lights[2] = 0.5;
    ModalScript script;
    window().loadLookFile(writeLook(file("lights.xml"), look));
    const QString loaded = Zr::ZrLookNodes::tripletText(10.24, 20.48, 40.96);
    EXPECT_EQ(loaded, shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(loaded, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(loaded, storedChannels());
    EXPECT_TRUE(waitFor([&] { return shownChannels() == loaded; })) << shownChannels().toStdString();

    // Sent again with the next frame, the triplet and its channels keep their values.
    QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    ASSERT_FALSE(window().imagePump()->renderCurrentImage().isError());
    EXPECT_TRUE(waitFor([&] { return !rendered.isEmpty() && !samePixel(neutral, viewedPixel()); }));
    EXPECT_EQ(loaded, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(loaded, storedChannels());

    const QString edited = Zr::ZrLookNodes::tripletText(10.24, 5.12, 40.96);
    ASSERT_TRUE(Zr::ZrLookNodes::setParameter(lights, QStringLiteral("setPrinterPointsGreen"), 5.12, true));
    EXPECT_TRUE(waitFor([&] { return shown(Lights, "PrinterLights", "setPrinterPointsTriplet") == edited; }));
    EXPECT_EQ(edited, shown(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(edited, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(edited, storedChannels());
    const QString saved = path("edited.xml");
    const ErrorValue error = window().saveLookFile(saved);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    EXPECT_EQ(edited, savedPoints(saved));
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
}

namespace
{
using viewedpictures::differingPixels;
using viewedpictures::filePicture;
using viewedpictures::Picture;
using viewedpictures::saveImageAs;

Picture viewedPicture()
{
    return viewedpictures::viewedPicture(window());
}

void expectSavedBox(const ModalScript& script, const QString& file)
{
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ(QStringLiteral("Save Viewer Image"), script.boxes[0].title);
    EXPECT_EQ(QStringLiteral("Successfully wrote image to file:"), script.boxes[0].text);
    EXPECT_EQ(file, script.boxes[0].detail);
}
} // namespace

// Reset sends its values without rendering and views the node that is viewed already: the viewer
// and the file that Save Image writes of it must show the picture without look all the same.
TEST_F(ViewedClipTest, ResetShowsAndSavesThePictureOfAnUngradedStart)
{
    const QString directory = QString::fromStdString(dir.path());
    const Picture ungraded = viewedPicture();
    ASSERT_EQ(16u * 8u, ungraded.size());
    {
        ModalScript script;
        script.then(saveImageAs(directory, QStringLiteral("ungraded")));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        expectSavedBox(script, path("ungraded.tif"));
    }
    const Picture ungradedFile = filePicture(path("ungraded.tif"));
    ASSERT_EQ(ungraded.size(), ungradedFile.size());

    struct Grade
    {
        const char* type;
        const char* node;
        const char* parameter;
        double value;
    };
    for (const Grade& grade : {Grade{Lights, "PrinterLights", "setPrinterPointsRed", 3.0},
                               Grade{Saturation, "Saturation", "setSaturationFactor", 0.0}})
    {
        SCOPED_TRACE(grade.parameter);
        ASSERT_TRUE(Zr::ZrLookNodes::setParameter(node(grade.type, QString::fromLatin1(grade.node)),
                                                  QString::fromLatin1(grade.parameter), grade.value, true));
        ASSERT_TRUE(waitFor([&] { return !samePixel(neutral, viewedPixel()); }));

        QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
        ModalScript script;
        script.then(answer(QMessageBox::Ok));
        window().slotResetLookParameters();
        EXPECT_EQ(0u, script.pending());
        EXPECT_EQ(neutralControls(), lookControls());
        EXPECT_TRUE(waitFor([&] { return !rendered.isEmpty() && samePixel(neutral, viewedPixel()); }))
            << "pixel stayed " << viewedPixel().x << " " << viewedPixel().y << " " << viewedPixel().z;
        EXPECT_EQ(0u, differingPixels(ungraded, viewedPicture()));

        const QString saved = path(std::string(grade.parameter) + ".tif");
        script.then(saveImageAs(directory, QString::fromLatin1(grade.parameter)));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        expectSavedBox(script, saved);
        EXPECT_EQ(0u, differingPixels(ungradedFile, filePicture(saved)));
    }
}

// Save Image asks before it replaces a file, as the look save does; Cancel writes nothing.
TEST_F(ViewedClipTest, SaveImageAsksBeforeOverwritingAFile)
{
    const QString directory = QString::fromStdString(dir.path());
    const QString target = path("still.tif");
    testsupport::writeFile(target.toStdString(), "not an image yet\n");
    {
        ModalScript script;
        QuestionSeen seen;
        script.then(saveImageAs(directory, QStringLiteral("still"))).then(answer(QMessageBox::Cancel, &seen));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_EQ(QStringLiteral("ZRC"), seen.title);
        EXPECT_EQ(QStringLiteral("Really overwrite image file %1?").arg(target), seen.text);
        EXPECT_EQ(QMessageBox::Ok | QMessageBox::Cancel, seen.buttons);
        EXPECT_TRUE(seen.parentIsWindow);
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).text.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }
    EXPECT_TRUE(testsupport::readFile(target.toStdString()) == "not an image yet\n") << "the file was replaced";

    {
        ModalScript script;
        QuestionSeen seen;
        script.then(saveImageAs(directory, QStringLiteral("still"))).then(answer(QMessageBox::Ok, &seen));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        EXPECT_EQ(QStringLiteral("Really overwrite image file %1?").arg(target), seen.text);
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        expectSavedBox(script, target);
    }
    const Picture viewed = viewedPicture();
    ASSERT_EQ(16u * 8u, viewed.size());
    EXPECT_EQ(0u, differingPixels(viewed, filePicture(target)));
}

namespace
{
// The error the viewer shows, empty while it shows none.
QString viewedError()
{
    return QString::fromStdString(window().viewer()->control()->view().error().getMsg());
}
} // namespace

// A processing whose triplet is not three numbers, as a row stored before such texts were refused
// may hold, is refused by the node. The viewer shows that answer in place of a picture, so Save
// Image has no old picture to write; three numbers typed bring a picture back, and a text typed
// that is not three numbers is refused before any node sees it.
TEST_F(PrinterPointsTest, AStoredTripletThatIsNotThreeNumbersShowsTheNodesErrorAtOnce)
{
    ASSERT_TRUE(viewedError().isEmpty()) << viewedError().toStdString();
    const QString refusal = QStringLiteral("Triplet '3' has fewer than three numbers");
    const QString typedTriplet = QStringLiteral("name=\"setPrinterPointsTriplet\" value=\"%1\"");
    QString xml = window().jobEditor()->processingModel()->getIpXml(window().imagePump()->currentProcessingId());
    const QString held = typedTriplet.arg(stored(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    ASSERT_EQ(1, xml.count(held)) << xml.toStdString();
    xml.replace(held, typedTriplet.arg(QStringLiteral("3")));
    {
        ModalScript script;
        const ErrorValue loaded = window().imagePump()->setProcessingXml(xml);
        ASSERT_FALSE(loaded.isError()) << loaded.getMsg();
        window().imagePump()->renderCurrentImage();
    }
    EXPECT_TRUE(waitFor([&] { return viewedError().contains(refusal); }))
        << "viewer shows '" << viewedError().toStdString() << "'";
    EXPECT_TRUE(viewedPicture().empty()) << "the picture before the load is still the viewer's";
    EXPECT_EQ(QStringLiteral("3"), stored(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    {
        // Save Image opens no dialog and says why.
        ModalScript script;
        window().slotSaveImageFile();
        ASSERT_EQ(1, script.boxes.size());
        EXPECT_EQ(QStringLiteral("The viewer shows no image to save."), script.boxes[0].text);
        EXPECT_TRUE(script.boxes[0].detail.contains(refusal)) << script.boxes[0].detail.toStdString();
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
    }
    EXPECT_FALSE(exists(path("refused.tif"))) << "Save Image wrote the picture before the load";

    auto* field = dynamic_cast<QLineEdit*>(control(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    ASSERT_TRUE(field);
    const QString graded = Zr::ZrLookNodes::tripletText(20.48, 0, 0);
    windowtest::typeIntoField(window(), field, graded);
    EXPECT_TRUE(waitFor([&] { return viewedError().isEmpty() && viewedPixel().x >= 0; }))
        << "viewer shows '" << viewedError().toStdString() << "'";
    EXPECT_FALSE(samePixel(neutral, viewedPixel()));
    EXPECT_EQ(graded, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_EQ(graded, storedChannels());

    // Typed now, the text is refused: the field shows the stored triplet again, the picture stays.
    const Tuple4<int> gradedPixel = viewedPixel();
    QSignalSpy rendered(window().imagePump(), SIGNAL(renderedImageInfo(QString, QString, int, int)));
    windowtest::typeIntoField(window(), field, QStringLiteral("3"));
    const auto shownTriplet = [&]
    {
        double values[3];
        return Zr::ZrLookNodes::parseTriplet(field->text(), values)
                   ? Zr::ZrLookNodes::tripletText(values[0], values[1], values[2])
                   : field->text();
    };
    EXPECT_TRUE(waitFor([&] { return shownTriplet() == graded; })) << field->text().toStdString();
    EXPECT_EQ(graded, storedTriplet(Lights, "PrinterLights", "setPrinterPointsTriplet"));
    EXPECT_TRUE(waitFor([&] { return !rendered.isEmpty() || !viewedError().isEmpty(); }));
    EXPECT_TRUE(viewedError().isEmpty()) << viewedError().toStdString();
    EXPECT_TRUE(samePixel(gradedPixel, viewedPixel()));
}
