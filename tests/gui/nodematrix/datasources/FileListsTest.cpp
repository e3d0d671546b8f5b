#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/dbintern/DataBase.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"
#include "tests/support/TestFiles.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>

TOOLKIT_TEST_ENVIRONMENT();

// The LUT-pack list is read once per process, so each case runs in a process of its own.

namespace
{
class FileListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        toolkittest::app();
    }
    void touch(const std::string& path) { testsupport::writeFile(path, "lut"); }
    void mkdir(const std::string& path) { std::filesystem::create_directories(path); }

    testsupport::ScratchDir dir{"nodematrix-files"};
    Zr::ZrCredentials credentials{
        QString::fromStdString(dir.file("unused.sqlite")), QString(), QString(), QString(), 0, dbintern::DbSqlite};
};

QString abs(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

// Ends the child with 0 when the condition holds, else with 1 after printing what was found; the
// child's scratch directory goes first, as the child skips every destructor.
void finish(const std::string& scratch, bool ok, const QStringList& found)
{
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (!toolkittest::settingsDir().empty())
        std::filesystem::remove_all(toolkittest::settingsDir(), ec);
    if (!ok)
        fprintf(stderr, "found: %s\n", found.join(" | ").toLocal8Bit().constData());
    std::_Exit(ok ? 0 : 1);
}
} // namespace

TEST_F(FileListsTest, LoaderLutsFromTheVariableSortedAndAbsolute)
{
    const std::string luts = dir.file("luts");
    mkdir(luts);
    touch(luts + "/b.lut");
    touch(luts + "/A.LUT");
    touch(luts + "/c.cube");
    mkdir(luts + "/dir.lut");
    setenv("LOADERLUT_PATH", luts.c_str(), 1);
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    const QStringList expected = QStringList() << "----"
                                               << "auto" << abs(luts + "/A.LUT") << abs(luts + "/b.lut");
    EXPECT_EQ(source.getStringListSource("JobInput", "lutfilename"), expected);

    // Read once: a later file is not offered, through either binding.
    touch(luts + "/d.lut");
    EXPECT_EQ(source.getStringListSource("filein", "lutfilename"), expected);
    EXPECT_EQ(source.enumerateImageLoaderLuts(), expected);
    unsetenv("LOADERLUT_PATH");
}

TEST_F(FileListsTest, LoaderLutsFromTheWorkingDirectoryWhenUnset)
{
    const std::string work = dir.file("work");
    mkdir(work);
    touch(work + "/here.lut");
    unsetenv("LOADERLUT_PATH");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(work)));
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    const QStringList found = source.enumerateImageLoaderLuts();
    QDir::setCurrent(previous);
    EXPECT_EQ(found, QStringList() << "----"
                                   << "auto" << abs(work + "/here.lut"));
}

TEST_F(FileListsTest, MissingLutDirectoryStillOffersTheFirstTwo)
{
    setenv("LOADERLUT_PATH", dir.file("nowhere").c_str(), 1);
    Zr::ZrNodeMatrixLocalDataSource source(credentials);
    EXPECT_EQ(source.enumerateImageLoaderLuts(), QStringList() << "----"
                                                               << "auto");
    unsetenv("LOADERLUT_PATH");
}

TEST_F(FileListsTest, LutPacksAreDirectoriesNamedWithoutTheExtension)
{
    const std::string packs = dir.file("packs");
    mkdir(packs + "/b_print.zarodive");
    mkdir(packs + "/A.film.ZARODIVE");
    mkdir(packs + "/other");
    touch(packs + "/plain.zarodive");
    EXPECT_EXIT(
        {
            setenv("ZARODIVE_PATH", packs.c_str(), 1);
            Zr::ZrNodeMatrixLocalDataSource source(credentials);
            const QStringList first = source.getStringListSource("Zarodive", "lutpack");
            mkdir(packs + "/late.zarodive");
            // Once per process, for every data source.
            Zr::ZrNodeMatrixLocalDataSource second(credentials);
            const QStringList again = second.zarodiveEnumerateLutpacks();
            finish(dir.path(),
                   first == (QStringList() << "A.film"
                                           << "b_print") &&
                       again == first,
                   first + again);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileListsTest, LutPacksFromTheWorkingDirectoryWhenUnset)
{
    const std::string work = dir.file("work");
    mkdir(work + "/here.zarodive");
    EXPECT_EXIT(
        {
            unsetenv("ZARODIVE_PATH");
            QDir::setCurrent(QString::fromStdString(work));
            Zr::ZrNodeMatrixLocalDataSource source(credentials);
            const QStringList found = source.zarodiveEnumerateLutpacks();
            finish(dir.path(), found == QStringList() << "here", found);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileListsTest, MissingPackDirectoryOffersNothing)
{
    const std::string nowhere = dir.file("nowhere");
    EXPECT_EXIT(
        {
            setenv("ZARODIVE_PATH", nowhere.c_str(), 1);
            Zr::ZrNodeMatrixLocalDataSource source(credentials);
            const QStringList found = source.zarodiveEnumerateLutpacks();
            finish(dir.path(), found.isEmpty(), found);
        },
        ::testing::ExitedWithCode(0), "");
}
