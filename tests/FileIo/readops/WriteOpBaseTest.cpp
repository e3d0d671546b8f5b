/*
 * Tests the base class of the image writers through a subclass with a fixed extension and an empty
 * write. It covers completing file names and taking over metadata from a MetaDataMap. setMetaData
 * copies a matching record if there is one and then calls extractFromMetaData in either case.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include "FileIo/OstraImgWriteOp.h"
#include "OstraIP/OstraImg.h"
#include "foundation/MetaData/MetaDataMap.h"

namespace
{
class TestWriteOp : public Ravell::OstraImgWriteOp<unsigned short>
{
public:
    explicit TestWriteOp(Ravell::img<unsigned short>& image) : OstraImgWriteOp<unsigned short>(image, nullptr) {}
    const char* getFileExtension() const override { return "cin"; }
    std::string getFormatString() const override { return "cineon"; }
    ErrorValue write(const std::string&) override { return ErrorValue(); }
    // Counts the calls, so that the tests can see the hook run even when the map holds no usable
    // record.
    void extractFromMetaData(const MetaDataMap&) override { ++extracted; }
    int extracted = 0;
};

TEST(WriteOpBase, FileNameCompletion)
{
    Ravell::img<unsigned short> im;
    TestWriteOp op(im);
    EXPECT_TRUE(op.appendExtension);
    EXPECT_EQ(op.forcedChannels, 0u);
    EXPECT_EQ(op.image, &im);
    EXPECT_EQ(op.accessor, nullptr);
    // The extension is added when it is missing and never doubled. With appendExtension off, the
    // name passes through unchanged.
    EXPECT_EQ(op.checkFileName("a.cin"), "a.cin");
    EXPECT_EQ(op.checkFileName("a"), "a.cin");
    op.appendExtension = false;
    EXPECT_EQ(op.checkFileName("a"), "a");
    op.forceColorChannels(3);
    EXPECT_EQ(op.forcedChannels, 3u);
}

TEST(WriteOpBase, MetaDataFromTheMap)
{
    Ravell::img<unsigned short> im;
    TestWriteOp op(im);
    op.metaData.setReelName("kept");
    MetaDataMap empty;
    op.setMetaData(empty);
    EXPECT_EQ(op.metaData.getReelName(), "kept");
    EXPECT_EQ(op.extracted, 1);

    auto record = boost::shared_ptr<ImageMetaData>(new ImageMetaData("t", "n", "p", "s"));
    record->setReelName("R1");
    MetaDataMap map;
    map.add(new MetaDatum("ImageMetaData", record));
    op.setMetaData(map);
    EXPECT_EQ(op.metaData.getReelName(), "R1");
    EXPECT_TRUE(op.metaData == *record);
    EXPECT_EQ(op.extracted, 2);
    // The writer holds its own copy, so later changes to the shared record do not reach it.
    record->setReelName("changed");
    EXPECT_EQ(op.metaData.getReelName(), "R1");

    // an entry of another type leaves the record as it was
    MetaDataMap odd;
    // The key matches but the value is a string, so the type is checked as well as the name.
    odd.add(new MetaDatum("ImageMetaData", std::string("text")));
    op.setMetaData(odd);
    EXPECT_EQ(op.metaData.getReelName(), "R1");
    EXPECT_EQ(op.extracted, 3);
}
} // namespace
