/*
 * Checks how ErrorObject puts its type and id in front of messages and passes them to the shared
 * logger, whose lines the fixture captures. Plain objects show only their id, and message text is
 * formatted only in the printf-style calls.
 */
#include "foundation/ErrorObject.h"
#include "foundation/KivoLog.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

class ErrorObjectTest : public CapturedLogTest
{
};

TEST_F(ErrorObjectTest, PrefixesByObjectType)
{
    ErrorObject device(ErrorObject::Device, "Scanner");
    ErrorObject reader(ErrorObject::Plain, "Reader");
    // 5 matches no named type here and gives the prefix UNKNOWN.
    ErrorObject odd(5, "Odd");
    device.logError("failed %d", 3);
    reader.logWarning("w");
    odd.logMessage(std::string("m"));
    // A std::string is logged as it stands, so "%d" needs no argument.
    reader.logDebug(std::string("%d stays"));
    Kivo::logReplacement.logError("free code");

    std::vector<std::string> expected = {
        " ERR: DEVICE::Scanner::failed 3", " WAR: Reader::w",   " MSG: UNKNOWN::Odd::m",
        " DBG: Reader::%d stays",          " ERR: ::free code",
    };
    EXPECT_EQ(expected, capture.lines());

    std::string prefix;
    device.setupMsgID(prefix);
    EXPECT_EQ("DEVICE::Scanner::", prefix);
}

TEST_F(ErrorObjectTest, PercentInIdIsPlainText)
{
    // The id must not become part of the format, or its "%s" would consume the 7.
    ErrorObject obj(ErrorObject::Plain, "a%sb%n");
    obj.logError("value %d", 7);
    EXPECT_EQ(std::vector<std::string>{" ERR: a%sb%n::value 7"}, capture.lines());
}

TEST_F(ErrorObjectTest, CopyHasEmptyIdAndSetObjIdRenames)
{
    ErrorObject obj(ErrorObject::Plain, "Original");
    // A copy does not take over the id and logs with an empty one.
    ErrorObject copy(obj);
    copy.logMessage("x");
    obj.setObjId("Renamed");
    obj.logMessage("y");
    std::vector<std::string> expected = {" MSG: ::x", " MSG: Renamed::y"};
    EXPECT_EQ(expected, capture.lines());
}

TEST_F(ErrorObjectTest, LevelsSwitchedOffInTheLogger)
{
    ErrorObject obj(ErrorObject::Plain, "O");
    LoggerSingleton::Instance()->enableLogDbg(false);
    obj.logDebug("hidden");
    // The logger is shared by the whole process, so the level is switched on again for later tests
    // too.
    LoggerSingleton::Instance()->enableLogDbg(true);
    obj.logDebug("shown");
    EXPECT_EQ(std::vector<std::string>{" DBG: O::shown"}, capture.lines());
}
