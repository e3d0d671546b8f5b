// The message handler that every Qt test program carries: a connection Qt could not make fails the
// running test, and every message still reaches the handler it replaced.

#include "tests/support/QtConnectionWarnings.h"
#include "tests/support/ToolProcess.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// A type no one registers with Qt's meta-type system.
struct Unregistered
{
    int value = 0;
};

// Gives the cases a signal whose argument Qt cannot copy into an event. A direct connection passes
// it as a plain call argument, so only a queued one needs the meta-type. Q_OBJECT in a source file
// is why the .moc file is included at the end.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void sent(Unregistered);
};

// A receiver that lives in a thread that never runs.
struct OtherThreadReceiver
{
    // Moving the object to a thread other than the emitting one is enough to make an automatic
    // connection queue its calls; the thread need not be started. The object is declared after the
    // thread, so it is destroyed first, while the thread it belongs to still exists.
    OtherThreadReceiver() { object.moveToThread(&thread); }
    QThread thread;
    QObject object;
};

// One row of the table: the name labels a failure, provoke makes the broken connection, and
// written is a part of the warning that must appear both in the test failure and on stderr.
struct BrokenConnection
{
    const char* name;
    std::function<void()> provoke;
    const char* written;
};

// Path of the running test binary, so that a test can start it again. readlink() adds no
// terminating zero, so the string is built from the returned length; an error gives an empty
// string.
std::string ownProgram()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<size_t>(n)) : std::string();
}
} // namespace

// Runs each broken connection with stderr captured and expects the failure and the written warning
// to carry the same text.
TEST(ConnectionWarnings, EachConnectionQtCannotMakeFailsTheTest)
{
    const std::vector<BrokenConnection> cases = {
        {"misspelt signal",
         [] {
             QObject a;
             // SIGNAL() and SLOT() turn their argument into a string, so the misspelling compiles
             // and is noticed only when connect() looks the name up.
             QObject::connect(&a, SIGNAL(destroid()), &a, SLOT(deleteLater()));
         },
         "QObject::connect: No such signal QObject::destroid()"},
        {"misspelt slot",
         [] {
             QObject a;
             QObject::connect(&a, SIGNAL(destroyed()), &a, SLOT(deleteLatr()));
         },
         "QObject::connect: No such slot QObject::deleteLatr()"},
        {"slot without parentheses",
         [] {
             QObject a;
             QObject::connect(&a, SIGNAL(destroyed()), &a, SLOT(deleteLater));
         },
         "QObject::connect: Parentheses expected, slot QObject::deleteLater"},
        {"slot wanting more than the signal gives",
         [] {
             QTimer a;
             // timeout() carries no argument and start(int) needs one. The reverse, a slot that
             // takes fewer arguments than the signal gives, is allowed.
             QObject::connect(&a, SIGNAL(timeout()), &a, SLOT(start(int)));
         },
         "QObject::connect: Incompatible sender/receiver arguments"},
        {"null sender",
         [] {
             QObject a;
             QObject* none = nullptr;
             QObject::connect(none, SIGNAL(destroyed()), &a, SLOT(deleteLater()));
         },
         "QObject::connect: Cannot connect (nullptr)::destroyed() to QObject::deleteLater()"},
        {"queued argument of an unregistered type",
         [] {
             Sender sender;
             OtherThreadReceiver receiver;
             // The connect() call itself succeeds. Only the emit finds that the receiver lives in
             // another thread, tries to queue the call and writes the warning.
             QObject::connect(&sender, &Sender::sent, &receiver.object, [] {});
             emit sender.sent(Unregistered());
         },
         "QObject::connect: Cannot queue arguments of type 'Unregistered'"},
        {"signal name without SIGNAL()",
         [] {
             QObject a;
             // The macros put a marker character before the name that tells signals from slots; a
             // bare string lacks it.
             QObject::connect(&a, "destroyed()", &a, SLOT(deleteLater()));
         },
         "QObject::connect: Use the SIGNAL macro to bind QObject::destroyed()"},
        {"slot name without SLOT()",
         [] {
             QObject a;
             QObject::connect(&a, SIGNAL(destroyed()), &a, "deleteLater()");
         },
         "QObject::connect: Use the SLOT or SIGNAL macro to connect QObject::deleteLater()"},
        {"slot given as the signal",
         [] {
             QObject a;
             QObject::connect(&a, SLOT(deleteLater()), &a, SLOT(deleteLater()));
         },
         "QObject::connect: Attempt to bind non-signal QObject::deleteLater()"},
        {"member function that is no signal",
         [] {
             QObject a;
             // Any member function pointer of the right shape compiles here; whether it is a
             // signal is looked up at run time.
             QObject::connect(&a, &QObject::deleteLater, &a, &QObject::deleteLater);
         },
         "QObject::connect: signal not found in QObject"},
        {"null receiver of a member function",
         [] {
             QObject a;
             QObject* none = nullptr;
             QObject::connect(&a, &QObject::destroyed, none, &QObject::deleteLater);
         },
         "QObject::connect(QObject, Unknown): invalid nullptr parameter"},
    };
    for (const BrokenConnection& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Google Test allows one stderr capture at a time, so each round must fetch its own before
        // the next begins.
        testing::internal::CaptureStderr();
        // Passes only if exactly one non-fatal failure containing the text is raised inside the
        // block, which is why failOnBrokenConnections() is called there and not after it. The
        // expected failure does not count against this test.
        EXPECT_NONFATAL_FAILURE(
            {
                c.provoke();
                testsupport::failOnBrokenConnections();
            },
            c.written);
        // Passed on to the handler it replaced, which writes it as before.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.written), std::string::npos);
    }
}

TEST(ConnectionWarnings, OtherMessagesAndWorkingConnectionsPass)
{
    QObject a;
    QObject b;
    testing::internal::CaptureStderr();
    QObject::connect(&a, SIGNAL(objectNameChanged(QString)), &b, SLOT(deleteLater()));
    // This message has the prefix of a connection warning but none of the known complaints; the
    // next has a complaint without the prefix. Neither may fail the test.
    qWarning("QObject::connect: a warning that names no broken connection");
    qWarning("Cannot queue arguments of type 'X' (not written by QObject::connect)");
    testsupport::failOnBrokenConnections();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("names no broken connection"), std::string::npos);
    EXPECT_FALSE(HasFailure());
}

// Run only by the next test, in a process of its own: a call dropped on a worker thread fails the
// test that was running, and only that test.
TEST(ConnectionWarningsChild, DISABLED_WorkerDropsAQueuedCall)
{
    // The receiver belongs to the main thread and the signal is emitted on the worker, so the call
    // has to be queued and is dropped for its unregistered argument. Joining keeps the warning
    // within the run time of this test.
    Sender sender;
    QObject receiver;
    QObject::connect(&sender, &Sender::sent, &receiver, [] {});
    std::thread worker([&sender] { emit sender.sent(Unregistered()); });
    worker.join();
}

// Follows the failing test in the same process and shows that the failure is not carried over.
TEST(ConnectionWarningsChild, DISABLED_NextTestPasses) {}

TEST(ConnectionWarnings, AWarningFromAnotherThreadFailsTheTestThatRan)
{
    std::string output;
    // The filter selects the child suite only, so the new process does not start this test again.
    // The status is 1 because one of the two child tests is meant to fail.
    const int status = testsupport::runTool(
        {ownProgram(), "--gtest_also_run_disabled_tests", "--gtest_filter=ConnectionWarningsChild.*"}, &output);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("Qt could not make a connection: QObject::connect: Cannot queue arguments of type "
                          "'Unregistered'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("(written by another thread while ConnectionWarningsChild.DISABLED_WorkerDropsAQueuedCall ran)"),
              std::string::npos)
        << output;
    // The opening parenthesis matches the result line, which ends in the elapsed time, and not the
    // list of failed tests in the summary.
    EXPECT_NE(output.find("[  FAILED  ] ConnectionWarningsChild.DISABLED_WorkerDropsAQueuedCall ("), std::string::npos)
        << output;
    EXPECT_NE(output.find("[       OK ] ConnectionWarningsChild.DISABLED_NextTestPasses ("), std::string::npos)
        << output;
    EXPECT_NE(output.find("1 FAILED TEST"), std::string::npos) << output;
}

#include "ConnectionWarningsTest.moc"
