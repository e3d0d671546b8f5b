#ifndef TESTS_SUPPORT_WATCHEDMODAL_H
#define TESTS_SUPPORT_WATCHEDMODAL_H

// Runs a dialog modally with the failures of the current test caught instead of reported, for tests
// of the helpers that answer modal dialogs: what they failed with, and whether the dialog had to be
// ended by a watchdog because nothing answered it.

#include <QDialog>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport
{
struct WatchedRun
{
    std::vector<std::string> failures;
    bool fatal = false;
    // The watchdog ended the dialog: without it the test would have waited for good.
    bool hung = false;
    int result = -1;
};

inline WatchedRun execWatched(QDialog& dialog, int watchdogMilliseconds = 30000)
{
    WatchedRun run;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout,
                         [&]
                         {
                             run.hung = true;
                             dialog.reject();
                         });
        watchdog.start(watchdogMilliseconds);
        run.result = dialog.exec();
    }
    for (int i = 0; i < results.size(); ++i)
    {
        run.failures.push_back(results.GetTestPartResult(i).message());
        run.fatal = run.fatal || results.GetTestPartResult(i).fatally_failed();
    }
    return run;
}

// Whether one of the failures holds every one of the texts.
inline bool failedWith(const WatchedRun& run, const std::vector<std::string>& texts)
{
    for (const std::string& failure : run.failures)
    {
        bool all = true;
        for (const std::string& text : texts)
            all = all && failure.find(text) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}
} // namespace testsupport

#endif
