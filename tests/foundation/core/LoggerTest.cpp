/*
 * Runs the logger with capturing, file and console modules and checks what reaches each of them.
 * The logger formats a line, cuts it to its line length and passes it to the modules that accept
 * its level; a file module may first rotate its file into numbered ones. A logger takes its line
 * length from the environment, so tests set the variable before they create one. Tests of the
 * global functions share the process-wide logger, and must detach their local capture before they
 * return.
 */
#include "foundation/KivoLog.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/kivoutil.h"

#include "LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
using testsupport::readFile;
using TempDir = testsupport::ScratchDir;

// access() with F_OK asks only whether the name exists, so this holds for directories as well as
// files.
bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// getline() removes the newline, and a newline at the end of the text adds no empty entry, so the
// size of the result is the number of lines written.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line))
        out.push_back(line);
    return out;
}
} // namespace

TEST(Logger, LineLengthFromEnvironment)
{
    // Zero, negative and non-numeric settings fall back to 512.
    const std::pair<const char*, int> cases[] = {{"0", 512}, {"-5", 512}, {"abc", 512}, {"20", 20}, {"4096", 4096}};
    for (const auto& c : cases)
    {
        setenv("KIVO_LOGGER_LINELEN", c.first, 1);
        // Each case needs a new logger, created after the variable is set.
        BasicLogger logger;
        EXPECT_EQ(c.second, logger.lineLength()) << c.first;
    }
    unsetenv("KIVO_LOGGER_LINELEN");
    BasicLogger logger;
    EXPECT_EQ(512, logger.lineLength());
}

TEST(Logger, LinesAreCutToLineLengthMinusOne)
{
    setenv("KIVO_LOGGER_LINELEN", "20", 1);
    BasicLogger logger;
    LogCapture capture;
    logger.addOutputModule(&capture);
    logger.logMsg("%s", "0123456789abcdefghijklmnop");
    ASSERT_EQ(1u, capture.lines().size());
    // A line length of 20 leaves 19 characters of text, 0 to 9 and a to i. The tag in front is not
    // counted.
    EXPECT_EQ(" MSG: 0123456789abcdefghi", capture.lines()[0]);

    unsetenv("KIVO_LOGGER_LINELEN");
    BasicLogger def;
    LogCapture capture2;
    def.addOutputModule(&capture2);
    def.logErr("%s", std::string(600, 'q').c_str());
    // The 6 is the length of the tag " ERR: ", and 511 is the default of 512 less one.
    EXPECT_EQ(6u + 511u, capture2.lines()[0].size());
}

TEST(Logger, LineFormatHasTimeStampTagTextAndNewline)
{
    BasicLogger logger;
    LogCapture capture;
    logger.addOutputModule(&capture);
    logger.logWar("w %d", 1);
    std::vector<std::string> pieces = capture.pieces();
    // A line reaches a module as four calls: stamp, tag, text and newline. LogCapture::lines()
    // steps through its pieces in fours, so the other tests depend on this number and order.
    ASSERT_EQ(4u, pieces.size());
    EXPECT_TRUE(std::regex_match(pieces[0], std::regex("[0-9]{4}\\.[0-9]{2}\\.[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << pieces[0];
    EXPECT_EQ(" WAR: ", pieces[1]);
    EXPECT_EQ("w 1", pieces[2]);
    EXPECT_EQ("\n", pieces[3]);

    logger.logErr("e");
    logger.logMsg("m");
    logger.logDbg("d");
    std::vector<std::string> expected = {" WAR: w 1", " ERR: e", " MSG: m", " DBG: d"};
    EXPECT_EQ(expected, capture.lines());
}

TEST(Logger, LevelFlagsOfLoggerAndModules)
{
    BasicLogger logger;
    LogCapture a, b;
    logger.addOutputModule(&a);
    logger.addOutputModule(&b);
    // A null module must be ignored; the logging calls below would otherwise run into it.
    logger.addOutputModule(nullptr);

    logger.enableLogDbg(false);
    logger.logDbg("off everywhere");
    // A line has to pass the logger's flag and then the module's own, so this silences warnings
    // for b and leaves a unaffected.
    b.enableWar(false);
    logger.logWar("only a");
    EXPECT_EQ(std::vector<std::string>{" WAR: only a"}, a.lines());
    EXPECT_TRUE(b.lines().empty());

    // Adding a module gives it the logger's current flags.
    logger.enableLogDbg(true);
    LogCapture c;
    // Switched off before adding, to show that adding overwrites the setting. To silence one
    // module, set its flag after it has been added, as with b.
    c.enableDbg(false);
    logger.addOutputModule(&c);
    logger.logDbg("d");
    EXPECT_EQ(std::vector<std::string>{" DBG: d"}, c.lines());

    logger.enableAll(false);
    logger.logErr("nothing");
    EXPECT_EQ(1u, c.lines().size());
}

TEST(Logger, NumberedGlobalFunctions)
{
    BasicLogger* logger = LoggerSingleton::Instance();
    LogCapture capture;
    logger->clearOutputModuleList();
    logger->addOutputModule(&capture);
    // The line number is process-wide; start it where a fresh process would.
    KivoLoggerCnt = 0;

    EXPECT_EQ(0, Kivo::logMsg("first %s", "line"));
    // The hidden line still takes number 1, so the next one shown has number 2.
    logger->enableLogDbg(false);
    Kivo::logDbg("hidden");
    logger->enableLogDbg(true);
    Kivo::logDbg("d");
    Kivo::logWar("w");
    Kivo::logErr("e");
    Kivo::trace("t %d", 9);

    // The level appears twice: the logger writes the first tag, and the global function puts its
    // number and a second tag into the text. trace() goes out at debug level and carries no
    // number.
    std::vector<std::string> expected = {
        " MSG: [0] MSG: first line", " DBG: [2] DBG: d", " WAR: [3] WAR: w", " ERR: [4] ERR: e", " DBG: TRACE: t 9",
    };
    EXPECT_EQ(expected, capture.lines());
    logger->clearOutputModuleList();
}

TEST(Logger, GlobalFunctionsCutTheirTextAt2046)
{
    // With a line length of 10000 the logger's own cut stays out of the way, so the cut seen here
    // is that of the global function.
    setenv("KIVO_LOGGER_LINELEN", "10000", 1);
    // An existing instance would keep its old line length; after cleanup() the next Instance()
    // call creates one that reads the new setting.
    LoggerSingleton::cleanup();
    BasicLogger* logger = LoggerSingleton::Instance();
    LogCapture capture;
    logger->clearOutputModuleList();
    logger->addOutputModule(&capture);
    Kivo::logErr("%s", std::string(3000, 'z').c_str());
    // The line number depends on the lines written before in this process.
    std::string line = capture.lines().at(0);
    size_t text = line.find("] ERR: ");
    ASSERT_NE(std::string::npos, text);
    EXPECT_EQ(0u, line.find(" ERR: ["));
    // The 7 skips "] ERR: ", so the whole rest of the line is compared, and it must be exactly
    // 2046 characters.
    EXPECT_EQ(std::string(2046, 'z'), line.substr(text + 7));
    logger->clearOutputModuleList();
    // Discards the logger with the long lines, so that later tests get one with the default length
    // once the variable is gone.
    LoggerSingleton::cleanup();
    unsetenv("KIVO_LOGGER_LINELEN");
}

TEST(Logger, ConcurrentLinesNeverInterleave)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    std::string path = dir + "/concurrent.log";
    BasicLogger logger;
    // Rotation is off, so all lines end up in one file and can be counted.
    BasicLoggerFile file(path.c_str(), false, 0, 0);
    ASSERT_TRUE(file.checkFile());
    logger.addOutputModule(&file);

    const int kThreads = 8, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&logger, t]()
            {
                // Each thread repeats a letter of its own, 'a' for thread 0 up to 'h' for thread
                // 7, so a piece from another thread would show inside a line.
                std::string payload(100, static_cast<char>('a' + t));
                for (int i = 0; i < kLines; ++i)
                {
                    // Alternating levels makes the tag vary as well, so a tag or text torn from
                    // its line would break the pattern below.
                    if (i % 2)
                        logger.logMsg("T%d %s", t, payload.c_str());
                    else
                        logger.logDbg("T%d %s", t, payload.c_str());
                }
            });
    for (auto& th : threads)
        th.join();

    // The file module is still open here, so each finished log call must already have passed its
    // line on to the file. The expected number is 8 * 300 = 2400.
    std::vector<std::string> lines = splitLines(readFile(path));
    ASSERT_EQ(static_cast<size_t>(kThreads * kLines), lines.size());
    std::regex form("[0-9.]{10} [0-9:]{8} (MSG|DBG): T([0-7]) ([a-h]{100})");
    for (const std::string& line : lines)
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        int t = std::stoi(m[2]);
        // The thread number in the line and the letter of its payload must belong together.
        EXPECT_EQ(std::string(100, static_cast<char>('a' + t)), m[3].str());
    }
}

TEST(Logger, FileModuleRotatesIntoNumberedFiles)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    std::string path = dir + "/engine.log";
    BasicLogger logger;
    // The arguments switch rotation on, keep two numbered files and set the limit to 100 bytes.
    BasicLoggerFile file(path.c_str(), true, 2, 100);
    logger.addOutputModule(&file);
    // Each line: 19 stamp + 6 tag + 10 text + 1 newline = 36 bytes; the check counts only the
    // text, so three lines fit before a rotation (72 + 10 <= 100, 108 + 10 > 100).
    for (int i = 0; i < 10; ++i)
        logger.logMsg("%02d%s", i, std::string(8, 'x').c_str());

    EXPECT_TRUE(exists(path));
    EXPECT_FALSE(exists(dir + "/engine003.log"));
    auto numbers = [](const std::string& text)
    {
        std::vector<std::string> out;
        for (const std::string& line : splitLines(text))
            out.push_back(line.substr(line.find(" MSG: ") + 6, 2));
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"09"}), numbers(readFile(path)));
    EXPECT_EQ((std::vector<std::string>{"06", "07", "08"}), numbers(readFile(dir + "/engine001.log")));
    EXPECT_EQ((std::vector<std::string>{"03", "04", "05"}), numbers(readFile(dir + "/engine002.log")));
}

TEST(Logger, RotationNamesWithoutSlashOrExtension)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    // plain.txt has no directory part, so the test moves into the scratch directory to keep its
    // files there.
    ASSERT_EQ(0, chdir(dir.c_str()));
    {
        BasicLogger logger;
        BasicLoggerFile plain("plain.txt", true, 3, 10);
        BasicLoggerFile noExt((dir + "/log").c_str(), true, 3, 10);
        logger.addOutputModule(&plain);
        logger.addOutputModule(&noExt);
        // The text has 22 characters against a limit of 10, so two such lines are enough to force
        // a rotation.
        logger.logMsg("a line longer than ten");
        logger.logMsg("a line longer than ten");
    }
    // The number goes before the extension, or at the end of the name when there is none.
    EXPECT_TRUE(exists(dir + "/plain001.txt"));
    EXPECT_TRUE(exists(dir + "/log001"));
    EXPECT_TRUE(exists(dir + "/log"));
}

TEST(Logger, FileModuleKeepsExistingSizeAndAppends)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    std::string path = dir + "/a.log";
    {
        // The file starts with 96 bytes. Since 96 + 5 is more than 100, the first short line
        // already rotates, which happens only if the module counts what was in the file before.
        std::ofstream(path.c_str()) << std::string(95, 'o') << "\n";
    }
    BasicLogger logger;
    BasicLoggerFile file(path.c_str(), true, 1, 100);
    logger.addOutputModule(&file);
    logger.logMsg("12345");
    // The old content moves to a001.log as a whole, and the new line begins a fresh a.log.
    EXPECT_EQ(std::string(95, 'o') + "\n", readFile(dir + "/a001.log"));
    EXPECT_NE(std::string::npos, readFile(path).find(" MSG: 12345\n"));
}

TEST(Logger, FileModuleInMissingDirectoryHasNoStream)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    BasicLogger logger;
    // The constructor neither throws nor creates the directory; checkFile() is how a caller learns
    // that there is no stream. Lines sent to such a module are dropped.
    BasicLoggerFile file((dir + "/missing/x.log").c_str(), true, 2, 10);
    EXPECT_FALSE(file.checkFile());
    logger.addOutputModule(&file);
    logger.logMsg("vanishes");
    EXPECT_FALSE(exists(dir + "/missing"));
    EXPECT_EQ(dir + "/missing/x.log", file.getID());
}

TEST(Logger, TildeExpandsToHome)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    setenv("HOME", dir.c_str(), 1);
    BasicLoggerFile file("~/home.log", false, 0, 0);
    EXPECT_TRUE(file.checkFile());
    // The ID remains the path as it was given, so a lookup has to use the unexpanded form.
    EXPECT_EQ("~/home.log", file.getID());
    EXPECT_TRUE(exists(dir + "/home.log"));
}

TEST(Logger, SingletonModules)
{
    TempDir tmp;
    const std::string dir = tmp.path();
    BasicLogger* logger = LoggerSingleton::Instance();
    ASSERT_NE(nullptr, logger);
    EXPECT_EQ(logger, LoggerSingleton::Instance());
    ASSERT_NE(nullptr, LoggerSingleton::mConsole);
    EXPECT_EQ("console", LoggerSingleton::mConsole->getID());
    // Holds only while no earlier test in the same process leaves a file module behind.
    EXPECT_EQ(nullptr, LoggerSingleton::getFileModule());

    LoggerSingleton::addFileModule((dir + "/one.log").c_str(), false, 0, 0);
    BasicLoggerFile* first = LoggerSingleton::getFileModule();
    LoggerSingleton::addFileModule((dir + "/two.log").c_str(), false, 0, 0);
    // getFileModule() returns the module added last, yet the first stays attached, and the line
    // below reaches both files.
    EXPECT_NE(first, LoggerSingleton::getFileModule());
    LoggerSingleton::enableConsole(false);
    logger->logMsg("to both files");
    EXPECT_NE(std::string::npos, readFile(dir + "/one.log").find(" MSG: to both files"));
    EXPECT_NE(std::string::npos, readFile(dir + "/two.log").find(" MSG: to both files"));

    LoggerSingleton::removeOutputModules();
    logger->logMsg("console only");
    EXPECT_EQ(std::string::npos, readFile(dir + "/two.log").find("console only"));

    // After cleanup() the pointer in logger must no longer be used; Instance() has to be called
    // again, which also brings back the console module.
    LoggerSingleton::cleanup();
    EXPECT_EQ(nullptr, LoggerSingleton::mInstance);
    EXPECT_EQ(nullptr, LoggerSingleton::getFileModule());
    BasicLogger* fresh = LoggerSingleton::Instance();
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(nullptr, LoggerSingleton::mConsole);
    LoggerSingleton::cleanup();
}

TEST(Logger, ConsoleWritesWholeLinesToStdout)
{
    BasicLogger logger;
    BasicLoggerConsole console;
    logger.addOutputModule(&console);
    // The capture works on the stdout descriptor, so it catches the line whichever way the console
    // module writes it.
    testing::internal::CaptureStdout();
    logger.logErr("to the console %d", 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, std::regex("[0-9.]{10} [0-9:]{8} ERR: to the console 1\n"))) << out;
}
