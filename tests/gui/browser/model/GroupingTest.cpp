/*
 * Checks how the entries of a folder become rows: names are split into runs of digits and other
 * characters, names that differ in one digit run merge into a sequence, and the rest get rows of
 * their own. FileScannerEventHandler takes the names one by one and fills a FileListRecord with
 * plain rows and nodes of numbered names; SequenceScan::makeRows then turns the nodes into rows
 * and uses the pump to tell images from other files. Grouping depends on the order of the names,
 * so most tests pass a fixed list instead of walking the folder. The files still have to exist,
 * because their headers are read.
 */
#include "gui/browser/FolderItemModel.h"
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/SequencePath.h"
#include "gui/browser/SequenceScan.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using browsertest::TempTree;

namespace
{
// Holds copies of a model's values. If shown is empty, name is the text to look a row up by.
struct Row
{
    QString name;
    QString shown;
    int kind;
    int first;
    int last;
    int count;
    int type;
};

// Feeds the names, in this order, through the file handler and makes the rows.
class Grouping
{
public:
    // Plain rows are added first and the rows of numbered names after them, so the result doesn't
    // follow the order of the input. Tests with several rows therefore search with byShown.
    Grouping(const TempTree& tree, const std::vector<std::string>& names)
    {
        // Must be set before the first name is fed in: the store owns the models, while the
        // record's plainRows holds bare pointers.
        record.models = &store;
        FileScannerEventHandler handler;
        unsigned long index = 2; // after "." and ".."
        for (const std::string& n : names)
            handler.OnDirectoryScan(&record, index++, false, QString::fromStdString(n), 0);
        for (FolderItemModel* m : record.plainRows)
            rows.push_back(rowOf(*m));
        for (FolderItemModel* m : SequenceScan::makeRows(record, QString::fromStdString(tree.root()), &pump))
            rows.push_back(rowOf(*m));
    }

    // Gives the first match or null, so tests assert the result before they use it. The pointer
    // leads into rows and is valid as long as this object lives.
    const Row* byShown(const QString& shown) const
    {
        for (const Row& r : rows)
            if ((r.shown.isEmpty() ? r.name : r.shown) == shown)
                return &r;
        return nullptr;
    }

    std::vector<Row> rows;

private:
    static Row rowOf(const FolderItemModel& m)
    {
        return {m.name(), m.changeDialogName(), m.type(), m.start(), m.end(), m.count(), m.imageType()};
    }

    KivoDRInterfaceImagePump pump;
    FileListRecord record;
    std::vector<std::unique_ptr<FolderItemModel>> store;
};

// Hands the names back in the same order, so a test can create the files and pass the list on in
// one expression.
std::vector<std::string> dpxFiles(const TempTree& tree, std::vector<std::string> names)
{
    for (const std::string& n : names)
        tree.dpx(n);
    return names;
}
} // namespace

TEST(ScanFNSTest, RunsOfDigitsAndOthers)
{
    // The caller owns the result of scanFNS, hence the unique_ptr here and the resets below.
    std::unique_ptr<FN_parts> p(scanFNS("shot_0012.dpx"));
    ASSERT_EQ(3, p->count);
    EXPECT_STREQ("shot_", p->runs[0]);
    EXPECT_STREQ("0012", p->runs[1]);
    EXPECT_STREQ(".dpx", p->runs[2]);
    // A flag of 1 marks a run of digits and 0 a run of other characters.
    EXPECT_EQ(0, p->flags[0]);
    EXPECT_EQ(1, p->flags[1]);
    p.reset(scanFNS("a1b22"));
    ASSERT_EQ(4, p->count);
    EXPECT_STREQ("22", p->runs[3]);
    p.reset(scanFNS(""));
    // An empty name still gives an object, with no runs in it, so callers needn't expect null
    // here.
    EXPECT_EQ(0, p->count);
    // never more than 128 runs
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += "a1";
    // One hundred times "a1" makes 200 runs. The count stops at 128, and the overflow mark tells a
    // cut name from one with exactly 128 runs.
    p.reset(scanFNS(many.c_str()));
    EXPECT_EQ(128, p->count);
    EXPECT_TRUE(p->overflow);
}

TEST(FrameNumberTest, OnlyRunsThatFitAnInt)
{
    int v = -1;
    // Leading zeros don't make the number octal; the run is read as decimal 7.
    EXPECT_TRUE(SequenceScan::frameNumber("0007", &v));
    EXPECT_EQ(7, v);
    EXPECT_TRUE(SequenceScan::frameNumber("2147483647", &v));
    // One more than the largest 32-bit int. It must be refused, not wrapped to a negative frame.
    EXPECT_FALSE(SequenceScan::frameNumber("2147483648", &v));
    EXPECT_FALSE(SequenceScan::frameNumber("99999999999999999999999999", &v));
    EXPECT_FALSE(SequenceScan::frameNumber("", &v));
}

TEST(GroupingTest, SequencesOfImages)
{
    TempTree tree;
    {
        Grouping g(tree, dpxFiles(tree, {"a1.dpx", "a2.dpx"}));
        ASSERT_EQ(1u, g.rows.size());
        const Row& r = g.rows[0];
        // The name is a pattern from which file names can be built, while the shown text has one #
        // for each digit of the padding.
        EXPECT_EQ("a%01d.dpx", r.name);
        EXPECT_EQ("a#.dpx", r.shown);
        EXPECT_EQ(FolderItemModel::ImageSequence, r.kind);
        EXPECT_EQ(1, r.first);
        EXPECT_EQ(2, r.last);
        EXPECT_EQ(2, r.count);
        EXPECT_EQ(Kivo::Beam::ZR_DPX, r.type);
    }
    {
        for (const char* n : {"img9.tif", "img10.tif"})
            tree.tiff(n);
        Grouping g(tree, {"img9.tif", "img10.tif"});
        ASSERT_EQ(1u, g.rows.size());
        // 9 and 10 differ in length, but %01d produces both names exactly, so the sequence isn't
        // marked as irregular.
        EXPECT_EQ("img%01d.tif", g.rows[0].name);
        EXPECT_EQ("img#.tif", g.rows[0].shown);
        EXPECT_EQ(9, g.rows[0].first);
        EXPECT_EQ(10, g.rows[0].last);
    }
    {
        // Both names hold the number 1. Two-digit padding gives "b01.dpx" but never "b1.dpx",
        // which makes the sequence irregular.
        Grouping g(tree, dpxFiles(tree, {"b01.dpx", "b1.dpx"}));
        ASSERT_EQ(1u, g.rows.size());
        EXPECT_EQ(FolderItemModel::ImageSequence, g.rows[0].kind);
        EXPECT_EQ("b##.dpx (irregular)", g.rows[0].shown);
        EXPECT_EQ(1, g.rows[0].first);
        EXPECT_EQ(1, g.rows[0].last);
        // The range 1 to 1 covers two files, so the count can't be worked out from first and last.
        EXPECT_EQ(2, g.rows[0].count);
    }
    {
        // gaps are no irregularity; the lowest number sets the digit count
        Grouping g(tree, dpxFiles(tree, {"x5.dpx", "x1.dpx", "x2.dpx"}));
        ASSERT_EQ(1u, g.rows.size());
        EXPECT_EQ("x#.dpx", g.rows[0].shown);
        EXPECT_EQ(1, g.rows[0].first);
        EXPECT_EQ(5, g.rows[0].last);
        // Frames 3 and 4 are missing: the range spans five numbers, but only three files are
        // there.
        EXPECT_EQ(3, g.rows[0].count);
    }
}

TEST(GroupingTest, GroupingFollowsTheOrderOfEntries)
{
    TempTree tree;
    dpxFiles(tree, {"s1_f001.dpx", "s1_f002.dpx", "s2_f001.dpx"});
    {
        // The first two names differ in their second digit run, which becomes the frame number and
        // fixes "s1_f" as the prefix. "s2_f001.dpx" no longer fits and stays alone.
        Grouping g(tree, {"s1_f001.dpx", "s1_f002.dpx", "s2_f001.dpx"});
        ASSERT_EQ(2u, g.rows.size());
        ASSERT_NE(nullptr, g.byShown("s1_f###.dpx"));
        EXPECT_EQ("s1_f%03d.dpx", g.byShown("s1_f###.dpx")->name);
        ASSERT_NE(nullptr, g.byShown("s2_f001.dpx"));
        EXPECT_EQ(FolderItemModel::ImageFile, g.byShown("s2_f001.dpx")->kind);
        // a lone file takes its first digit run as frame number
        EXPECT_EQ("s%01d_f001.dpx", g.byShown("s2_f001.dpx")->name);
        // Frame 2 put into "s%01d_f001.dpx" gives the real name back, so name and first belong
        // together.
        EXPECT_EQ(2, g.byShown("s2_f001.dpx")->first);
    }
    {
        // Same files, other order: now the first pair differs in the first digit run, so that one
        // becomes the frame number and "f001" is fixed. "s1_f002.dpx" is the one left over.
        Grouping g(tree, {"s1_f001.dpx", "s2_f001.dpx", "s1_f002.dpx"});
        ASSERT_EQ(2u, g.rows.size());
        ASSERT_NE(nullptr, g.byShown("s#_f001.dpx"));
        EXPECT_EQ(1, g.byShown("s#_f001.dpx")->first);
        EXPECT_EQ(2, g.byShown("s#_f001.dpx")->last);
        ASSERT_NE(nullptr, g.byShown("s1_f002.dpx"));
    }
}

TEST(GroupingTest, FilesThatAreNoImagesAndFilesWithoutNumbers)
{
    TempTree tree;
    for (const char* n : {"take5_0007.exr", "n1.txt", "n2.txt", ".DS_Store", "README", ".hidden1"})
        tree.text(n);
    Grouping g(tree, {"take5_0007.exr", "n1.txt", "n2.txt", ".DS_Store", "README", ".hidden1"});
    // Six names give five rows, because n1.txt and n2.txt merge.
    ASSERT_EQ(5u, g.rows.size());
    const Row* lone = g.byShown("take5_0007.exr");
    ASSERT_NE(nullptr, lone);
    EXPECT_EQ(FolderItemModel::File, lone->kind);
    // The file is text in spite of its ending, so it counts as no image. Such a lone file keeps
    // its real name instead of a pattern, though its first number, 5, is still recorded.
    EXPECT_EQ("take5_0007.exr", lone->name);
    EXPECT_EQ(5, lone->first);
    const Row* numbered = g.byShown("n#.txt");
    ASSERT_NE(nullptr, numbered);
    EXPECT_EQ(FolderItemModel::NonImageSequence, numbered->kind);
    EXPECT_EQ("n%01d.txt", numbered->name);
    for (const char* plain : {".DS_Store", "README"})
    {
        ASSERT_NE(nullptr, g.byShown(plain)) << plain;
        EXPECT_EQ(FolderItemModel::File, g.byShown(plain)->kind);
        // A name without digits has no frame number, which is stored as -1.
        EXPECT_EQ(-1, g.byShown(plain)->first);
    }
    // hidden files are not skipped; a hidden numbered file is a lone numbered file
    ASSERT_NE(nullptr, g.byShown(".hidden1"));
}

TEST(GroupingTest, NumbersBeyondAnIntAndTooManyRunsAreListedSingly)
{
    TempTree tree;
    // Within each pair the names differ in a single digit run, which would normally make a
    // sequence. That run is too large for an int, so the files must stay apart.
    const std::vector<std::string> names = {"clip99999999999.dpx", "clip99999999998.dpx", "big2147483648_1.dpx",
                                            "big2147483649_1.dpx"};
    std::string many;
    for (int i = 0; i < 70; ++i)
        many += "a1";
    std::vector<std::string> all = dpxFiles(tree, names);
    // Seventy times "a1" makes 140 runs, and the ending adds one more, which is past the limit of
    // 128.
    all.push_back(many + ".dpx");
    tree.dpx(many + ".dpx");
    Grouping g(tree, all);
    ASSERT_EQ(5u, g.rows.size());
    for (const char* n : {"clip99999999999.dpx", "clip99999999998.dpx"})
    {
        ASSERT_NE(nullptr, g.byShown(n)) << n;
        // The files are real DPX images, yet without a usable number they are listed as plain
        // files under their own names.
        EXPECT_EQ(FolderItemModel::File, g.byShown(n)->kind);
        EXPECT_EQ(n, g.byShown(n)->name);
    }
    // a run that does not fit never becomes the frame number; the small one does
    ASSERT_NE(nullptr, g.byShown("big2147483648_1.dpx"));
    EXPECT_EQ(1, g.byShown("big2147483648_1.dpx")->first);
    ASSERT_NE(nullptr, g.byShown(QString::fromStdString(many + ".dpx")));
    EXPECT_EQ(FolderItemModel::File, g.byShown(QString::fromStdString(many + ".dpx"))->kind);
}

TEST(GroupingTest, HostileNamesKeepTheirRealNames)
{
    TempTree tree;
    tree.text("a%s_d.txt");
    tree.dpx("shot%n%d.dpx");
    tree.dpx("100%.dpx");
    tree.dpx("p%_1.dpx");
    tree.dpx("p%_2.dpx");
    Grouping g(tree, {"a%s_d.txt", "shot%n%d.dpx", "100%.dpx", "p%_1.dpx", "p%_2.dpx"});
    // Five names give four rows, as the two p%_ files form a sequence.
    ASSERT_EQ(4u, g.rows.size());
    ASSERT_NE(nullptr, g.byShown("a%s_d.txt"));
    EXPECT_EQ("a%s_d.txt", g.byShown("a%s_d.txt")->name);
    ASSERT_NE(nullptr, g.byShown("shot%n%d.dpx"));
    // There is no digit in this name; the %d in it is plain text and must not be taken for a frame
    // conversion.
    EXPECT_EQ(FolderItemModel::File, g.byShown("shot%n%d.dpx")->kind);
    const Row* hundred = g.byShown("100%.dpx");
    ASSERT_NE(nullptr, hundred);
    EXPECT_EQ(FolderItemModel::ImageFile, hundred->kind);
    // The digits 100 become %03d, and the percent after them is doubled to stay literal. The next
    // check turns this back into the name on disc.
    EXPECT_EQ("%03d%%.dpx", hundred->name);
    EXPECT_EQ("100%.dpx", SequencePath::frameName(hundred->name, hundred->first));
    const Row* seq = g.byShown("p%_#.dpx");
    ASSERT_NE(nullptr, seq);
    EXPECT_EQ(FolderItemModel::ImageSequence, seq->kind);
    EXPECT_EQ("p%%_%01d.dpx", seq->name);
    // The type can be known only if the header was read, so the doubled percent in the pattern did
    // lead back to the real file.
    EXPECT_EQ(Kivo::Beam::ZR_DPX, seq->type);
}

TEST(DirectoryScanTest, EveryEntryOnceDotsCountedFoldersAndFilesRows)
{
    TempTree tree;
    tree.dir("sub");
    tree.dir(".hiddenDir");
    tree.dpx("f_1.dpx");
    tree.dpx("f_2.dpx");
    tree.text(".hidden");

    // Records what a walk reports and answers false each time, which lets the walk go on.
    struct Counter : DirectoryScanner::EventHandlerInterface
    {
        bool OnDirectoryScan(void*, unsigned long index, bool isDir, const QString& name, unsigned long) override
        {
            indices.push_back(index);
            seen[name] = isDir;
            return false;
        }
        std::vector<unsigned long> indices;
        std::map<QString, bool> seen;
    } counter;
    FileScannerEventHandler files;
    FileListRecord record;
    std::vector<std::unique_ptr<FolderItemModel>> store;
    record.models = &store;
    // The later link is built first because the other one points to it. One walk then feeds both
    // handlers, each with its own data pointer.
    DirectoryScanner::DirScanList second{&files, &record, nullptr};
    DirectoryScanner::DirScanList first{&counter, nullptr, &second};
    DirectoryScanner::ScanDirectoryList(QString::fromStdString(tree.root()), &first);
    // Two folders, three files, "." and ".." make seven entries.
    ASSERT_EQ(7u, counter.indices.size());
    for (unsigned long i = 0; i < 7; ++i)
        EXPECT_EQ(i, counter.indices[i]);
    EXPECT_TRUE(counter.seen[QStringLiteral(".")]);
    EXPECT_TRUE(counter.seen[QStringLiteral("sub")]);
    EXPECT_FALSE(counter.seen[QStringLiteral(".hidden")]);

    std::vector<QString> plain;
    for (FolderItemModel* m : record.plainRows)
        plain.push_back(m->name());
    // A folder is read in no fixed order, so the names are sorted before they are compared.
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ((std::vector<QString>{".hidden", ".hiddenDir", "sub"}), plain);
    // Without a pump the names are still grouped; the two f_ files give one row.
    const auto rows = SequenceScan::makeRows(record, QString::fromStdString(tree.root()), nullptr);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QStringLiteral("f_#.dpx"), rows[0]->changeDialogName());

    // a handler that answers true ends the walk
    struct Stopper : DirectoryScanner::EventHandlerInterface
    {
        bool OnDirectoryScan(void*, unsigned long, bool, const QString&, unsigned long) override
        {
            ++calls;
            return true;
        }
        int calls = 0;
    } stopper;
    DirectoryScanner::ScanDirectory(QString::fromStdString(tree.root()), &stopper, nullptr);
    EXPECT_EQ(1, stopper.calls);
    // a folder that cannot be opened calls nothing
    DirectoryScanner::ScanDirectory(QString::fromStdString(tree.path("missing")), &stopper, nullptr);
    // The count is still 1 from the walk before, so the missing folder caused no call.
    EXPECT_EQ(1, stopper.calls);
}
