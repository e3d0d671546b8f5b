/*
 * Checks how a pattern and a frame number become a file name, and how the image pump reads that
 * file's header into width, height, depth and type or reports why it can't. The fixture keeps one
 * pump, one file tree and the four outputs together, so consecutive calls in a test share them.
 * The remaining tests cover the lookup of type and status names, the single registered interface
 * object, and the partition and clip lists of disc recorders, where a status comes back beside
 * each list.
 */
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDVSBrowser.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/SequencePath.h"
#include "tests/gui/browser/BrowserTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using browsertest::TempTree;
using Kivo::Beam::ZRImgType;

// The first valid conversion takes the frame and later ones stay text: "a%d_%d" with frame 1 gives
// "a1_%d". A doubled percent becomes a single one, while other directives such as %s and %n pass
// through unchanged.
TEST(SequencePathTest, OneConversionIsReplacedEverythingElseIsLiteral)
{
    // "%d" and "%04d" count as conversions, but "a%5d" stays as it is, because a width needs the
    // leading zero.
    const struct
    {
        const char* pattern;
        int frame;
        const char* expected;
    } cases[] = {
        {"/a/b_%04d.dpx", 12, "/a/b_0012.dpx"},
        {"/a/b.dpx", 12, "/a/b.dpx"},
        {"/a/100%.dpx", 3, "/a/100%.dpx"},
        {"/a/x%s%n%p_%d.dpx", 5, "/a/x%s%n%p_5.dpx"},
        {"a%%_%03d", 7, "a%_007"},
        {"a%d_%d", 1, "a1_%d"},
        {"shot%n%d.dpx", 2, "shot%n2.dpx"},
        {"a%5d", 1, "a%5d"},
        {"%d", -1, "-1"},
        {"end%", 1, "end%"},
        {"", 1, ""},
    };
    // The pattern is added to the failure message because all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, SequencePath::frameName(std::string(c.pattern), c.frame)) << c.pattern;
    // an absurd width is bounded instead of overrunning a buffer
    EXPECT_EQ(1000u, SequencePath::frameName(std::string("%0999999999d"), 1).size());
    EXPECT_TRUE(SequencePath::hasFrameConversion(std::string("a%%b%02d")));
    // The pair %% is consumed first, which leaves the d as an ordinary letter. Searching the text
    // for "%d" alone would wrongly find a conversion here.
    EXPECT_FALSE(SequencePath::hasFrameConversion(std::string("a%%d")));
    // The percent of the real name is doubled so that frameName restores it: frame 7 of this
    // pattern gives "100%_0007.dpx".
    EXPECT_EQ(QStringLiteral("100%%_%04d.dpx"),
              SequencePath::pattern(QStringLiteral("100%_"), 4, QStringLiteral(".dpx")));
    EXPECT_EQ(QStringLiteral("100%_x"), SequencePath::unescape(QStringLiteral("100%%_x")));
}

class FileInfoTest : public ::testing::Test
{
protected:
    // Writes into the fixture's members, so each call replaces the results of the one before. A
    // test that wants to see whether a value was written must set it first.
    ErrorValue info(const std::string& path, int frame)
    {
        return pump.FileInfo(path.c_str(), frame, &width, &height, &depth, &type);
    }

    TempTree tree;
    KivoDRInterfaceImagePump pump;
    int width = -1, height = -1, depth = -1;
    // Minus one is no value of the name table, so a 0 after a failed call shows that the call
    // stored it.
    ZRImgType type = static_cast<ZRImgType>(-1);
};

TEST_F(FileInfoTest, FrameOfASequencePathIsRead)
{
    // Frame 12 padded to four digits must lead to exactly this file. The size of 6 by 4 and the
    // depth of 10 expected below belong to the image that the tree's helper writes.
    tree.dpx("b_0012.dpx");
    ASSERT_FALSE(info(tree.path("b_%04d.dpx"), 12).isError());
    EXPECT_EQ(6, width);
    EXPECT_EQ(4, height);
    EXPECT_EQ(10, depth);
    EXPECT_EQ(Kivo::Beam::ZR_DPX, type);

    // without a conversion the frame is ignored
    tree.tiff("b.tif");
    ASSERT_FALSE(info(tree.path("b.tif"), 12).isError());
    EXPECT_EQ(Kivo::Beam::ZR_TIFF, type);
    // Differs from the 10 of the DPX above, so a depth left over from the first call would be
    // noticed.
    EXPECT_EQ(16, depth);

    int w = 0, h = 0;
    ASSERT_FALSE(pump.FileSize(tree.path("b_%04d.dpx").c_str(), 12, &w, &h).isError());
    EXPECT_EQ(6, w);
    EXPECT_EQ(4, h);
}

TEST_F(FileInfoTest, MissingFileDirectoryAndNullPointers)
{
    // The message must name the resolved file, with 3 padded to 0003, and not the pattern that was
    // passed in.
    ErrorValue ev = info(tree.path("none_%04d.dpx"), 3);
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ("FileInfo could not retrieve info of first file.\n  - File '" + tree.path("none_0003.dpx") +
                  "' does not exist",
              ev.getMsg());
    // The outputs started at -1, so a failure to find the file resets them to 0.
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, type);

    // a directory passes the existence test and fails in the header read
    tree.dir("folder");
    // The previous failure left zeros here. Other values are needed to show that this failure
    // clears the outputs as well.
    width = height = depth = 7;
    ev = info(tree.path("folder"), 0);
    ASSERT_TRUE(ev.isError());
    // Position 0 means that the message begins with this text. The reason after it is left open.
    EXPECT_EQ(0u, ev.getMsg().find("FileInfo could not retrieve info of first file.\n  - "));
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
    EXPECT_EQ(0, depth);
    EXPECT_EQ(0, type);

    // a plain text file is no image
    tree.text("notes_1.txt", "hello");
    EXPECT_TRUE(info(tree.path("notes_%d.txt"), 1).isError());
    EXPECT_EQ(0, type);

    // The pointer check comes before the outputs are cleared. That is why 5 survives here, while
    // the failures above end in 0.
    width = 5;
    ev = pump.FileInfo(nullptr, 0, &width, &height, &depth, &type);
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(0u, ev.getMsg().find("FileInfo could not retrieve info of first file.\n  - One of the input pointers is "
                                   "NULL.\nImage seq = "));
    EXPECT_NE(std::string::npos, ev.getMsg().find(" width = "));
    EXPECT_NE(std::string::npos, ev.getMsg().find(" imgType = "));
    EXPECT_EQ(5, width); // nothing written
    // One null output is enough to refuse the call, even with a path given.
    EXPECT_TRUE(pump.FileInfo("x", 0, &width, nullptr, &depth, &type).isError());
}

TEST_F(FileInfoTest, HostileNamesAreNeverFormats)
{
    // names on disc with printf directives are read as they stand
    tree.dpx("shot%n%s.dpx");
    // FileInfo takes a pattern, so a real name has to be escaped before it is passed in.
    ASSERT_FALSE(info(SequencePath::escape(tree.path("shot%n%s.dpx")), 0).isError());
    EXPECT_EQ(Kivo::Beam::ZR_DPX, type);
    ErrorValue ev = info(tree.path("x%s%s%s%n%n_%d.dpx"), 4);
    ASSERT_TRUE(ev.isError());
    // Just the %d is replaced, by 4; the other directives reach the message as plain characters.
    EXPECT_NE(std::string::npos, ev.getMsg().find("x%s%s%s%n%n_4.dpx"));
    tree.dpx("100%_07.dpx");
    // %% turns into one percent and %02d into 07, which gives the file "100%_07.dpx" made above.
    ASSERT_FALSE(info(tree.path("100%%_%02d.dpx"), 7).isError());
    EXPECT_EQ(6, width);
}

TEST_F(FileInfoTest, DecodeMethodReachesTheReader)
{
    tree.dpx("c_1.dpx");
    // Shows that the file reads well with the default method, so a different answer below comes
    // from the changed setting.
    ASSERT_FALSE(info(tree.path("c_%d.dpx"), 1).isError());
    pump.dpxDecodingMethod = 1;
    // a plain DPX is no S.two DPX: the S.two decoding answers differently
    ErrorValue ev = info(tree.path("c_%d.dpx"), 1);
    // The other decoder may refuse the file or read other values from it; either shows that the
    // setting got through.
    EXPECT_TRUE(ev.isError() || width != 6 || depth != 10);
}

TEST(DisplayImgTypeNameTest, TableAndOutOfRange)
{
    KivoDRInterfaceImagePump pump;
    // The position in this table is the numeric value of the type, so a new type must be added at
    // the same place in both. There are 19 names, for 0 to 18.
    const char* names[] = {"unknown", "fido",  "pict",    "sgi",      "dpx",       "tiff",    "tga",
                           "yuv",     "shmem", "ipimg",   "random",   "fullframe", "aquamat", "svimg",
                           "svyuv",   "hvd",   "kivoraw", "fhgcrraw", "norva"};
    for (int t = 0; t <= 18; ++t)
        EXPECT_STREQ(names[t], pump.DisplayImgTypeName(static_cast<ZRImgType>(t)));
    // 19 is the first value past the end and -1 lies before the start, so the lookup has to check
    // both bounds.
    EXPECT_STREQ("unknown", pump.DisplayImgTypeName(static_cast<ZRImgType>(19)));
    EXPECT_STREQ("unknown", pump.DisplayImgTypeName(static_cast<ZRImgType>(-1)));
    EXPECT_STREQ("kivoraw", pump.DisplayImgTypeName(Kivo::Beam::ZR_KIVORAW));
    EXPECT_STREQ("", KivoDRInterface::statusText(KivoDRInterface::NoError));
    // The blank at the end belongs to the text, so a name can follow directly.
    EXPECT_STREQ("error in ", KivoDRInterface::statusText(KivoDRInterface::Error));
    EXPECT_STREQ("inaccessible ", KivoDRInterface::statusText(KivoDRInterface::Inaccessible));
    EXPECT_STREQ("offline ", KivoDRInterface::statusText(KivoDRInterface::Offline));
    EXPECT_STREQ("unknown", KivoDRInterface::statusText(static_cast<KivoDRInterface::DiskRecorderStatus>(9)));
}

TEST(ProviderTest, RegisteredOnceAndAnswersTheSameObject)
{
    // The test doesn't register anything itself; it relies on the registration done before it
    // runs.
    ASSERT_TRUE(KivoDrInterfaceProvider::isRegistered());
    KivoDRInterface* a = KivoDrInterfaceProvider::getKivoDrInterface();
    EXPECT_EQ(a, KivoDrInterfaceProvider::getKivoDrInterface());
    EXPECT_NE(nullptr, dynamic_cast<KivoDRInterfaceImagePump*>(a));
    // In every build type, also without assertions.
    EXPECT_DEATH(KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>(),
                 "an interface is registered already");
}

TEST(DiscRecorderListingTest, PartitionsAndClips)
{
    // Starts as Error so that NoError below must have been stored by the call.
    KivoDRInterface::DiskRecorderStatus status = KivoDRInterface::Error;
    QList<QString>* partitions = KivoDVSBrowser::getPartitionList("rec", &status);
    ASSERT_NE(nullptr, partitions);
    EXPECT_EQ(KivoDRInterface::NoError, status);
    EXPECT_EQ((QList<QString>{"A", "B", "C", "D"}), *partitions);
    // A null list is the sign of failure, and the status gives the reason.
    EXPECT_EQ(nullptr, KivoDVSBrowser::getPartitionList(KivoDVSBrowser::offlineRecorderName, &status));
    EXPECT_EQ(KivoDRInterface::Offline, status);

    QList<KivoDVSClipInfo*>* clips = KivoDVSBrowser::getClipList("rec", "A", &status);
    ASSERT_NE(nullptr, clips);
    EXPECT_EQ(KivoDRInterface::NoError, status);
    ASSERT_EQ(11, clips->size());
    EXPECT_STREQ(".", clips->at(0)->name);
    EXPECT_EQ(1, clips->at(0)->firstFrame);
    EXPECT_EQ(10000, clips->at(0)->frameCount);
    // Entry 0 is ".", so sequences sit one place after their number: index 4 holds sequence 3.
    EXPECT_STREQ("rec A seq 3", clips->at(4)->name);
    EXPECT_EQ(30, clips->at(4)->firstFrame);
    EXPECT_EQ(300, clips->at(4)->frameCount);
    EXPECT_EQ(0, clips->at(4)->reserved);

    // the list is made anew on every call; names stay within 127 characters
    const std::string longName(300, 'r');
    clips = KivoDVSBrowser::getClipList(longName.c_str(), "B", &status);
    ASSERT_NE(nullptr, clips);
    // Clip names begin with the recorder name, here 300 letters long, so this one must be cut.
    // Entry 1 is used because entry 0 is just ".".
    EXPECT_EQ(127u, std::strlen(clips->at(1)->name));

    // One recorder can refuse partition B and still answer for A, so the status belongs to the
    // single call and not to the recorder.
    EXPECT_EQ(nullptr, KivoDVSBrowser::getClipList(KivoDVSBrowser::partialRecorderName, "B", &status));
    EXPECT_EQ(KivoDRInterface::Inaccessible, status);
    EXPECT_NE(nullptr, KivoDVSBrowser::getClipList(KivoDVSBrowser::partialRecorderName, "A", &status));
    EXPECT_EQ(KivoDRInterface::NoError, status);
}
