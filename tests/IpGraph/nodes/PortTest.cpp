/*
 * Checks image ports directly, without running a node or a graph. The tests fetch ports by name
 * from a TestPassThrough or TestSource, join them with setParentPort, and look at flags, metadata
 * and planes. The port pointers come from nodes on the test's stack, so the nodes have to outlive
 * them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/IpGraph/testnodes/TestNodes.h"

using namespace testnodes;

TEST(NodePortIn, StartsUnconnectedWithoutPolicy)
{
    // The policy is passed explicitly because the constructor's default is DataAccessRead, with
    // which getDataAccessPolicy would return a value instead of throwing.
    TestPassThrough node("p", DataAccessNotSpecified);
    NodePortIn* in = node.getInPort("in");
    EXPECT_EQ(in->getParentPort(), nullptr);
    EXPECT_FALSE(in->inputChanged);
    EXPECT_FALSE(in->copyOnWrite);
    EXPECT_EQ(in->dataAccessPolicy, DataAccessNotSpecified);
    EXPECT_EQ(thrownBy([&] { in->getDataAccessPolicy(); }),
              "Dear hacker, please specify a DataAccessPolicy for your node ElementID(TestPassThrough:p:in)");
    for (int policy : {DataAccessRead, DataAccessWrite, DataAccessPropagate})
    {
        in->dataAccessPolicy = policy;
        EXPECT_EQ(in->getDataAccessPolicy(), policy);
    }
}

TEST(NodePortIn, AnotherParentOfTheSameTypeReplacesTheFirst)
{
    TestSource first("first");
    TestSource second("second");
    TestPassThrough node("p");
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(first.getOutPort("out"));
    // There is no disconnect in between: a second parent of the same type simply takes over.
    in->setParentPort(second.getOutPort("out"));
    EXPECT_EQ(in->getParentPort(), second.getOutPort("out"));
}

TEST(NodePortInImg, ReadingTheImageClearsTheChangeFlagAndNeedsAParent)
{
    TestSource source("s");
    TestPassThrough node("p");
    NodePortInImg* in = static_cast<NodePortInImg*>(node.getInPort("in"));
    EXPECT_EQ(thrownBy([&] { in->getImg(); }), "Node port in is not connected");
    EXPECT_EQ(thrownBy([&] { in->getMetaData(); }),
              "Port 'ElementID(TestPassThrough:p:in)' is not connected to an out port.");

    in->setParentPort(source.getOutPort("out"));
    // Set by hand so that the check after getImg proves the read cleared it, whatever
    // setParentPort left there.
    in->inputChanged = true;
    Ravell::img<unsigned short>& image = in->getImg();
    EXPECT_FALSE(in->inputChanged);
    // The source has not run, so its image has no planes. Being connected is enough for getImg,
    // and the address check shows that the image is not copied.
    EXPECT_EQ(image.m_dc, 0);
    EXPECT_EQ(&image, &static_cast<NodePortOutImg*>(source.getOutPort("out"))->getImg());
}

TEST(NodePortInImg, MetadataComesFromTheFeedingPort)
{
    TestSource source("s");
    TestPassThrough node("p");
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(source.getOutPort("out"));
    source.getOutPort("out")->getMetaData()->add(new MetaDatum("filename", boost::any(std::string("a.dpx"))));
    MetaDataMap* metaData = in->getMetaData();
    ASSERT_EQ(metaData, source.getOutPort("out")->getMetaData());
    EXPECT_EQ(boost::any_cast<std::string>(metaData->get("filename").datum()), "a.dpx");

    // Handing metadata on shares the entries.
    node.getOutPort("out")->setMetaData(*metaData);
    EXPECT_EQ(node.getOutPort("out")->getMetaData()->count("filename"), 1u);
}

TEST(NodePortOutImg, SetImgSharesPlanesAndMarksClean)
{
    TestPassThrough node("p");
    NodePortOutImg* out = static_cast<NodePortOutImg*>(node.getOutPort("out"));
    Ravell::img<unsigned short> image(3, 8, 10, standardAlignment(), Kivo::Memory::StandardMemAllocator());
    // The value 7 is read back at the end, after the port has dropped its image, to show that the
    // caller's handle keeps the planes alive.
    image.m_planes[1].set(7);
    out->setImg(image);
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(out->getImg().m_dc, 3);
    // Compares where row 0 is stored, not its samples, so a deep copy would fail here.
    EXPECT_EQ(out->getImg().m_planes[1][0], image.m_planes[1][0]);

    EXPECT_TRUE(out->freeMemory());
    EXPECT_EQ(out->getImg().m_dc, 0);
    // Freeing a port that is already empty also reports true.
    EXPECT_TRUE(out->freeMemory());
    EXPECT_EQ(image.m_planes[1][3][4], 7);
}

TEST(NodePortOutImg, CopiesShareTheImageAndKeepTheirFlags)
{
    TestPassThrough node("p");
    NodePortOutImg* out = static_cast<NodePortOutImg*>(node.getOutPort("out"));
    Ravell::img<unsigned short> image(1, 2, 2, standardAlignment(), Kivo::Memory::StandardMemAllocator());
    out->setImg(image);
    // Nothing is connected in this test; the flag is set to see that the copy constructor carries
    // it over.
    out->connected = true;
    NodePortOutImg copy(*out);
    EXPECT_EQ(copy.id.asText(), out->id.asText());
    EXPECT_TRUE(copy.connected);
    EXPECT_FALSE(copy.dirty);
    EXPECT_EQ(copy.getImg().m_planes[0][0], image.m_planes[0][0]);
    NodePortOutImg assigned(&node, "other");
    assigned = *out;
    EXPECT_EQ(assigned.name(), "out");
    EXPECT_EQ(assigned.getImg().m_planes[0][0], image.m_planes[0][0]);
    // Self-assignment must not release the planes before taking them over again.
    assigned = assigned;
    EXPECT_EQ(assigned.getImg().m_planes[0][0], image.m_planes[0][0]);
}
