// The command line as the program entry examines it: exit codes, printed texts and settings.
#include "gui/app/SWInfo.h"
#include "gui/app/ZrStartup.h"
#include "gui/app/ZrVersion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs argument lists through the parser and compares the returned exit flag, exit code, texts and
// settings. The parser hands its texts back in the result, so the tests need no capture of the
// console. The helper builds an argv as main receives it, with the program's path in front and a
// null pointer at the end, and the tests pass just the arguments after the path.
ZrStartup::CommandLine parse(std::vector<std::string> arguments)
{
    // Inserted before any pointer is taken, since a later insertion could move the strings and
    // leave argv dangling.
    arguments.insert(arguments.begin(), "/opt/kivo/KIVOTintwerk");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    // The closing null is not counted: argc comes from the strings, so "-v" alone gives 2.
    argv.push_back(nullptr);
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    return ZrStartup::parseCommandLine(static_cast<int>(arguments.size()), argv.data(), version);
}

std::string shortText()
{
    return ZrVersion(SWInfo::ApplicationName.toStdString()).GetVersionString(false) + "\n";
}

std::string extendedText()
{
    return ZrVersion(SWInfo::ApplicationName.toStdString()).GetVersionString(true) + "\n";
}

// Compared character for character, including the blank before the line break. The path in the
// syntax line is the one parse() puts in front, so both must change together.
const char* const HelpText =
    "KIVO Tint Werk beta\n"
    "\n"
    "Syntax: /opt/kivo/KIVOTintwerk [-c config file] [-rc port] [-v] [-h] [-d] [-startup file] \n"
    " -db: Show a dialog for entering database connection info.\n"
    " -rc: Enable and set the remote control port.\n"
    " -v: Print version and exit.\n"
    " -vv: Print extended version and exit.\n"
    " -h: Print this help message and exit.\n"
    " -d: Activate debug mode.\n"
    " -startup file:  Load the sequence for the given .kvo file.\n";

struct Case
{
    std::vector<std::string> arguments;
    bool exit;
    int exitCode;
    std::string out;
    std::string err;
};
} // namespace

TEST(CommandLine, OutputsAndExitCodes)
{
    // Arguments are taken from left to right and the first one that ends the program wins: "-v",
    // "-rc" prints the version and never reports the missing port. In "-rc", "-v" the second word
    // is consumed as the port's value, so no version appears and the program goes on. A value
    // glued to its option, as in "-rc8080", counts as missing. Output adds up, so "-d", "-v" gives
    // the debug line and then the version.
    const std::vector<Case> cases = {
        {{"-rc"}, true, 1, "", "ERROR: Expected remote control port\n"},
        {{"-rc8080"}, true, 1, "", "ERROR: Expected remote control port\n"},
        {{"-rc", ""}, true, 1, "", "ERROR: Expected remote control port\n"},
        {{"-startup"}, true, 1, "", "ERROR: Expected startup sequence \n"},
        {{"-startupfile.kvo"}, true, 1, "", "ERROR: Expected startup sequence \n"},
        {{"--versionid"}, true, 0, "1.0.0b30\n", ""},
        {{"--versionidentity"}, true, 0, "1.0.0b30\n", ""},
        {{"--dumpversion"}, true, 0, "1.0.0b30\n", ""},
        {{"-vv"}, true, 0, extendedText(), ""},
        {{"-v"}, true, 0, shortText(), ""},
        {{"-version"}, true, 0, shortText(), ""},
        {{"-h"}, true, 0, HelpText, ""},
        {{"-help"}, true, 0, HelpText, ""},
        {{"-d", "-v"}, true, 0, "debug mode\n" + shortText(), ""},
        {{"--debug"}, false, 0, "debug mode\n", ""},
        {{"--help"}, false, 0, "", ""},
        {{"-x", "-db"}, false, 0, "", ""},
        {{"-v", "-rc"}, true, 0, shortText(), ""},
        {{"-rc", "-v"}, false, 0, "", ""},
    };
    for (const Case& c : cases)
    {
        const ZrStartup::CommandLine result = parse(c.arguments);
        // Names the row in a failure by its first argument; rows that begin alike, such as the two
        // with "-v", are told apart by their values.
        const std::string name = c.arguments.empty() ? std::string() : c.arguments.front();
        EXPECT_EQ(c.exit, result.exit) << name;
        EXPECT_EQ(c.exitCode, result.exitCode) << name;
        EXPECT_EQ(c.out, result.out) << name;
        EXPECT_EQ(c.err, result.err) << name;
    }
}

TEST(CommandLine, Settings)
{
    EXPECT_EQ(8080, parse({"-rc", "8080"}).settings.remoteControlPort);
    // Text that is no number gives port 0 without being refused, the same result as an explicit
    // "0".
    EXPECT_EQ(0, parse({"-rc", "abc"}).settings.remoteControlPort);
    EXPECT_EQ(0, parse({"-rc", "0"}).settings.remoteControlPort);
    EXPECT_EQ(QStringLiteral("/data/take_000100.kvo"),
              parse({"-startup", "/data/take_000100.kvo"}).settings.startupFile);
    // Flags combine, and none of these three ends the program.
    const ZrStartup::CommandLine flags = parse({"-x", "-db", "-d"});
    EXPECT_TRUE(flags.settings.noEditing);
    EXPECT_TRUE(flags.settings.databaseDialog);
    EXPECT_TRUE(flags.settings.debug);
    EXPECT_FALSE(flags.exit);
}

TEST(CommandLine, VersionTexts)
{
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    const std::string text = version.GetVersionString(false);
    // Position 0 means the text begins with this phrase; what follows it, the build date, is left
    // open.
    EXPECT_EQ(0u, text.find("This is KIVO Tint Werk beta, version 1.0.0b30 beta. Build date: ")) << text;
    const std::string extended = version.GetVersionString(true);
    EXPECT_EQ(0u, extended.find("This is KIVO Tint Werk beta, version 1.0.0 build 30 beta. Source tree: ")) << extended;
}
