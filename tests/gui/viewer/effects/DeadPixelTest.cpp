/*
 * Follows dead pixels from text files into a list, on to a mask texture, and from there to the
 * drawn overlay and its dialog. The parser tests work on text alone, while the others load scratch
 * files through a DeadPixelView and read the mask back from GPU memory. The overlay's pixel list
 * is the shared state: loading, adding and removing change it, the dialog's tree shows it, and
 * choosing a group in the tree sets the marks that decide which pixels reach the mask. Adding or
 * removing an extra pixel goes through the overlay, which also writes the extra file if one is
 * loaded.
 */
#include "../gl/ViewerGlFixture.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "gui/viewer/KivoViewSfxDeadPixel.h"
#include "gui/viewer/KivoViewSfxDeadPixelDialog.h"
#include "gui/viewer/KivoViewSfxDeadPixelEntryDialog.h"
#include "gui/viewer/KivoViewSfxDeadPixelTreeWidget.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

using namespace viewertest;

namespace
{
// A failed ASSERT leaves only this helper, not the calling test. The file is closed on return, so
// its content is on disk before the caller loads it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

std::vector<uint16_t> readMask(velora::Texture& mask)
{
    window().gpuContextManager().useContext(nullptr);
    void* p = nullptr;
    ErrorValue e = window().gpu().memoryManager()->map(mask, p, veloraMemoryManager::READ);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    std::vector<uint16_t> texels;
    // The texels are copied while the texture is mapped, since the pointer must not be used after
    // unmap(). If mapping fails the vector stays empty, and callers that check its size notice it.
    if (p)
        texels.assign(static_cast<uint16_t*>(p), static_cast<uint16_t*>(p) + mask.width() * mask.height());
    window().gpu().memoryManager()->unmap(mask, veloraMemoryManager::READ);
    return texels;
}

// Two header lines come first, then one case per row. The doubled tab in row 2 must not shift the
// fields, so y is still 5. "yes " with a trailing space does not count as correctable. The row
// with six fields is dropped, while the one with an eighth field is kept. That leaves four pixels
// from five rows.
const QByteArray dataFile = "Dead pixel list\n"
                            "x\ty\tcolor\tch\tbad\tgood\tcorrectable\n"
                            "3\t4\tR\t0\t1\t7\tyes\n"
                            "10\t\t5\tG\t0\t2\t6\tno\n"
                            "9\t6\tB\t0\t0\t8\tyes \n"
                            "7\t7\tR\t0\t1\t7\n"
                            "20\t11\tX\t0\t0\t8\tyes\textra field\n"
                            "\n";

// A 400 x 300 viewer showing a black 200 x 100 image of one channel. The mask has the image's
// size, so the texel for (x, y) is at y * 200 + x. Each test makes its own, with its own scratch
// folder that is deleted along with it.
struct DeadPixelView
{
    DeadPixelView() : shown(400, 300), image(makeTexture(200, 100, 1, std::vector<uint16_t>(200 * 100, 0)))
    {
        shown.view().setImage(image);
    }
    KivoViewSfxDeadPixel& overlay() { return shown.view().deadPixel(); }
    ShownViewer shown;
    velora::Texture image;
    QTemporaryDir dir;
};
} // namespace

TEST(DeadPixelFiles, CoordinateSystems)
{
    KivoDeadPixel p;
    // HD positions are stored converted to raw ones, with x becoming (x + 96) * 1.5, so 0 gives
    // 144.
    p.setCoord(0, 0, KivoDeadPixel::HD);
    EXPECT_EQ(p.x, 144);
    EXPECT_EQ(p.y, 81);
    EXPECT_EQ(p.source, KivoDeadPixel::HD);
    // TLINK shares the x conversion for 0 but lands one row lower than HD, at 82 instead of 81.
    p.setCoord(0, 0, KivoDeadPixel::TLINK);
    EXPECT_EQ(p.x, 144);
    EXPECT_EQ(p.y, 82);
    KivoDeadPixel raw;
    raw.setCoord(144, 81, KivoDeadPixel::RAW);
    EXPECT_EQ(raw.xIn(KivoDeadPixel::HD), 0);
    EXPECT_EQ(raw.yIn(KivoDeadPixel::HD), 0);
    // An unknown source leaves the stored position alone, so x stays 144 instead of becoming 1,
    // and reading x back in that source returns it unconverted.
    raw.setCoord(1, 2, (KivoDeadPixel::Source)7);
    EXPECT_EQ(raw.x, 144);
    EXPECT_EQ(raw.xIn((KivoDeadPixel::Source)7), 144);
    struct Row
    {
        double x, y;
        int color;
    };
    // The colour follows from the parity of the position: odd x with even y is 0, even x with odd
    // y is 2, and equal parity is 1. Fractions are rounded first: 10.5 and 10.4 become 11 and 10,
    // giving 0, where cutting them off would give 10 and 10 and so 1.
    for (const Row& r : {Row{10, 11, 2}, Row{11, 10, 0}, Row{10, 10, 1}, Row{11, 11, 1}, Row{10.5, 10.4, 0}})
        EXPECT_EQ(KivoDeadPixelFiles::colorAt(r.x, r.y), r.color) << r.x << "," << r.y;
}

TEST(DeadPixelFiles, DataFileFieldsAndIntegers)
{
    std::vector<KivoDeadPixel> pixels;
    int lines = 0;
    KivoDeadPixelFiles::parseDataFile(dataFile, pixels, lines);
    // The text has eight line ends, and the empty piece after the last one counts too, which makes
    // nine.
    EXPECT_EQ(lines, 9);
    ASSERT_EQ(pixels.size(), 4u);
    EXPECT_EQ(pixels[0].x, 3);
    EXPECT_EQ(pixels[0].color, 0);
    EXPECT_EQ(pixels[0].badNeighbours, 1);
    EXPECT_EQ(pixels[0].goodNeighbours, 7);
    EXPECT_TRUE(pixels[0].correctable);
    EXPECT_EQ(pixels[1].y, 5);
    EXPECT_EQ(pixels[1].color, 1);
    EXPECT_FALSE(pixels[1].correctable);
    EXPECT_FALSE(pixels[2].correctable);
    EXPECT_EQ(pixels[2].color, 2);
    EXPECT_EQ(pixels[3].color, 2);
    // Leading blanks are skipped and reading stops at the first character that is not a digit. No
    // digits give 0, and a number too large is held at INT_MAX.
    EXPECT_EQ(KivoDeadPixelFiles::leadingInt(" 12abc"), 12);
    EXPECT_EQ(KivoDeadPixelFiles::leadingInt("-7"), -7);
    EXPECT_EQ(KivoDeadPixelFiles::leadingInt("x"), 0);
    EXPECT_EQ(KivoDeadPixelFiles::leadingInt("99999999999999"), INT_MAX);

    pixels.clear();
    // The first two lines are taken as headers whatever they contain, so two lines of text give no
    // pixels.
    KivoDeadPixelFiles::parseDataFile("a\nb", pixels, lines);
    EXPECT_TRUE(pixels.empty());

    QByteArray many = "h\nh\n";
    for (int i = 0; i < KivoDeadPixelFiles::maxLines + 5; ++i)
        many += "1\t1\tR\t0\t0\t0\tyes\n";
    pixels.clear();
    KivoDeadPixelFiles::parseDataFile(many, pixels, lines);
    // The limit applies to lines, headers included, so of the maxLines + 5 rows offered only
    // maxLines - 2 become pixels.
    EXPECT_EQ(pixels.size(), (size_t)KivoDeadPixelFiles::maxLines - 2);
}

TEST(DeadPixelFiles, ExtraFileSkipsUnknownLines)
{
    // Source names match in any case and may stand after other words. Missing numbers read as 0,
    // so the bare "tlink" still makes a pixel.
    const QStringList lines = {"# comment",    "",      "  HD   0    0 ", "raw 5.5 6", "TLink 0 0",
                               "garbage line", "tlink", "xx hd 2 4"};
    std::vector<KivoDeadPixel> pixels;
    QStringList skipped;
    KivoDeadPixelFiles::parseExtraFile(lines, pixels, skipped);
    ASSERT_EQ(pixels.size(), 5u);
    // Comments and blank lines are passed over silently; only a line without a known source name
    // is reported.
    EXPECT_EQ(skipped, QStringList{"garbage line"});
    EXPECT_EQ(pixels[0].x, 144);
    EXPECT_EQ(pixels[0].source, KivoDeadPixel::HD);
    EXPECT_EQ(pixels[1].x, 5.5);
    EXPECT_EQ(pixels[1].source, KivoDeadPixel::RAW);
    EXPECT_EQ(pixels[2].y, 82);
    EXPECT_EQ(pixels[3].x, 144);
    EXPECT_EQ(pixels[4].x, (2 + 96) * 1.5);
    for (const KivoDeadPixel& p : pixels)
        EXPECT_TRUE(p.extra);

    // The time is passed in, which lets the header line be compared exactly.
    const QString text = KivoDeadPixelFiles::extraFileText(pixels, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QStringList written = text.split('\n');
    EXPECT_EQ(written[0], "# Extra dead pixels. Generated: " +
                              QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)).toString(Qt::TextDate) + ".");
    EXPECT_EQ(written[1], "# " + QString(73, '-'));
    // Positions are written in the system they were entered in, so the stored (144, 82) goes back
    // to 0 0.
    EXPECT_EQ(written[2], "HD 0 0");
    EXPECT_EQ(written[3], "RAW 5.5 6");
    EXPECT_EQ(written[4], "TLINK 0 0");
}

TEST(DeadPixelFiles, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("extra.txt");
    writeFile(path, "RAW 1 1\n");
    // The folder loses its write permission but extra.txt keeps its own. Writing straight into the
    // file would still work, so the expected error shows that saving needs to create something in
    // the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    KivoDeadPixel p;
    p.extra = true;
    ErrorValue e = KivoDeadPixelFiles::writeExtraFile(path, {p});
    // Restored before any check that can leave the test, so that the scratch folder can always be
    // cleaned up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0)
        EXPECT_TRUE(e.isError());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Root ignores the permission bits, so the write may succeed there and the old content is then
    // not expected.
    if (e.isError())
        EXPECT_EQ(file.readAll(), QByteArray("RAW 1 1\n"));
}

TEST(DeadPixelOverlay, MaskFromDataAndExtraFiles)
{
    DeadPixelView v;
    const QString data = v.dir.filePath("dead.txt");
    writeFile(data, dataFile);
    const QString extra = v.dir.filePath("extra.txt");
    writeFile(extra, "# mine\nHD 0 0\nRAW 5 6\nTLINK 0 0\njunk here\n");

    ErrorValue e = v.overlay().loadDeadPixelFile(data);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    e = v.overlay().loadDeadExtraPixelFile(extra);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    // Four pixels from the data file and three from the extra file: loading the second keeps the
    // first.
    ASSERT_EQ(v.overlay().deadPixelList().size(), 7u);
    e = v.overlay().update();
    ASSERT_FALSE(e.isError()) << e.getMsg();
    std::vector<uint16_t> mask = readMask(v.overlay().maskTexture());
    ASSERT_EQ(mask.size(), 200u * 100u);
    // The last three come from the extra file, with HD 0 0 converted to (144, 81) and TLINK 0 0 to
    // (144, 82).
    std::vector<std::pair<int, int>> expected = {{3, 4}, {10, 5}, {9, 6}, {20, 11}, {144, 81}, {5, 6}, {144, 82}};
    size_t set = 0;
    for (uint16_t t : mask)
        set += t == 0xFFFF;
    // The total catches stray texels and the loop after it catches misplaced ones; neither check
    // is enough alone.
    EXPECT_EQ(set, expected.size());
    for (auto& p : expected)
        EXPECT_EQ(mask[p.second * 200 + p.first], 0xFFFF) << p.first << "," << p.second;
    EXPECT_EQ(mask[0], 0);

    // The junk line added nothing, so an add writes no phantom pixel into the file.
    KivoDeadPixel added;
    // Without this flag addDeadPixel() would ignore the pixel.
    added.extra = true;
    added.setCoord(11, 10, KivoDeadPixel::RAW);
    v.overlay().addDeadPixel(added);
    // The overlay works out the colour from the position on adding: x 11 is odd and y 10 is even,
    // which gives 0.
    EXPECT_EQ(v.overlay().deadPixelList().back().color, 0);
    QFile file(extra);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The file is written anew from the list: after the two generated header lines come the
    // pixels, while the user's own comment and the junk line are gone.
    EXPECT_EQ(lines.mid(2), (QStringList{"HD 0 0", "RAW 5 6", "TLINK 0 0", "RAW 11 10"}));
    // No update() call is needed, as adding a pixel refreshes the mask itself.
    EXPECT_EQ(readMask(v.overlay().maskTexture())[10 * 200 + 11], 0xFFFF);

    v.overlay().removeDeadPixel(added);
    EXPECT_EQ(v.overlay().deadPixelList().size(), 7u);
    // A pixel from the data file is not an extra one, so asking to remove it must leave all seven.
    KivoDeadPixel notExtra = v.overlay().deadPixelList()[0];
    v.overlay().removeDeadPixel(notExtra);
    EXPECT_EQ(v.overlay().deadPixelList().size(), 7u);
}

TEST(DeadPixelOverlay, LoadErrors)
{
    DeadPixelView v;
    ErrorValue e = v.overlay().loadDeadPixelFile(v.dir.filePath("missing.txt"));
    // The outer message names the file and the cause follows on an indented line, so both levels
    // are compared.
    EXPECT_EQ(e.getMsg(), "Failed loading dead pixel file '" + v.dir.filePath("missing.txt").toStdString() +
                              "'.\n  - File not found '" + v.dir.filePath("missing.txt").toStdString() + "'.");
    EXPECT_TRUE(v.overlay().error().isError());
    e = v.overlay().loadDeadExtraPixelFile(v.dir.filePath("missing.txt"));
    EXPECT_EQ(e.getMsg(),
              "Failed to open extra dead pixel file '" + v.dir.filePath("missing.txt").toStdString() + "'.");

    const QString headers = v.dir.filePath("headers.txt");
    writeFile(headers, "a\nb\n");
    e = v.overlay().loadDeadPixelFile(headers);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(v.overlay().deadPixelList().empty());
    // The mask is already valid after loading. ASSERT stops at the first wrong texel instead of
    // reporting up to 20000 of them.
    for (uint16_t t : readMask(v.overlay().maskTexture()))
        ASSERT_EQ(t, 0);

    const QString outside = v.dir.filePath("outside.txt");
    // The second row lies just outside: with a width of 200 the last valid x is 199.
    writeFile(outside, "a\nb\n1\t1\tR\t0\t0\t0\tyes\n200\t1\tR\t0\t0\t0\tyes\n2\t2\tR\t0\t0\t0\tyes\n");
    e = v.overlay().loadDeadPixelFile(outside);
    EXPECT_NE(e.getMsg().find("Updating dead pixel failed.\n  - Updating dead pixel texture failed.\n  - Dead pixel "
                              "200.000000/1.000000 out of bounds."),
              std::string::npos)
        << e.getMsg();
    std::vector<uint16_t> mask = readMask(v.overlay().maskTexture());
    // Filling the mask stops at the first pixel out of bounds, so the row before it is set and the
    // valid row after it is not.
    EXPECT_EQ(mask[1 * 200 + 1], 0xFFFF);
    EXPECT_EQ(mask[2 * 200 + 2], 0);
}

TEST(DeadPixelOverlay, NoExtraFileMeansNoWrite)
{
    DeadPixelView v;
    KivoDeadPixel p;
    p.extra = true;
    p.setCoord(10, 11, KivoDeadPixel::RAW);
    v.overlay().addDeadPixel(p);
    ASSERT_EQ(v.overlay().deadPixelList().size(), 1u);
    // The pixel is accepted and coloured, x even and y odd giving 2, even though there is no file
    // to save it to.
    EXPECT_EQ(v.overlay().deadPixelList()[0].color, 2);
    EXPECT_TRUE(v.overlay().extraFileName().isEmpty());
    KivoDeadPixel plain;
    plain.setCoord(12, 11, KivoDeadPixel::RAW);
    // This pixel was not flagged as extra, so the list must stay at one.
    v.overlay().addDeadPixel(plain);
    EXPECT_EQ(v.overlay().deadPixelList().size(), 1u);
}

TEST(DeadPixelOverlay, EnabledOverlayDrawsMarksAndShowsItsDialog)
{
    DeadPixelView v;
    const QString data = v.dir.filePath("dead.txt");
    writeFile(data, "h\nh\n100\t50\tR\t0\t0\t0\tyes\n");
    ASSERT_FALSE(v.overlay().loadDeadPixelFile(data).isError());
    v.overlay().enable();
    ASSERT_TRUE(v.overlay().enabled());
    EXPECT_TRUE(v.overlay().dialog().isVisible());
    EXPECT_EQ(v.overlay().dialog().title(), "Dead Pixel");
    std::vector<uint8_t> rows = readView(v.shown.view());
    EXPECT_FALSE(v.shown.view().error().isError()) << v.shown.view().error().getMsg();
    int red = 0;
    // Each pixel takes four bytes. The loose limits accept a strong red even if blending shifts it
    // a little.
    for (size_t i = 0; i < rows.size(); i += 4)
        red += rows[i] > 200 && rows[i + 1] < 50 && rows[i + 2] < 50;
    // The pixel at zoom 2 covers 2 x 2 screen pixels, drawn red over the black image.
    EXPECT_EQ(red, 4);
    KivoView& view = v.shown.view();
    // Image position to view position at zoom 2: the scroll position is taken off, the content
    // offset added, and the result doubled.
    const int sx = (int)(2.0f * (100 - v.shown.viewer->getPosX() + view.getContentXOffset()));
    const int sy = (int)(2.0f * (50 - v.shown.viewer->getPosY() + view.getContentYOffset()));
    // The 5 x 5 window leaves room for rounding. Since the whole view holds four red pixels,
    // finding four here proves that they are all at the expected place.
    int near = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            near += pixelAt(rows, view.width(), sx + dx, sy + dy)[0] > 200;
    EXPECT_EQ(near, 4);

    // A load error is shown in the view while enabled and cleared when disabled.
    v.overlay().loadDeadPixelFile(v.dir.filePath("missing.txt"));
    // The view takes over the overlay's error while drawing, so it has to be rendered once more
    // before the check.
    readView(v.shown.view());
    EXPECT_TRUE(v.shown.view().error().isError());
    // Closing the dialog is also the way to switch the overlay off, and that clears the error from
    // the view.
    v.overlay().dialog().reject();
    EXPECT_FALSE(v.overlay().enabled());
    EXPECT_FALSE(v.overlay().dialog().isVisible());
    EXPECT_FALSE(v.shown.view().error().isError());
}

TEST(DeadPixelDialog, GroupsSortingAndCategories)
{
    DeadPixelView v;
    const QString data = v.dir.filePath("dead.txt");
    QByteArray content = "h\nh\n";
    // Gives the red pixels (9, 1), (10, 2) and (2, 2); the green one at (4, 4) follows below.
    for (int x : {9, 10, 2})
        content += QByteArray::number(x) + "\t" + QByteArray::number(x % 2 ? 1 : 2) + "\tR\t0\t0\t0\tyes\n";
    content += "4\t4\tG\t0\t0\t0\tyes\n";
    writeFile(data, content);
    ASSERT_FALSE(v.overlay().loadDeadPixelFile(data).isError());
    KivoViewSfxDeadPixelDialog& dialog = v.overlay().dialog();
    KivoViewSfxDeadPixelTreeWidget& tree = dialog.tree();
    ASSERT_EQ(tree.topLevelItemCount(), 7);
    EXPECT_EQ(tree.headerItem()->text(6), "Good Neigh.");
    QTreeWidgetItem* all = tree.findItems("All", Qt::MatchExactly)[0];
    // All opens by itself here because every pixel is correctable.
    EXPECT_TRUE(all->isExpanded());
    EXPECT_EQ(all->childCount(), 4);
    EXPECT_EQ(tree.findItems("Red", Qt::MatchExactly)[0]->childCount(), 3);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QHeaderView* header = tree.header();
    // Five pixels into column 2, in the coordinates of the header's viewport, which is where the
    // click is sent.
    const int xPos = header->sectionViewportPosition(2) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(xPos, header->height() / 2));
    // The first click may sort in descending order; a second one on the same column then turns it
    // round.
    if (tree.header()->sortIndicatorOrder() != Qt::AscendingOrder)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(xPos, header->height() / 2));
    EXPECT_EQ(tree.sortColumn(), 2);
    EXPECT_EQ(all->child(0)->text(2), "2");
    EXPECT_EQ(all->child(1)->text(2), "4");
    EXPECT_EQ(all->child(2)->text(2), "9");
    // The order has to be numeric: sorted as text, "10" would come before "2".
    EXPECT_EQ(all->child(3)->text(2), "10");
    tree.sortItems(4, Qt::AscendingOrder);
    EXPECT_EQ(all->child(0)->text(4), "Green");

    // Choosing "Red" marks only red pixels; "Extra" keeps the marks.
    tree.setCurrentItem(tree.findItems("Red", Qt::MatchExactly)[0]);
    EXPECT_EQ(dialog.category(), 3);
    int marked = 0;
    for (const KivoDeadPixel& p : v.overlay().deadPixelList())
        marked += p.marked;
    EXPECT_EQ(marked, 3);
    tree.setCurrentItem(tree.findItems("Extra", Qt::MatchExactly)[0]);
    // Extra is not a category of its own, so the choice of red and its marks stay as they were.
    EXPECT_EQ(dialog.category(), 3);
    std::vector<uint16_t> mask = readMask(v.overlay().maskTexture());
    // The mask holds marked pixels only, so the green pixel at (4, 4) is cleared while the red one
    // at (9, 1) stays set.
    EXPECT_EQ(mask[4 * 200 + 4], 0);
    EXPECT_EQ(mask[1 * 200 + 9], 0xFFFF);

    // A pixel row zooms the view onto the pixel.
    tree.setCurrentItem(all->child(2));
    EXPECT_FLOAT_EQ(v.shown.viewer->getZoomX(), 12.0f);
    // Selecting a row under All also returns the category from red to 0.
    EXPECT_EQ(dialog.category(), 0);

    dialog.reject();
    EXPECT_FALSE(v.overlay().enabled());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DeadPixelDialog, UncorrectableGroupExpands)
{
    DeadPixelView v;
    const QString data = v.dir.filePath("dead.txt");
    writeFile(data, "h\nh\n1\t1\tR\t0\t0\t0\tyes\n2\t2\tR\t0\t0\t0\tno\n");
    ASSERT_FALSE(v.overlay().loadDeadPixelFile(data).isError());
    KivoViewSfxDeadPixelTreeWidget& tree = v.overlay().dialog().tree();
    // A single pixel that cannot be corrected moves the attention to its group: this one opens and
    // All stays closed.
    EXPECT_TRUE(tree.findItems("Uncorrectable", Qt::MatchExactly)[0]->isExpanded());
    EXPECT_FALSE(tree.findItems("All", Qt::MatchExactly)[0]->isExpanded());
}

TEST(DeadPixelDialog, ContextMenusAndEntryDialog)
{
    DeadPixelView v;
    const QString extra = v.dir.filePath("extra.txt");
    writeFile(extra, "RAW 11 10\n");
    ASSERT_FALSE(v.overlay().loadDeadExtraPixelFile(extra).isError());
    KivoViewSfxDeadPixelTreeWidget& tree = v.overlay().dialog().tree();
    QTreeWidgetItem* extraGroup = tree.findItems("Extra", Qt::MatchExactly)[0];
    QTreeWidgetItem* redGroup = tree.findItems("Red", Qt::MatchExactly)[0];
    ASSERT_EQ(extraGroup->childCount(), 1);

    // The caller owns the returned menu. Null means that the item has no menu, as for All below.
    std::unique_ptr<QMenu> menu(tree.menuFor(extraGroup));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "Add dead pixel ...");
    EXPECT_FALSE(tree.menuFor(tree.findItems("All", Qt::MatchExactly)[0]));
    // The extra pixel at (11, 10) has the parity of a red one, yet it is not listed under Red.
    EXPECT_EQ(redGroup->childCount(), 0);
    EXPECT_FALSE(tree.menuFor(tree.findItems("All", Qt::MatchExactly)[0]->child(0)));
    menu.reset(tree.menuFor(extraGroup->child(0)));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), "Remove dead pixel");

    tree.openEntryDialog(QPoint(50, 60));
    KivoViewSfxDeadPixelEntryDialog* entry = tree.entryDialog();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title(), "Enter extra dead pixel");
    EXPECT_EQ(entry->sourceBox()->count(), 3);
    // The label has a hyphen, unlike the TLINK written to the extra file.
    EXPECT_EQ(entry->sourceBox()->itemText(1), "T-LINK");
    entry->sourceBox()->setCurrentText("T-LINK");
    entry->xEdit()->setText("0");
    entry->yEdit()->setText("0");
    QPushButton* add = entry->findChild<QPushButton*>("AcceptButton");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text(), "Add Pixel");
    QTest::mouseClick(add, Qt::LeftButton);
    // The click goes all the way to the overlay's list, with 0 / 0 converted from T-LINK to (144,
    // 82).
    ASSERT_EQ(v.overlay().deadPixelList().size(), 2u);
    EXPECT_EQ(v.overlay().deadPixelList()[1].x, 144);
    EXPECT_EQ(v.overlay().deadPixelList()[1].y, 82);

    entry->sourceBox()->setCurrentText("HD");
    entry->colorPicked(0, 0, Tuple4<int>());
    EXPECT_EQ(entry->xEdit()->text(), "0");
    // The fields are read in the system selected at that moment, so the same 0 / 0 is now HD and
    // gives y 81 instead of 82.
    KivoDeadPixel hd = entry->getEntry();
    EXPECT_EQ(hd.x, 144);
    EXPECT_EQ(hd.y, 81);
    tree.openEntryDialog(QPoint(0, 0));
    // Opening the dialog again reuses the existing object, so pointers to it remain usable.
    EXPECT_EQ(tree.entryDialog(), entry);

    // Looked up again because the list has changed since, and tree items from before may have been
    // replaced.
    extraGroup = tree.findItems("Extra", Qt::MatchExactly)[0];
    tree.removeRow(extraGroup->child(0));
    EXPECT_EQ(v.overlay().deadPixelList().size(), 1u);
    QTest::mouseClick(entry->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(entry->isVisible());
}

VIEWER_GL_ENVIRONMENT();
