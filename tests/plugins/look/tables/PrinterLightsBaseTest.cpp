/*
 * Checks how printer light values become integer code offsets. Messages store the points, the
 * scaling and the source mode; updateOffsets then multiplies the points by the factor of the
 * current scaling and rounds them into offsets. valuesChanged links the two steps: a new value
 * sets it and updateOffsets clears it. Offsets are therefore stale between a message and the next
 * updateOffsets call.
 */
#include "plugins/look/printerlights/PrinterLightsNodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"

#include <gtest/gtest.h>

#include <limits>

using curvetest::msg;

namespace
{
const std::string kPrinterLightsId = "ElementID(PrinterLights:pl)";
}

TEST(PrinterLightsBase, StartsUnderPrinterLightsWithZeroOffsets)
{
    PrinterLightsNodeBase base(ElementIdHashedString("PrinterLights", "pl"));
    EXPECT_EQ(base.scaling, PrinterLightsScaling::PrinterLights);
    EXPECT_EQ(base.sourceMode, PrinterLightsSourceMode::Node);
    EXPECT_FALSE(base.valuesChanged);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(base.printerPoints[c], 0.0);
        EXPECT_EQ(base.offsets[c], 0);
    }
}

TEST(PrinterLightsBase, RoundHalfEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond int are held at
    // its ends, and NaN becomes 0. The lowest int is written as -2147483647 - 1 because 2147483648
    // does not fit an int literal.
    const std::pair<double, int> cases[] = {{2.5, 2},
                                            {3.5, 4},
                                            {-2.5, -2},
                                            {-3.5, -4},
                                            {2.4999, 2},
                                            {2.5001, 3},
                                            {0.0, 0},
                                            {-0.4, 0},
                                            {1e12, 2147483647},
                                            {-1e12, -2147483647 - 1},
                                            {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PrinterLightsNodeBase::roundHalfEven(c.first), c.second) << c.first;
    // One printer point is 800 codes: 81.92 * 800 = 65536 and -0.5 * 800 = -400. The camera look
    // factor is 65535, so 1.0 spans the full code range.
    EXPECT_EQ(PrinterLightsNodeBase::offsetFromPrinterPoints(81.92), 65536);
    EXPECT_EQ(PrinterLightsNodeBase::offsetFromPrinterPoints(1.0), 800);
    EXPECT_EQ(PrinterLightsNodeBase::offsetFromCameraLook(1.0), 65535);
    EXPECT_EQ(PrinterLightsNodeBase::offset(-0.5), -400);
}

TEST(PrinterLightsBase, MessagesAndOffsets)
{
    PrinterLightsNodeBase base(ElementIdHashedString("PrinterLights", "pl"));
    EXPECT_TRUE(base.receiveMsg(msg("setPrinterPointsRed", 1.0)).dirty);
    EXPECT_TRUE(base.valuesChanged);
    // The scaling is still PrinterLights, which uses the factor 65535, so 1.0 gives 65535.
    base.updateOffsets();
    EXPECT_EQ(base.offsets[0], 65535);
    EXPECT_FALSE(base.valuesChanged);
    // The stored point stays 1.0 when the scaling changes; the next update turns the same value
    // into 800.
    EXPECT_TRUE(base.receiveMsg(msg("scaling", "PrinterPoints")).dirty);
    base.updateOffsets();
    EXPECT_EQ(base.offsets[0], 800);
    EXPECT_FALSE(base.receiveMsg(msg("scaling", "PrinterPoints")).dirty);
    EXPECT_FALSE(base.receiveMsg(msg("setPrinterPointsRed", std::numeric_limits<double>::quiet_NaN())).dirty);

    EXPECT_TRUE(base.receiveMsg(msg("setPrinterPointsTriplet", "1 2 3")).dirty);
    EXPECT_FALSE(base.receiveMsg(msg("setPrinterPointsTriplet", "1 2 3")).dirty);
    EXPECT_TRUE(base.receiveMsg(msg("setPrinterPointsTriplet", "abc 1  2 3 4")).type == Node::MsgHandled);
    // The x after 3.5 does not spoil the number: the offsets become -1 * 800, 2 * 800 and 3.5 *
    // 800.
    EXPECT_TRUE(base.receiveMsg(msg("setPrinterPointsTriplet", "-1 2 3.5x")).dirty);
    base.updateOffsets();
    EXPECT_EQ(base.offsets[0], -800);
    EXPECT_EQ(base.offsets[1], 1600);
    EXPECT_EQ(base.offsets[2], 2800);

    // The triplet is refused as a whole: the 7 must not reach channel 0, which keeps its -1.
    Node::MsgReply r = base.receiveMsg(msg("setPrinterPointsTriplet", "7 8"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), kPrinterLightsId + ": cannot process message: Triplet '7 8' has fewer than three numbers");
    EXPECT_EQ(base.printerPoints[0], -1.0);

    r = base.receiveMsg(msg("scaling", "printerpoints"));
    EXPECT_EQ(r.getMsg(), kPrinterLightsId + ": cannot process message: Unknown scaling: 'printerpoints'");
    EXPECT_EQ(base.scaling, PrinterLightsScaling::PrinterPoints);
    r = base.receiveMsg(msg("setPrinterPointsGreen", 2));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kPrinterLightsId, typeid(int), "setPrinterPointsGreen"));
    EXPECT_TRUE(base.receiveMsg(msg("sourceMode", "Header")).dirty);
    // The last updateOffsets cleared the flag, and neither the refused messages nor the mode
    // switch set it again.
    EXPECT_FALSE(base.valuesChanged);
    // The base leaves threading messages unanswered, although the printer lights message table
    // defines this one.
    r = base.receiveMsg(msg("setThreadingModel", "default"));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), kPrinterLightsId + ": unknown message type 'setThreadingModel'");
}
