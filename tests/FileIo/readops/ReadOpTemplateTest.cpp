/*
 * Tests what the ZrImgReadOp template gives every image reader, through a subclass whose read
 * methods do nothing. It covers who owns the image, the default lookup tables, the choice between
 * a default table and a LUT file, the filtering of loader options by image type, and opening
 * files. The image is the shared state: its bit depth decides which table readLut picks, and its
 * type decides which option group is used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "FileIo/ZrImgReadOp.h"
#include "tests/support/TestFiles.h"

using Kivo::Beam::ZRImage;
using Kivo::Beam::ZrImgReadOp;

namespace
{
class TestImg : public ZRImage
{
public:
    TestImg() : ZRImage(Kivo::Beam::ZR_SGI) {}
};

// A read operation that reads nothing: the template's members are what is tested.
class TestReadOp : public ZrImgReadOp<TestImg>
{
public:
    explicit TestReadOp(const std::string& path) : ZrImgReadOp<TestImg>(path) {}
    // A reader given an image borrows it, while the constructor without one makes its own;
    // ownsImage tells the two apart.
    TestReadOp(const std::string& path, ZRImage* image) : ZrImgReadOp<TestImg>(path, image) {}
    ErrorValue read(bool) override { return ErrorValue(); }
    ErrorValue readHeader() override { return ErrorValue(); }
    ErrorValue readImageToImage(Ravell::img<unsigned short>*) override { return ErrorValue(); }
    Kivo::Beam::ZRImgInfo imgInfo(bool) override { return Kivo::Beam::ZRImgInfo(); }
    bool ownsImage() const { return mOwnsImage; }
    void setImageType(int type) { mImage->mImgType = type; }
    // Called on a reader with a borrowed local image, so no image is lost by clearing the pointer.
    void dropImage() { mImage = nullptr; }
    const std::string& name() const { return mFileName; }
};

TEST(ReadOpTemplate, DefaultLuts)
{
    TestReadOp op("x");
    EXPECT_TRUE(op.ownsImage());
    ASSERT_NE(op.getTypedImage(), nullptr);
    auto* l10 = op.getDefaultLut(10);
    ASSERT_NE(l10, nullptr);
    // A table has 2^bits entries and stretches them over 0 to 65535, rounded to nearest. For 10
    // bits, 512 * 65535 / 1023 is 32799.53 and gives 32800; cutting off the fraction would give
    // 32799.
    EXPECT_EQ(l10->getDepth(), 1024u);
    EXPECT_EQ(l10->getValue(0, 0), 0u);
    EXPECT_EQ(l10->getValue(0, 1), 64u);
    EXPECT_EQ(l10->getValue(1, 512), 32800u);
    EXPECT_EQ(l10->getValue(2, 1022), 65471u);
    EXPECT_EQ(l10->getValue(2, 1023), 65535u);
    auto* l8 = op.getDefaultLut(8);
    EXPECT_EQ(l8->getValue(0, 255), 65535u);
    EXPECT_EQ(l8->getValue(0, 128), 32896u);
    // For 8 bits the factor is exactly 257, so 1 gives 257 and 128 gives 32896.
    EXPECT_EQ(l8->getValue(0, 1), 257u);
    auto* l1 = op.getDefaultLut(1);
    EXPECT_EQ(l1->getValue(0, 0), 0u);
    EXPECT_EQ(l1->getValue(0, 1), 65535u);
    EXPECT_EQ(op.getDefaultLut(16)->getValue(1, 12345), 12345u);
    // Depths run from 1 to 16; outside that range the result is a null pointer, which callers must
    // check.
    EXPECT_EQ(op.getDefaultLut(0), nullptr);
    EXPECT_EQ(op.getDefaultLut(17), nullptr);
}

TEST(ReadOpTemplate, ReadLutChoices)
{
    TestReadOp op("x");
    op.getTypedImage()->mBitDepth = 10;
    EXPECT_FALSE(op.readLut().isError());
    // Pointers are compared, so this also shows that getDefaultLut returns the same table on
    // repeated calls.
    EXPECT_EQ(op.getLut(), op.getDefaultLut(10));
    op.setLutFileName("auto");
    EXPECT_FALSE(op.readLut().isError());
    EXPECT_EQ(op.getLut(), op.getDefaultLut(10));
    // These are the nearest depths on either side of the supported range. The table chosen earlier
    // must be dropped, so that no stale one is used after the error.
    for (int bits : {0, 17})
    {
        op.getTypedImage()->mBitDepth = bits;
        op.setLutFileName("");
        ErrorValue ev = op.readLut();
        EXPECT_EQ(ev.getMsg(), "no default lut for unsupported bit depth " + std::to_string(bits));
        EXPECT_EQ(op.getLut(), nullptr);
    }
    // "Auto" is a file name
    op.getTypedImage()->mBitDepth = 8;
    testsupport::ScratchDir dir("readop-lut");
    op.setLutFileName(dir.file("Auto"));
    EXPECT_TRUE(op.readLut().isError());
    EXPECT_NE(op.getLut(), nullptr); // the failed table stays owned until the next readLut

    // a LUT file of the right size
    ZR3ChanLut<unsigned long> table(256);
    // The 256 entries match the bit depth of 8 set above. Each channel has a different curve, so
    // mixed-up channels would be noticed.
    for (unsigned long i = 0; i < 256; ++i)
        table.setValues(i, 255 - i, i, 7);
    const std::string path = dir.file("ramp.lut");
    ASSERT_EQ(table.writeFile(path, ZRlut<unsigned long>::LUT_TEXT), 0);
    op.setLutFileName(path);
    ErrorValue ev = op.readLut();
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    ASSERT_NE(op.getLut(), nullptr);
    EXPECT_NE(op.getLut(), op.getDefaultLut(8));
    EXPECT_EQ(op.getLut()->getValue(0, 0), 255u);
    EXPECT_EQ(op.getLut()->getValue(1, 200), 200u);
    EXPECT_EQ(op.getLut()->getValue(2, 3), 7u);
    TestImg borrowed;
    TestReadOp without("x", &borrowed);
    without.dropImage();
    EXPECT_EQ(without.readLut().getMsg(), "No image assigned to the reader.");
}

TEST(ReadOpTemplate, LoaderOptionFilter)
{
    // The type picks a keyword, and the text in the parentheses after its first occurrence is the
    // result. A missing group is not an error, but a group without a closing parenthesis returns
    // -1. XCIN(a) matches type 1 because the keyword is found inside a longer word. Types 0, 9, 16
    // and 17 yield no options here.
    struct Case
    {
        int type;
        const char* all;
        int result;
        const char* options;
    };
    const Case cases[] = {
        {1, "CIN(alpha)", 0, "alpha"},
        {4, "CIN(alpha)", 0, ""},
        {1, "CIN()", 0, ""},
        {1, "CIN(alpha", -1, ""},
        {1, "XCIN(a)", 0, "a"},
        {1, "CIN(a)CIN(b)", 0, "a"},
        {4, "DPX(element:1,alpha)CIN(alpha)", 0, "element:1,alpha"},
        {6, "CIN(default) TGA(x)", 0, "x"},
        {13, "AYUV(q)", 0, "q"},
        {0, "(a)", 0, ""},
        {9, "X(a)", 0, ""},
        {16, "KIVO(a)", 0, ""},
        {17, "X(a)", 0, ""},
        {18, "NORVA(n)", 0, "n"},
        {15, "WSD(w)", 0, "w"},
        {11, "FULLFRAME(f)", 0, "f"},
        {2, "PICT(p)", 0, "p"},
    };
    for (const Case& c : cases)
    {
        TestReadOp op("x");
        op.setImageType(c.type);
        // The old content must be overwritten in every case, also when the call returns -1.
        std::string options = "stale";
        std::string all = c.all;
        EXPECT_EQ(op.filterLoaderOptions(options, all), c.result) << c.type << " " << c.all;
        EXPECT_EQ(options, c.options) << c.type << " " << c.all;
    }
    TestReadOp op("x");
    // An unclosed group is accepted at this point, unlike in filterLoaderOptions.
    EXPECT_FALSE(op.setLoaderOptions("anything(").isError());
}

TEST(ReadOpTemplate, BorrowedImageAndOpen)
{
    TestImg image;
    image.mWidth = 42;
    {
        TestReadOp op("x", &image);
        EXPECT_FALSE(op.ownsImage());
        EXPECT_EQ(op.getTypedImage(), &image);
    }
    EXPECT_EQ(image.mWidth, 42);
    ZRImage other(Kivo::Beam::ZR_TIFF);
    TestReadOp wrong("x", &other);
    // The image is a plain ZRImage and not a TestImg, so the typed getter returns null instead of
    // a wrongly cast pointer.
    EXPECT_EQ(wrong.getTypedImage(), nullptr);

    // a bare file name is opened in the current directory
    testsupport::ScratchDir dir("readop-open");
    testsupport::writeFile(dir.file("bare.bin"), "0123456789");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    TestReadOp bare("bare.bin");
    ErrorValue ev = bare.open();
    // The working directory belongs to the whole process, so it is restored before the fatal
    // assertion that could end the test early.
    EXPECT_EQ(chdir(cwd), 0);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(bare.fileSize(), 10);
    EXPECT_EQ(bare.name(), "bare.bin");
    EXPECT_FALSE(bare.close().isError());

    TestReadOp full(dir.file("bare.bin"));
    ASSERT_FALSE(full.open().isError());
    // After open the stored name is the last part of the path, the same as for the bare name
    // above.
    EXPECT_EQ(full.name(), "bare.bin");
    EXPECT_EQ(full.getImageMetaData()->getKeycodeType(), keycode::ID_UNKNOWN);

    TestReadOp missing(dir.file("none.bin"));
    EXPECT_TRUE(missing.open().isError());
}
} // namespace
