// A loaded table whose copy cannot be kept, because a plain file stands where the copies' folder
// belongs: the box names the file loaded and says why, and it shows its whole reason without a
// scroll bar. The real main window on a profile of its own.
#include "gui/toolkit/NorvaLookFile.h"
#include "lut/ZRlut.h"
#include "tests/gui/app/support/LookTables.h"
#include "tests/gui/app/support/ProfileAtWork.h"

#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <ostream>

using namespace profiletest;

namespace
{
enum class Load
{
    ToneMapFile,
    LookFile
};

struct Blocked
{
    Load load;
    const char* file;
    // What the box's text says.
    const char* text;
    const char* name;
};

void PrintTo(const Blocked& blocked, std::ostream* out)
{
    *out << blocked.name;
}

// What a box showed, and whether its detail area held its text without scrolling.
struct SeenBox
{
    windowtest::Box box;
    int horizontalScroll = -1;
    int verticalScroll = -1;
    bool onScreen = false;
};

class BlockedCopiesTest : public ProfileTest, public ::testing::WithParamInterface<Blocked>
{
protected:
    testsupport::ScratchDir dir{"blocked-copies"};
};

TEST_P(BlockedCopiesTest, AreRefusedWithTheWholeReasonInView)
{
    const Blocked& blocked = GetParam();
    // The window's data folder lies deep in the scratch home: the reason's lines are long.
    const QString copies = ZrStartup::settingsDirectory() + QStringLiteral("ToneMapTables");
    QDir(copies).removeRecursively();
    {
        QFile blocker(copies);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        ASSERT_GT(blocker.write("no folder\n"), 0);
    }
    const QString file = QString::fromStdString(dir.file(blocked.file));
    if (blocked.load == Load::ToneMapFile)
    {
        testsupport::writeFile(file.toStdString(), looktables::toneMapFileText(looktables::invertingTable()));
    }
    else
    {
        NorvaLookFile look;
        ZRlut<unsigned short> table = looktables::invertingTable();
        ASSERT_FALSE(look.setLookZrLut(table).isError());
        ASSERT_FALSE(look.exportXMLFile(file.toStdString()).isError());
    }

    SeenBox seen;
    {
        windowtest::ModalScript script;
        script.then(
            [&](QWidget* modal)
            {
                auto* box = windowtest::expectModal<KivoMessageBox>(modal, "the box");
                if (!box)
                    return;
                seen.box = windowtest::describe(box);
                seen.horizontalScroll = box->scrollArea()->horizontalScrollBar()->maximum();
                seen.verticalScroll = box->scrollArea()->verticalScrollBar()->maximum();
                seen.onScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
                box->accept();
            });
        if (blocked.load == Load::ToneMapFile)
            EXPECT_TRUE(window().loadToneMapFile(file).isError());
        else
            window().loadLookFile(file);
        EXPECT_EQ(0u, script.pending()) << "no box came";
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    }
    QFile::remove(copies);

    EXPECT_EQ("Kivo Tint Werk", seen.box.title.toStdString());
    EXPECT_EQ(blocked.text, seen.box.text.toStdString());
    const std::string detail = seen.box.detail.toStdString();
    EXPECT_NE(std::string::npos, detail.find(file.toStdString())) << detail;
    EXPECT_NE(std::string::npos, detail.find("Nothing was changed.")) << detail;
    EXPECT_NE(std::string::npos, detail.find("'" + copies.toStdString() + "' is a file, not a folder.")) << detail;
    EXPECT_EQ(0, seen.horizontalScroll) << "the reason's end lies behind a scroll bar";
    EXPECT_EQ(0, seen.verticalScroll) << "the reason's last lines lie behind a scroll bar";
    EXPECT_TRUE(seen.onScreen);
    EXPECT_EQ(QString(), heldValue({"ToneMapCurveV3", "ToneMapCurve", "lookLut"}).toString());
}

INSTANTIATE_TEST_SUITE_P(
    Loads, BlockedCopiesTest,
    ::testing::Values(Blocked{Load::ToneMapFile, "print.lut", "Error !", "ToneMapFile"},
                      Blocked{Load::LookFile, "grade.xml", "Look file 'grade.xml' was not loaded.", "LookFile"}),
    [](const ::testing::TestParamInfo<Blocked>& info) { return std::string(info.param.name); });
} // namespace
