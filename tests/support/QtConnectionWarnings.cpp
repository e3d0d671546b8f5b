#include "tests/support/QtConnectionWarnings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// One recorded warning, with where the program was when it came.
struct Warning
{
    std::string text;
    std::string during; // the test or test suite running then; empty outside them
    bool mainThread;
};

struct Record
{
    std::mutex mutex;
    std::vector<Warning> warnings;
    std::atomic<QtMessageHandler> previous{nullptr};
    std::thread::id mainThread = std::this_thread::get_id();
    // GoogleTest's objects go with the static destructors, where Qt may still write.
    std::atomic<bool> testsOver{false};
};

// Never destroyed, for the same reason.
Record& record()
{
    static Record* const r = new Record;
    return *r;
}

std::string runningNow()
{
    if (record().testsOver)
        return {};
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    if (const ::testing::TestInfo* test = unit->current_test_info())
        return std::string(test->test_suite_name()) + "." + test->name();
    if (const ::testing::TestSuite* suite = unit->current_test_suite())
        return std::string("test suite ") + suite->name();
    return {};
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (testsupport::isBrokenConnectionWarning(text))
    {
        Warning warning{text.toStdString(), runningNow(), std::this_thread::get_id() == record().mainThread};
        std::lock_guard<std::mutex> lock(record().mutex);
        record().warnings.push_back(std::move(warning));
    }
    if (const QtMessageHandler previous = record().previous.load())
        previous(type, context, text);
}

class Listener : public ::testing::EmptyTestEventListener
{
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest&) override { testsupport::failOnBrokenConnections(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::failOnBrokenConnections(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { testsupport::failOnBrokenConnections(); }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest&) override { testsupport::failOnBrokenConnections(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { record().testsOver = true; }
};

// Before main: environments build their windows before any test starts. Appended after the
// result printer, the listener's end events come first, so a failure shows in the test's result.
struct Install
{
    Install()
    {
        record().previous = qInstallMessageHandler(&handler);
        ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    }
} install;
} // namespace

namespace testsupport
{
bool isBrokenConnectionWarning(const QString& text)
{
    static const char* const starts[] = {
        "QObject::connect: No such signal",
        "QObject::connect: No such slot",
        "QObject::connect: Parentheses expected",
        "QObject::connect: Incompatible sender/receiver arguments",
        "QObject::connect: Cannot connect",
        "QObject::connect: Cannot queue arguments of type",
        // the same mistakes in other words: no signal named, a null object to the
        // pointer-to-member form
        "QObject::connect: Attempt to bind non-signal",
        "QObject::connect: Use the SIGNAL macro",
        "QObject::connect: Use the SLOT or SIGNAL macro",
        "QObject::connect: invalid nullptr parameter",
        "QObject::connect: signal not found",
    };
    for (const char* start : starts)
    {
        if (text.startsWith(QLatin1String(start)))
            return true;
    }
    // "QObject::connect(QAction, Unknown): invalid nullptr parameter"
    return text.startsWith(QLatin1String("QObject::connect(")) &&
           text.contains(QLatin1String("): invalid nullptr parameter"));
}

void failOnBrokenConnections()
{
    std::vector<Warning> warnings;
    {
        std::lock_guard<std::mutex> lock(record().mutex);
        warnings.swap(record().warnings);
    }
    for (const Warning& w : warnings)
    {
        ADD_FAILURE() << "Qt could not make a connection: " << w.text << "\n(written by "
                      << (w.mainThread ? "the main thread" : "another thread")
                      << (w.during.empty() ? std::string(" outside any test") : " while " + w.during + " ran")
                      << ")";
    }
}
} // namespace testsupport
