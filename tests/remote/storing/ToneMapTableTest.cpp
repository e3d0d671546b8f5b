// A tone-map table loaded from a file belongs to the stored processing: activating the processing
// over SOAP and starting a second window on the same SQLite file show the picture the table gave,
// also after the file it came from was overwritten and removed; Save Image and Save Look File keep
// working; a table copy that is gone or cut short is named in the viewer while the row still says
// what was loaded; and a table that cannot be kept is said and changes nothing. Over real sockets
// on 127.0.0.1 against the real main window.
#include "tests/remote/support/ServiceAtWork.h"

#include "gui/app/ZrStartup.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

using namespace servicetest;
using looktables::invertingTable;
using looktables::sameTable;
using viewedpictures::Picture;

namespace
{
enum class Source
{
    ToneMapFile,
    LookFile
};

struct TableCase
{
    Source source;
    const char* name;
};

void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.name;
}

Zr::ZrProcessingDataModel& processings()
{
    return *window().jobEditor()->processingModel();
}

std::string tableText(const ZRlut<unsigned short>& table)
{
    std::string text;
    for (unsigned long i = 0; i < table.getDepth(); ++i)
        text += std::to_string(table.getValue(0)[i]) + "\n";
    return text;
}

// A table that keeps the lower half of the curve and flattens the rest: another picture than the
// inverting table's.
ZRlut<unsigned short> halvingTable()
{
    ZRlut<unsigned short> table(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        table.setValue(0, i, static_cast<unsigned short>(i / 2));
    return table;
}

// The table file of the case: a tone-map table, or a neutral look file holding the table.
QString writeTableFile(const testsupport::ScratchDir& dir, Source source,
                       const ZRlut<unsigned short>& table = invertingTable(), const std::string& stem = "print")
{
    if (source == Source::ToneMapFile)
    {
        testsupport::writeFile(dir.file(stem + ".lut"), tableText(table));
        return QString::fromStdString(dir.file(stem + ".lut"));
    }
    NorvaLookFile look;
    ZRlut<unsigned short> values(table);
    EXPECT_FALSE(look.setLookZrLut(values).isError());
    const ErrorValue written = look.exportXMLFile(dir.file(stem + " look.xml"));
    EXPECT_FALSE(written.isError()) << written.getMsg();
    return QString::fromStdString(dir.file(stem + " look.xml"));
}

// Where the window keeps the copies of loaded tables.
QString tableCopies()
{
    return QDir(ZrStartup::settingsDirectory() + QStringLiteral("ToneMapTables")).absolutePath();
}

// While it lives, a plain file stands where the copies' folder belongs, so no copy can be kept;
// the folder is put back after.
class CopiesFolderBlocked
{
public:
    CopiesFolderBlocked() : m_folder(tableCopies()), m_aside(m_folder + QStringLiteral(".aside"))
    {
        QDir().mkpath(m_folder);
        moved = QDir().rename(m_folder, m_aside);
        QFile blocker(m_folder);
        blocked = moved && blocker.open(QIODevice::WriteOnly) && blocker.write("no folder\n") > 0;
    }
    ~CopiesFolderBlocked()
    {
        QFile::remove(m_folder);
        if (moved)
            QDir().rename(m_aside, m_folder);
    }
    const QString& folder() const { return m_folder; }

    bool moved = false;
    bool blocked = false;

private:
    QString m_folder;
    QString m_aside;
};

// Loads the table as the menu entry of the case does; no box may come.
void loadTable(Zr::ZrApplicationWindow& shown, Source source, const QString& file)
{
    windowtest::ModalScript script;
    if (source == Source::ToneMapFile)
    {
        const ErrorValue loaded = shown.loadToneMapFile(file);
        EXPECT_FALSE(loaded.isError()) << loaded.getMsg();
    }
    else
    {
        shown.loadLookFile(file);
    }
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
}

std::string viewedError(Zr::ZrApplicationWindow& shown)
{
    return shown.viewer()->control()->view().error().getMsg();
}

std::string shownToneMapping(Zr::ZrApplicationWindow& shown)
{
    Zr::ZrNode* toneMap = shown.nodeMatrixEditor()->scene()->node(QStringLiteral("ToneMapCurve"));
    Zr::ZrNodeMatrixParameterCommInterface* mode = Zr::ZrLookNodes::control(toneMap, QStringLiteral("toneMapping"));
    return mode ? mode->currentSetting().toString().toStdString() : "(no control)";
}

// The picture the viewer shows once it differs from the one given.
Picture pictureOtherThan(Zr::ZrApplicationWindow& shown, const Picture& before)
{
    Picture picture;
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        {
            picture = viewedpictures::viewedPicture(shown);
            return picture.size() == before.size() && viewedpictures::differingPixels(picture, before) > 0;
        },
        20000))
        << "the picture stayed as it was; viewer error '" << viewedError(shown) << "'";
    return picture;
}

bool showsError(Zr::ZrApplicationWindow& shown, const std::string& part)
{
    return QTest::qWaitFor([&] { return viewedError(shown).find(part) != std::string::npos; }, 20000);
}

// The tone-map node's two parameters in a processing's text.
std::string storedToneMap(const std::string& xml)
{
    std::map<std::string, std::string> values = graphValues(QString::fromStdString(xml));
    return values["ToneMapCurve/toneMapping"] + " " + values["ToneMapCurve/lookLut"];
}

// The table file a processing's text names for its tone-map node.
std::string namedTableFile(const std::string& xml)
{
    return graphValues(QString::fromStdString(xml))["ToneMapCurve/lookLut"];
}

// The table the tone-map node reads from a file.
ZRlut<unsigned short> tableOfFile(const std::string& file)
{
    ZRlut<unsigned short> table(0, 0);
    try
    {
        const ErrorValue read =
            table.readFileAndAdjust(file, ZRlut<unsigned short>::LUT_AUTO, ZRlut<unsigned short>::LUT_FROM_DISK);
        EXPECT_FALSE(read.isError()) << read.getMsg();
    }
    catch (const ErrorValue& error)
    {
        ADD_FAILURE() << file << ": " << error.getMsg();
    }
    return table;
}

// Save Image writes the picture viewed into the directory.
void expectSaveImageWrites(const QString& directory, const char* baseName, const Picture& viewed)
{
    const QString target = directory + QLatin1Char('/') + QLatin1String(baseName) + QStringLiteral(".tif");
    windowtest::ModalScript script;
    script.then(viewedpictures::saveImageAs(directory, QString::fromLatin1(baseName)));
    window().slotSaveImageFile();
    EXPECT_EQ(0u, script.pending()) << "Save Image opened no dialog";
    ASSERT_EQ(1, script.boxes.size());
    EXPECT_EQ("Successfully wrote image to file:", script.boxes[0].text.toStdString())
        << script.boxes[0].detail.toStdString();
    EXPECT_TRUE(viewedpictures::samePixels(viewed, viewedpictures::filePicture(target)));
}

// A second main window on the same profile and SQLite file, as the program started again builds
// it; the service's window stays the application's main window.
class SecondWindow
{
public:
    SecondWindow()
    {
        QSplashScreen splash;
        m_window.reset(new Zr::ZrApplicationWindow(*apptest::appHolder()));
        created = m_window->create(splash, false);
        m_window->show(false);
        exposed = QTest::qWaitForWindowExposed(m_window.get());
        QApplication::processEvents();
    }
    ~SecondWindow()
    {
        m_window.reset();
        apptest::appHolder()->setMainWindow(&window());
    }
    Zr::ZrApplicationWindow& operator*() { return *m_window; }

    ErrorValue created;
    bool exposed = false;

private:
    std::unique_ptr<Zr::ZrApplicationWindow> m_window;
};

// A copy of first-start of the case's own, current, with a gradient loaded through the camera
// curve and then through the case's table.
struct Graded
{
    int key = 0;
    std::string name;
    QString table;
    Picture camera;
    Picture graded;
};

class ToneMapTableTest : public ::testing::TestWithParam<TableCase>
{
protected:
    void SetUp() override
    {
        ASSERT_GT(selectFirstJob(), 0);
        graded.name = std::string("tonemap/") + GetParam().name;
        const Answer stored = setProcessingXml(graded.name, ZrFirstStart::processingXml);
        ASSERT_EQ(SOAP_OK, stored.code) << unescaped(stored.detail);
        ASSERT_EQ(SOAP_OK, setActiveProcessing(graded.name).code);
        graded.key = processingKey("/" + graded.name);
        ASSERT_EQ(graded.key, window().imagePump()->currentProcessingId());

        const QString image = QString::fromStdString(dir.file("gradient.dpx"));
        viewedpictures::writeGradient(image, 24, 8);
        loadImage(image);
        graded.camera = shownPicture(24 * 8);
        ASSERT_EQ(24u * 8u, graded.camera.size());

        graded.table = writeTableFile(dir, GetParam().source);
        loadTable(window(), GetParam().source, graded.table);
        graded.graded = pictureOtherThan(window(), graded.camera);
        ASSERT_FALSE(HasFailure());
    }

    void TearDown() override
    {
        closeAskingNothing();
        // First-start is the current job's processing again, as the other tests expect.
        const Answer active = setActiveProcessing(firstStartProcessing());
        EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    }

    testsupport::ScratchDir dir{"tonemap-table"};
    Graded graded;
};

// The activation rebuilds the graph from the row: the table must come with it. A look file is
// named as it is; a tone-map table, a value list, by a copy the node reads.
TEST_P(ToneMapTableTest, ActivationAndASecondWindowShowTheLoadedTable)
{
    const std::string row = processings().getIpXml(graded.key).toStdString();
    const std::string named = namedTableFile(row);
    const std::string loaded = "Look " + named;
    EXPECT_EQ(loaded, storedToneMap(row));
    EXPECT_FALSE(named.empty());
    // A copy of the table's own, never the file it came from.
    EXPECT_EQ(tableCopies().toStdString(), QFileInfo(QString::fromStdString(named)).absolutePath().toStdString());
    EXPECT_NE(QFileInfo(graded.table).absoluteFilePath().toStdString(), named);
    if (!named.empty())
    {
        EXPECT_TRUE(sameTable(invertingTable(), tableOfFile(named)));
    }

    const Answer active = setActiveProcessing(graded.name);
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    EXPECT_TRUE(showsPicture(graded.graded)) << "viewer error '" << viewedError(window()) << "'";
    EXPECT_EQ("", viewedError(window()));
    EXPECT_EQ("Look", shownToneMapping(window()));
    EXPECT_TRUE(sameTable(invertingTable(), window().lookLut()));
    expectSaveImageWrites(QString::fromStdString(dir.path()), "activated", graded.graded);

    closeAskingNothing();
    EXPECT_EQ(loaded, storedToneMap(storedBytes(graded.key)));
    {
        SecondWindow second;
        ASSERT_FALSE(second.created.isError()) << second.created.getMsg();
        ASSERT_TRUE(second.exposed);
        ASSERT_EQ(graded.key, (*second).imagePump()->currentProcessingId());
        EXPECT_TRUE(viewedpictures::showsPicture(*second, graded.graded))
            << "viewer error '" << viewedError(*second) << "'";
        EXPECT_EQ("Look", shownToneMapping(*second));
        EXPECT_TRUE(sameTable(invertingTable(), (*second).lookLut()));

        // Save Look File writes the table the second window shows.
        const std::string saved = dir.file("saved after restart.xml");
        const ErrorValue written = (*second).saveLookFile(QString::fromStdString(saved));
        ASSERT_FALSE(written.isError()) << written.getMsg();
        NorvaLookFile look;
        ASSERT_FALSE(look.loadXMLFile(saved).isError());
        EXPECT_TRUE(sameTable(invertingTable(), *look.getLookZRlut()));
    }
    EXPECT_EQ(loaded, storedToneMap(storedBytes(graded.key)));
}

// Without the file the row names the table cannot be had: the viewer names the file instead of
// showing another curve, and the row keeps what was loaded, in the window that loaded it and in a
// second one.
TEST_P(ToneMapTableTest, AGoneTableFileIsNamedInTheViewerAndTheRowStays)
{
    const std::string row = processings().getIpXml(graded.key).toStdString();
    const std::string named = namedTableFile(row);
    ASSERT_FALSE(named.empty()) << row;
    const std::string loaded = "Look " + named;
    ASSERT_TRUE(QFile::remove(QString::fromStdString(named)));

    const Answer active = setActiveProcessing(graded.name);
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    EXPECT_TRUE(showsError(window(), named)) << "viewer error '" << viewedError(window()) << "'";
    EXPECT_TRUE(viewedpictures::viewedPicture(window()).empty());
    EXPECT_EQ("Look", shownToneMapping(window()));
    EXPECT_TRUE(window().lookLut().empty());
    EXPECT_EQ(loaded, storedToneMap(processings().getIpXml(graded.key).toStdString()));

    closeAskingNothing();
    {
        SecondWindow second;
        ASSERT_FALSE(second.created.isError()) << second.created.getMsg();
        ASSERT_TRUE(second.exposed);
        ASSERT_EQ(graded.key, (*second).imagePump()->currentProcessingId());
        EXPECT_TRUE(showsError(*second, named)) << "viewer error '" << viewedError(*second) << "'";
        EXPECT_TRUE(viewedpictures::viewedPicture(*second).empty());
        EXPECT_EQ("Look", shownToneMapping(*second));
        EXPECT_TRUE((*second).lookLut().empty());
    }
    EXPECT_EQ(loaded, storedToneMap(storedBytes(graded.key)));
}

// The file the table was loaded from is the user's: Save Look File As over it from another
// processing (or any rewrite), and then its removal, change neither the picture of the processing
// that loaded it nor its row, in this window and in a second one.
TEST_P(ToneMapTableTest, OverwritingAndRemovingTheLoadedFileChangeNoStoredPicture)
{
    closeAskingNothing();
    const std::string row = storedBytes(graded.key);
    const Answer other = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, other.code) << unescaped(other.detail);
    if (GetParam().source == Source::LookFile)
    {
        const ErrorValue saved = window().saveLookFile(graded.table);
        ASSERT_FALSE(saved.isError()) << saved.getMsg();
    }
    else
    {
        ASSERT_EQ(graded.table, writeTableFile(dir, GetParam().source, halvingTable()));
    }

    const Answer back = setActiveProcessing(graded.name);
    ASSERT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
    EXPECT_TRUE(showsPicture(graded.graded)) << "viewer error '" << viewedError(window()) << "'";
    EXPECT_EQ("", viewedError(window()));
    EXPECT_TRUE(sameTable(invertingTable(), window().lookLut()));

    ASSERT_TRUE(QFile::remove(graded.table));
    closeAskingNothing();
    EXPECT_EQ(row, storedBytes(graded.key));
    {
        SecondWindow second;
        ASSERT_FALSE(second.created.isError()) << second.created.getMsg();
        ASSERT_TRUE(second.exposed);
        ASSERT_EQ(graded.key, (*second).imagePump()->currentProcessingId());
        EXPECT_TRUE(viewedpictures::showsPicture(*second, graded.graded))
            << "viewer error '" << viewedError(*second) << "'";
        EXPECT_EQ("", viewedError(*second));
        EXPECT_TRUE(sameTable(invertingTable(), (*second).lookLut()));
    }
    EXPECT_EQ(row, storedBytes(graded.key));
}

// A table whose copy cannot be kept (here a plain file stands where the copies' folder belongs)
// would leave the row saying "Look" with no table: the user is told, naming the folder, and
// neither the row nor the engine nor the picture changes.
TEST_P(ToneMapTableTest, ATableThatCannotBeKeptIsSaidAndChangesNothing)
{
    closeAskingNothing();
    const std::string bytes = storedBytes(graded.key);
    const std::string row = processings().getIpXml(graded.key).toStdString();
    Zr::ZrImagePump& pump = *window().imagePump();
    auto engineToneMap = [&]
    {
        return (pump.getNodeParameter(QStringLiteral("ToneMapCurveV3"), QStringLiteral("ToneMapCurve"),
                                      QStringLiteral("toneMapping"))
                    .toString() +
                QLatin1Char(' ') +
                pump.getNodeParameter(QStringLiteral("ToneMapCurveV3"), QStringLiteral("ToneMapCurve"),
                                      QStringLiteral("lookLut"))
                    .toString())
            .toStdString();
    };
    const std::string engine = engineToneMap();
    const QString other = writeTableFile(dir, GetParam().source, halvingTable(), "other");

    {
        CopiesFolderBlocked blocked;
        ASSERT_TRUE(blocked.blocked);
        {
            windowtest::ModalScript script;
            if (GetParam().source == Source::ToneMapFile)
                EXPECT_TRUE(window().loadToneMapFile(other).isError());
            else
                window().loadLookFile(other);
            ASSERT_EQ(1, script.boxes.size());
            // The box names the look file that was not loaded; the tone-map file's says "Error !".
            EXPECT_EQ(GetParam().source == Source::ToneMapFile
                          ? std::string("Error !")
                          : "Look file '" + QFileInfo(other).fileName().toStdString() + "' was not loaded.",
                      script.boxes[0].text.toStdString());
            EXPECT_EQ("Kivo Tint Werk", script.boxes[0].title.toStdString());
            const std::string detail = script.boxes[0].detail.toStdString();
            EXPECT_NE(std::string::npos, detail.find(other.toStdString())) << detail;
            EXPECT_NE(std::string::npos, detail.find(blocked.folder().toStdString())) << detail;
            EXPECT_NE(std::string::npos, detail.find("Nothing was changed.")) << detail;
            EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(row, processings().getIpXml(graded.key).toStdString());
        EXPECT_EQ(engine, engineToneMap());
        EXPECT_EQ("Look", shownToneMapping(window()));
        EXPECT_TRUE(sameTable(invertingTable(), window().lookLut()));
        EXPECT_NE(other, window().currentLookFilePath());
    }

    // Rendered again, the picture is the one the row gives.
    QSignalSpy rendered(&pump, SIGNAL(renderedImageInfo(QString, QString, int, int)));
    window().nodeMatrixEditor()->slotRenderCurrentImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rendered.isEmpty(); }, 20000));
    EXPECT_TRUE(viewedpictures::samePixels(graded.graded, viewedpictures::viewedPicture(window())));
    EXPECT_EQ("", viewedError(window()));

    closeAskingNothing();
    EXPECT_EQ(bytes, storedBytes(graded.key));
}

// A table copy cut short holds fewer values than the table it keeps: the tone-map node refuses it
// and the viewer names the file, instead of showing a slightly different curve; the row stays.
TEST_P(ToneMapTableTest, ACopyCutShortIsRefusedNamingTheFile)
{
    closeAskingNothing();
    const std::string bytes = storedBytes(graded.key);
    const std::string row = processings().getIpXml(graded.key).toStdString();
    const std::string named = namedTableFile(row);
    ASSERT_FALSE(named.empty()) << row;
    QFile copy(QString::fromStdString(named));
    ASSERT_GT(copy.size(), 500);
    ASSERT_TRUE(copy.resize(500));

    const Answer active = setActiveProcessing(graded.name);
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    EXPECT_TRUE(showsError(window(), named)) << "viewer error '" << viewedError(window()) << "'";
    EXPECT_TRUE(viewedpictures::viewedPicture(window()).empty());
    EXPECT_EQ(row, processings().getIpXml(graded.key).toStdString());

    closeAskingNothing();
    EXPECT_EQ(bytes, storedBytes(graded.key));
    {
        SecondWindow second;
        ASSERT_FALSE(second.created.isError()) << second.created.getMsg();
        ASSERT_TRUE(second.exposed);
        EXPECT_TRUE(showsError(*second, named)) << "viewer error '" << viewedError(*second) << "'";
        EXPECT_TRUE(viewedpictures::viewedPicture(*second).empty());
    }
    EXPECT_EQ(bytes, storedBytes(graded.key));
}

INSTANTIATE_TEST_SUITE_P(Sources, ToneMapTableTest,
                         ::testing::Values(TableCase{Source::ToneMapFile, "ToneMapFile"},
                                           TableCase{Source::LookFile, "LookFile"}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });
} // namespace
