#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ImageOutput/FileOutputManager.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OsState.h"
#include "ImageOutput/OutImageSequence.h"
#include "ImageOutput/SaveCoordinator.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"

namespace
{
typedef SaveCoordinator::SaveItem SaveItem;

// Writes one small file per saved frame and remembers the order of the saves.
class RecordingSequence : public OutImageSequence
{
public:
    // A delay slows down each save, so that producers can get ahead of the saving thread.
    explicit RecordingSequence(const std::string& dir, int delayMs = 0) : m_dir(dir), m_delayMs(delayMs) {}

    ErrorValue addImage(const Ravell::img<unsigned short>&, const MetaDataMap&) override { return ErrorValue(); }
    ErrorValue saveImage(long frame, const char*) override
    {
        if (m_delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
        // The failing frame returns before anything is written, so it leaves neither a file nor an
        // entry in the list.
        if (frame == failFrame)
            return ErrorValue("Disk full at frame %ld.", frame);
        testsupport::writeFile(m_dir + "/" + getFilePath(frame), std::to_string(frame));
        // Saves run on the coordinator's thread while the test thread may call saved, so both lock
        // the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_saved.push_back(static_cast<int>(frame));
        return ErrorValue();
    }
    std::string getImageName(long frame) override { return getFilePath(frame); }
    long getImageCounter(long frame) override { return frame; }
    std::string getFilePath(long frame) override { return "frame_" + std::to_string(frame); }

    // Returns a copy made under the lock, so the caller can compare it while saving goes on.
    std::vector<int> saved() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_saved;
    }

    // Job frames count from 0, so -1 matches none of them. A test that wants a failure sets this
    // before it registers a frame.
    long failFrame = -1;

private:
    std::string m_dir;
    int m_delayMs;
    mutable std::mutex m_mutex;
    std::vector<int> m_saved;
};

// Builds an item whose absolute frame is 1000 plus the job frame. The two numbers can then be told
// apart: log lines name frame 1001 where the list of saves shows 1.
SaveItem frameItem(int jobFrame, const boost::shared_ptr<OutImageSequence>& sequence,
                   const JobScriptRunner& runner = JobScriptRunner())
{
    // Static, so the allocator is still there when an item made here is used after the function
    // has returned.
    static Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned int> preview(1, 2, 3, Ravell::Alignment(64, 1, 0, 1, 1), allocator);
    SaveItem item(ImageDefinition(1000 + jobFrame, jobFrame), runner, preview,
                  ImageHandlingStatusUpdater::PreviewTypeRgba8, "preview.png", "", SaveItem::ExtraStatusInfoMessage);
    Ravell::img<unsigned short> image(3, 2, 2, Ravell::Alignment(), allocator);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns an item.
    EXPECT_FALSE(item.pushSaveImage(image, MetaDataMap(), sequence, "main").isError());
    return item;
}

// Runs f on its own thread and tells whether it finished within the time.
template <class F>
bool finishes(F f, int ms = 5000)
{
    // The launch policy forces a separate thread, since a deferred call would not start until
    // someone waited for it. The future waits for f when it is destroyed, so whatever f captured
    // by reference stays valid while it runs.
    auto done = std::async(std::launch::async, f);
    return done.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

// Gives the expected save order: range(3) is {0, 1, 2}.
std::vector<int> range(int n)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}
} // namespace

// Four threads deliver 24 frames slightly out of order, and the saves must still come out as 0 to
// 23. A frame is at most one place away from its turn in the list, but the random pauses can shift
// the arrivals further, so some producers may be held for a while.
TEST(SaveCoordinator, SavesInJobFrameOrderWhenWorkersFinishOutOfOrder)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path(), 2));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    const int frames = 24;
    std::vector<int> order = range(frames);
    // A fixed seed gives the same swaps on every run; only the thread timing varies.
    std::mt19937 random(7);
    // Neighbouring frames swap places, as four workers finishing at random would deliver them.
    for (int i = 0; i + 1 < frames; i += 2)
        if (random() % 2)
            std::swap(order[i], order[i + 1]);
    std::atomic<size_t> next(0);
    std::atomic<int> mostWaiting(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back(
            [&, w]
            {
                std::mt19937 jitter(w);
                // The atomic increment hands each position to exactly one worker, so no frame is
                // registered twice.
                for (size_t k = next++; k < order.size(); k = next++)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(jitter() % 4));
                    EXPECT_FALSE(coordinator.registerItem(frameItem(order[k], sequence)).isError());
                    int waiting = coordinator.waitingItems();
                    int seen = mostWaiting;
                    // Keeps the largest value seen by any thread. When the exchange fails, it
                    // loads the current maximum into seen, so the loop ends as soon as another
                    // thread has stored a value at least as large.
                    while (waiting > seen && !mostWaiting.compare_exchange_weak(seen, waiting))
                    {
                    }
                }
            });
    for (std::thread& t : workers)
        t.join();
    // Called only after all workers have joined, so no further frame can arrive behind the wait.
    coordinator.waitForProcessing();
    // A result of 0 means that no frame was left behind a gap.
    EXPECT_EQ(coordinator.flushQueue(), 0);
    EXPECT_EQ(sequence->saved(), range(frames));
    EXPECT_LE(mostWaiting.load(), 2);
    for (int f = 0; f < frames; ++f)
        EXPECT_EQ(testsupport::readFile(dir.file("frame_" + std::to_string(f))), std::to_string(f));
}

TEST(SaveCoordinator, ProducerBeyondTheWindowWaitsForTheSavedFrames)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    EXPECT_EQ(coordinator.maxItems(), 2);
    // Frames 1 and 2 (job frame 0 missing): 1 is taken at once, 2 waits.
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    std::atomic<bool> registered(false);
    // The call needs its own thread because it blocks: with nothing saved and a window of 2, only
    // job frames 0 and 1 are accepted, so frame 2 has to wait.
    std::thread producer(
        [&]
        {
            coordinator.registerItem(frameItem(2, sequence));
            registered = true;
        });
    // Gives the producer time to reach the blocking call; without the pause the next check could
    // pass before it had even started.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(registered);
    // Only the accepted frame 1 is counted here, not the one whose producer is held.
    EXPECT_EQ(coordinator.waitingItems(), 1);
    EXPECT_EQ(coordinator.savedItems(), 0);

    // Frame 0 closes the gap, so 0 and 1 are saved, the window moves on and the producer with
    // frame 2 is let in.
    EXPECT_FALSE(coordinator.registerItem(frameItem(0, sequence)).isError());
    producer.join();
    EXPECT_TRUE(registered);
    coordinator.waitForProcessing();
    EXPECT_EQ(sequence->saved(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(coordinator.savedItems(), 3);
}

TEST(SaveCoordinator, PurgeReleasesHeldProducersAndStartsTheNextJobAtZero)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    std::vector<std::future<ErrorValue>> held;
    // With frame 1 waiting for frame 0, all three of these lie beyond the window, so each needs a
    // thread that can be blocked.
    for (int frame : {2, 3, 5})
        held.push_back(std::async(std::launch::async,
                                  [&, frame] { return coordinator.registerItem(frameItem(frame, sequence)); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A wait of zero only asks for the state: a timeout means the producer is still held.
    for (auto& h : held)
        EXPECT_EQ(h.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    // The purge has to return even though producers are blocked at that moment.
    EXPECT_TRUE(finishes([&] { coordinator.purgeQueue(); }));
    for (auto& h : held)
    {
        ASSERT_EQ(h.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // A released producer gets no error although its frame is dropped, so a good return value
        // does not prove that the frame was saved.
        EXPECT_FALSE(h.get().isError());
    }
    EXPECT_EQ(coordinator.waitingItems(), 0);
    EXPECT_EQ(coordinator.savedItems(), 0);
    EXPECT_TRUE(sequence->saved().empty());

    // The next job counts from 0 again.
    EXPECT_FALSE(coordinator.registerItem(frameItem(0, sequence)).isError());
    coordinator.waitForProcessing();
    EXPECT_EQ(sequence->saved(), (std::vector<int>{0}));
}

TEST(SaveCoordinator, FlushSavesFramesBehindAGapAndReleasesHeldProducers)
{
    testsupport::LogLines log;
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    auto held = std::async(std::launch::async, [&] { return coordinator.registerItem(frameItem(2, sequence)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Returns although frame 1 is still queued, because without frame 0 there is nothing that may
    // be saved.
    coordinator.waitForProcessing();
    EXPECT_TRUE(sequence->saved().empty());

    int flushed = -1;
    EXPECT_TRUE(finishes([&] { flushed = coordinator.flushQueue(); }));
    // The result counts the queued frames that the flush saved, here only frame 1; the held frame
    // 2 is not included.
    EXPECT_EQ(flushed, 1);
    ASSERT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(held.get().isError());
    // The held producer's frame is not saved.
    EXPECT_EQ(sequence->saved(), (std::vector<int>{1}));
    // The log names the absolute frame, 1000 plus job frame 1.
    EXPECT_TRUE(log.has("WAR: SaveCoordinator::flushQueue: Frame 1001 was left in queue."));
    // The flush starts the count again, so the frame it has just saved does not show up here.
    EXPECT_EQ(coordinator.savedItems(), 0);
    EXPECT_EQ(coordinator.waitingItems(), 0);
}

TEST(SaveCoordinator, OneItemPerJobFrame)
{
    testsupport::LogLines log;
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> first(new RecordingSequence(dir.path()));
    boost::shared_ptr<RecordingSequence> second(new RecordingSequence(dir.path()));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    // A waiting item registered again is replaced.
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, first)).isError());
    // The later item wins, which the end of the test confirms: frame 1 is saved through the second
    // sequence and not the first.
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, second)).isError());
    EXPECT_EQ(coordinator.waitingItems(), 1);
    // A second producer held for the same job frame is refused instead of hiding the first.
    auto held = std::async(std::launch::async, [&] { return coordinator.registerItem(frameItem(3, first)); });
    // The first producer must already be held when the second call comes, since otherwise the
    // second would be the one to block.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The refusal has to come back at once, as this call runs on the test's own thread and nothing
    // else would release it.
    ErrorValue twice = coordinator.registerItem(frameItem(3, second));
    EXPECT_EQ(twice.getMsg(), "Job frame 3 is already waiting to be registered.");

    // Saving 0 and 1 moves the window to frames 2 and 3, which lets the held frame 3 in. Frame 2
    // may be registered before or after that, and the saves still come out in order.
    EXPECT_FALSE(coordinator.registerItem(frameItem(0, first)).isError());
    EXPECT_FALSE(coordinator.registerItem(frameItem(2, first)).isError());
    ASSERT_EQ(held.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(held.get().isError());
    coordinator.waitForProcessing();
    EXPECT_EQ(first->saved(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(second->saved(), (std::vector<int>{1}));
    EXPECT_TRUE(log.has("DBG: SaveCoordinator::BlockedItem::BlockedItem: Created for frame 1003"));
    EXPECT_TRUE(log.has("DBG: SaveCoordinator::registerItem: Finished -> releasing frame 1003."));
}

TEST(SaveCoordinator, SkippedFramesAdvanceWithoutWriting)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    SaveCoordinator coordinator(2, nullptr, nullptr);
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    // The skipped frame 0 fills the gap, so frame 1 can be saved behind it.
    EXPECT_FALSE(coordinator.skipItem(ImageDefinition(1000, 0)).isError());
    coordinator.waitForProcessing();
    EXPECT_EQ(sequence->saved(), (std::vector<int>{1}));
    // Skipped frames count as saved because they move the window on, so the count is 2 with only
    // one file written.
    EXPECT_EQ(coordinator.savedItems(), 2);
    // The flag marks the item as skipped. The definition takes the absolute frame first, so 3 is
    // the absolute and 4 the job frame.
    SaveItem skipped(ImageDefinition(3, 4), true);
    EXPECT_TRUE(skipped.isSkippedItem());
    EXPECT_EQ(skipped.getJobFrame(), 4);
    EXPECT_EQ(skipped.getAbsFrame(), 3);
}

TEST(SaveCoordinator, DestructorSavesWhatIsStillWaiting)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    {
        // The inner scope ends the coordinator's life before the checks. Frame 0 never arrives, so
        // frame 1 can only be saved by the destructor.
        SaveCoordinator coordinator(2, nullptr, nullptr);
        EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
        coordinator.waitForProcessing();
        EXPECT_TRUE(sequence->saved().empty());
    }
    // The test shares ownership of the sequence, so its record can still be read after the
    // coordinator is gone.
    EXPECT_EQ(sequence->saved(), (std::vector<int>{1}));
    EXPECT_EQ(testsupport::readFile(dir.file("frame_1")), "1");
}

TEST(SaveCoordinator, WithoutWindowEveryItemIsRefused)
{
    testsupport::LogLines log;
    // A window of -1 counts as not set. The logged line shows that skipItem runs through
    // registerItem and meets the same check.
    SaveCoordinator coordinator(-1, nullptr, nullptr);
    ErrorValue result = coordinator.skipItem(ImageDefinition(0, 0));
    EXPECT_EQ(result.getMsg(), "SaveCoordinator internal error: setMaxItems() has not been called.");
    EXPECT_TRUE(log.has("ERR: SaveCoordinator::registerItem: internal error: setMaxItems() has not been called."));
}

TEST(SaveCoordinator, WaitForProcessingOnAnIdleCoordinatorReturns)
{
    SaveCoordinator coordinator(2, nullptr, nullptr);
    // The steady clock does not jump when the system time is changed, so the measured span stays
    // reliable.
    const auto start = std::chrono::steady_clock::now();
    coordinator.waitForProcessing();
    // It returns at once; the bound only stops a wait that never ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(SaveCoordinator, SavingErrorGoesToTheErrorStateAndEmptiesTheQueue)
{
    testsupport::LogLines log;
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    // Set before any frame is registered, so the saving thread sees the value when it gets to
    // frame 0.
    sequence->failFrame = 0;
    // Declared before the coordinator and therefore destroyed after it, so the pointer stays valid
    // through the coordinator's destructor.
    OsState errors;
    SaveCoordinator coordinator(2, nullptr, &errors);
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    EXPECT_FALSE(coordinator.registerItem(frameItem(0, sequence)).isError());
    // Must return after a failed save too, when the remaining frames will not be written.
    coordinator.waitForProcessing();
    EXPECT_TRUE(errors.isError());
    EXPECT_EQ(errors.getError().getMsg(), "Disk full at frame 0.");
    EXPECT_TRUE(sequence->saved().empty());
    // Frame 1 is thrown away together with the failed frame 0, so the queue is empty and neither
    // counts as saved.
    EXPECT_EQ(coordinator.waitingItems(), 0);
    EXPECT_EQ(coordinator.savedItems(), 0);
    EXPECT_TRUE(log.has("ERR: SaveCoordinator::svc: An error occured in the save coordinator task."));
    EXPECT_TRUE(log.has("ERR: SaveCoordinator::SaveItem::svc: Could not add image 1000 to main sequence."));
}

TEST(SaveCoordinator, NullSequenceIsRefusedAndSaveListKeepsItsOrder)
{
    SaveItem item(ImageDefinition(5, 0), JobScriptRunner(), Ravell::img<unsigned int>(),
                  ImageHandlingStatusUpdater::PreviewTypeUnknown, "", "", SaveItem::ExtraStatusInfoMessage);
    Ravell::img<unsigned short> image;
    EXPECT_EQ(item.pushSaveImage(image, MetaDataMap(), boost::shared_ptr<OutImageSequence>(), "main").getMsg(),
              "Internal error: Empty main image sequence.");
    // The refused image was not added, so the save list is still empty.
    EXPECT_EQ(item.saveListSize(), 0u);
    item.setDefectInfo("pixel 3,4");
    SaveItem copy(item);
    EXPECT_EQ(copy.getDefectInfo(), "pixel 3,4");
    EXPECT_FALSE(copy.isSkippedItem());
    const SaveItem empty;
    // A default item carries -1 for both frame numbers, which keeps it apart from frame 0.
    EXPECT_EQ(empty.getJobFrame(), -1);
    EXPECT_EQ(empty.getAbsFrame(), -1);
}

TEST(SaveCoordinator, PassEndsAfterFramesQueuedDuringAFrameScript)
{
    // Frame 0's script keeps the saving thread busy while frames 1 and 2 are registered; the pass
    // that saves them must still end, or waitForProcessing would wait forever.
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    // With a window of 4, frames 1 and 2 are accepted while frame 0 is still in progress, so this
    // thread is not held.
    SaveCoordinator coordinator(4, nullptr, nullptr);
    JobScriptRunner runner;
    ASSERT_FALSE(runner.startScript("/bin/sleep 0.3", {}).isError());
    SaveItem first = frameItem(0, sequence, runner);
    first.startScript(nullptr);
    EXPECT_FALSE(coordinator.registerItem(first).isError());
    // The pause is shorter than the 0.3 second script, so the next two frames arrive while the
    // saving thread is still busy with frame 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(coordinator.registerItem(frameItem(1, sequence)).isError());
    EXPECT_FALSE(coordinator.registerItem(frameItem(2, sequence)).isError());
    EXPECT_TRUE(finishes([&] { coordinator.waitForProcessing(); }));
    // A second wait with nothing left to do must return as well.
    EXPECT_TRUE(finishes([&] { coordinator.waitForProcessing(); }));
    EXPECT_EQ(sequence->saved(), (std::vector<int>{0, 1, 2}));
    int scriptMs = 0;
    first.waitForScript(scriptMs);
    // The script sleeps for 300 ms; the lower limit of 200 leaves room for inexact timing while
    // still showing that the script ran.
    EXPECT_GE(scriptMs, 200);
}

namespace
{
// Keeps what the saving thread reports.
class RecordingUpdater : public ImageHandlingStatusUpdater
{
public:
    ErrorValue pushMessage(const std::string& text) override { return record("message " + text); }
    ErrorValue pushWarning(const std::string& text) override { return record("warning " + text); }
    // Writes the four numbers in the order frame, total, load, fill, so a line "status 1 1 -1 50"
    // means frame 1, total 1, load -1 and fill 50.
    ErrorValue pushCurrentJobStatus(long frame, long total, long load, long fill) override
    {
        return record("status " + std::to_string(frame) + " " + std::to_string(total) + " " + std::to_string(load) +
                      " " + std::to_string(fill));
    }
    // Keeps only the type, size, byte count and name; the pixel buffer is neither read nor stored.
    ErrorValue pushPreview(char*, PreviewType type, long width, long height, unsigned long bytes,
                           const std::string& name) override
    {
        return record("preview " + std::to_string(type) + " " + std::to_string(width) + "x" + std::to_string(height) +
                      " " + std::to_string(bytes) + " " + name);
    }
    // Every report goes through here under the lock, so lines from the saving thread keep their
    // order and can be read from the test thread.
    ErrorValue record(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
        return ErrorValue();
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};
} // namespace

TEST(SaveCoordinator, ReportsEachSavedFrameToTheStatusUpdater)
{
    testsupport::ScratchDir dir("saving");
    boost::shared_ptr<RecordingSequence> sequence(new RecordingSequence(dir.path()));
    // Declared before the coordinator, which holds a pointer to it, so it is destroyed only after
    // the coordinator.
    RecordingUpdater updater;
    SaveCoordinator coordinator(2, &updater, nullptr);
    static Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned int> preview(1, 2, 3, Ravell::Alignment(64, 1, 0, 1, 1), allocator);
    SaveItem item(ImageDefinition(1000, 0), JobScriptRunner(), preview, ImageHandlingStatusUpdater::PreviewTypeRgba8,
                  "p.png", "late frame", SaveItem::ExtraStatusInfoWarning);
    // An empty image is accepted here; the check in pushSaveImage that another test covers
    // concerns a null sequence.
    ASSERT_FALSE(item.pushSaveImage(Ravell::img<unsigned short>(), MetaDataMap(), sequence, "main").isError());
    EXPECT_FALSE(coordinator.registerItem(item).isError());
    coordinator.waitForProcessing();
    EXPECT_FALSE(coordinator.skipItem(ImageDefinition(1001, 1)).isError());
    // Waits for the skipped frame too, so that its status line is recorded before the comparison.
    coordinator.waitForProcessing();
    // A saved frame reports its file, preview, extra text and status in that order, while the
    // skipped one reports only a status. The preview has 3 columns, 2 rows and 4 bytes per pixel,
    // which makes 24 bytes. The warning counts frames from 1, so job frame 0 appears as frame 1.
    EXPECT_EQ(updater.get(),
              (std::vector<std::string>{"message Saved main image to file 'frame_0'", "preview 2 3x2 24 p.png",
                                        "warning Frame 1 (abs. pos. 1000): late frame", "status 1 1 -1 50",
                                        "status 2 1 -1 50"}));
}

TEST(FileOutputManager, CoordinatorWithWindowTwoAndDirectories)
{
    testsupport::LogLines log;
    testsupport::ScratchDir dir("saving");
    OsState errors;
    FileOutputManager manager(&errors);
    EXPECT_EQ(manager.saveCoordinator()->maxItems(), 2);
    // Purging a coordinator that never received a frame must return and not wait for one.
    manager.purgeQueue();

    // The caller owns the returned handler, hence the unique_ptr. The backslashes in the path are
    // taken as separators, so the directory created is "thumbs" and the file name is left out of
    // it.
    std::unique_ptr<UrlFileAccessHandler> handler(
        manager.createFileAccess("thumbnail", dir.path() + "\\thumbs\\frame.jpg", 0777));
    ASSERT_TRUE(handler);
    EXPECT_TRUE(
        log.has("MSG: OutputManager::createFileAccess: Created thumbnail directory (" + dir.path() + "/thumbs)."));
    // A regular file takes the place of a directory, so "blocker/sub" cannot be created below it.
    testsupport::writeFile(dir.file("blocker"), "x");
    try
    {
        // The failure arrives as a thrown ErrorValue and not as a null result. If nothing is
        // thrown, the delete frees the handler and FAIL reports the test.
        delete manager.createFileAccess("thumbnail", dir.path() + "/blocker/sub/frame.jpg", 0777);
        FAIL() << "no error";
    }
    catch (const ErrorValue& error)
    {
        EXPECT_TRUE(error.isError());
    }
    EXPECT_TRUE(log.has("ERR: OutputManager::createFileAccess: Failed to connect to file system for thumbnail "
                        "directory (" +
                        dir.path() + "/blocker/sub)."));
}
