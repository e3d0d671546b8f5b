/*
 * Gives tests an image provider with predictable frames, counted calls and stalls under the test's
 * control. A test sets a hold flag before the call it wants to stall, uses waitInGrab() to learn
 * that a grab has begun, and ends the stall with release(). The mutex and the one condition
 * variable coordinate the hold flags and inGrab, while the counters are atomic so that a test can
 * read them without the lock.
 */
#ifndef TESTS_IMAGEINPUT_TESTPROVIDERS_H
#define TESTS_IMAGEINPUT_TESTPROVIDERS_H

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "ImageInput/ImageProvider.h"

// Fills every sample of a frame with its running number (1, 2, ...); can be held inside a grab
// or inside create() until the test lets it go.
class FrameNumberProvider : public ImageProvider
{
public:
    explicit FrameNumberProvider(velora::Gpu& gpu) : ImageProvider(gpu) {}

    std::string name() override { return "Frame Numbers"; }
    long imageSizeInBytes(const std::string&, long width, long height) override { return width * height * 2; }
    ErrorValue create() override
    {
        ++creates;
        waitWhileHeld(holdCreate);
        return failCreate ? ErrorValue("no device") : ErrorValue();
    }
    ErrorValue open(const std::string&) override
    {
        ++opens;
        return ErrorValue();
    }
    ErrorValue close() override
    {
        ++closes;
        return ImageProvider::close();
    }
    ErrorValue doGrabImage(BufferElement& element) override
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            inGrab = true;
            cond.notify_all();
        }
        // The block above has to end first, because waitWhileHeld() locks the same non-recursive
        // mutex.
        waitWhileHeld(holdGrab);
        // The cast keeps the low 16 bits, so frame 65536 would be filled with 0.
        const uint16_t value = static_cast<uint16_t>(++frames);
        for (uint64_t i = 0; i < element.size() / 2; ++i)
            element.data()[i] = value;
        std::lock_guard<std::mutex> lock(mutex);
        inGrab = false;
        return ErrorValue();
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdCreate = false;
        holdGrab = false;
        cond.notify_all();
    }
    void waitInGrab()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cond.wait(lock, [this] { return inGrab; });
    }

    std::atomic<int> frames{0};
    std::atomic<int> creates{0};
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    bool holdCreate = false;
    bool holdGrab = false;
    bool failCreate = false;
    bool inGrab = false;
    std::mutex mutex;
    std::condition_variable cond;

private:
    void waitWhileHeld(bool& flag)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before sleeping, so a cleared flag returns at once.
        cond.wait(lock, [&flag] { return !flag; });
    }
};

#endif
