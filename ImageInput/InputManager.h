#ifndef IMAGEINPUT_INPUTMANAGER_H
#define IMAGEINPUT_INPUTMANAGER_H

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "IpGraph/InputManagerInterface.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorObject.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/MovingAverage.h"

class Buffer;
class ReadManager;
class PerformanceMonitor;
class PerformanceSensor;

// The engine's registry of root input sequences: per root node its named sequences with frame
// range, current frame, mode, activity, out port, ring buffer and optional read manager. It gates
// frame moves against frame processing and measures the image-processing frame rate.
class InputManager : public ErrorObject, public InputManagerInterface
{
public:
    enum Mode : int
    {
        ModeNone = 0,
        ModePlayback = 1,
        ModeRecord = 2,
        ModeLiveView = 3
    };

    struct RootInputSequence
    {
        RootInputSequence(ReadManager* readManager, const std::string& outPort);

        int useCount;
        std::unique_ptr<Buffer> buffer;
        uint32_t startFrame;
        uint32_t endFrame;
        uint32_t currentFrame;
        ReadManager* readManager;
        Mode mode;
        bool active;
        std::string outPort;
    };

    typedef std::map<std::string, RootInputSequence> SequenceMap;
    typedef std::map<ElementIdHashedString, SequenceMap> Registry;

    typedef boost::function<void(const ElementIdHashedString&, const std::string&)> SequenceCallback;
    typedef boost::function<void(const ElementIdHashedString&, const std::string&, uint32_t, uint32_t, uint32_t,
                                 uint32_t, const std::string&)>
        ChangedCallback;
    typedef boost::function<void(const ElementIdHashedString&, const std::string&, bool)> ActivationCallback;
    typedef boost::function<void(const ElementIdHashedString&, const std::string&, uint32_t, uint32_t, uint32_t, bool)>
        ProgressCallback;

    // Holds the frame gate for its lifetime; the engine keeps one while it runs one frame.
    class SequenceLocker
    {
    public:
        explicit SequenceLocker(InputManager* manager);
        virtual ~SequenceLocker();
        SequenceLocker(const SequenceLocker&) = delete;
        SequenceLocker& operator=(const SequenceLocker&) = delete;

    private:
        InputManager* m_manager;
        uint64_t m_hold;
    };

    // Marks which registered root nodes take part in the coming renders.
    class RootNodeActivator
    {
    public:
        RootNodeActivator(InputManager* manager, const std::vector<ElementIdHashedString>& roots);
        virtual ~RootNodeActivator();
    };

    explicit InputManager(PerformanceMonitor* monitor);
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    void addRootSequence(const ElementIdHashedString& node, const std::string& sequence, std::string outPort,
                         ReadManager* readManager);
    void removeRootSequence(const ElementIdHashedString& node, const std::string& sequence);
    void changeRootSequence(const ElementIdHashedString& node, const std::string& sequence, int start, int end,
                            const std::string& text);
    bool hasRootSequence(const ElementIdHashedString& node) override;
    std::vector<std::string> getRootSequences(const ElementIdHashedString& node) override;
    std::vector<ReadManager*> getReadManager(const ElementIdHashedString& node);
    ReadManager* getReadManager(const ElementIdHashedString& node, const std::string& sequence);
    Buffer* getBuffer(const ElementIdHashedString& node, const std::string& sequence);
    uint32_t getStartFrame(const ElementIdHashedString& node, const std::string& sequence);
    uint32_t getEndFrame(const ElementIdHashedString& node, const std::string& sequence);
    uint32_t getCurrentFrame(const ElementIdHashedString& node, const std::string& sequence);
    Mode getMode(const ElementIdHashedString& node, const std::string& sequence);
    std::string getOutPort(const ElementIdHashedString& node, const std::string& sequence) override;
    boost::any createImageMetaData(const std::string& nodeType, const std::string& nodeName, const std::string& outPort,
                                   const std::string& sequence) override;

    ErrorValue setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode, uint32_t start,
                       uint32_t end, uint32_t current);
    ErrorValue setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode, uint32_t current);
    ErrorValue setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode);
    void setCurrentFrame(uint32_t frame, Mode mode);
    void setCurrentFrame(const ElementIdHashedString& node, const std::string& sequence, uint32_t frame);
    void stopAll();
    void updateRenderProgress(const ElementIdHashedString& node, const std::string& sequence, uint32_t frame,
                              bool bench, bool emit);
    ErrorValue setupReadManager(const ElementIdHashedString& node, const std::string& sequence,
                                SequenceMap::iterator entry);

    // Each returns the connection, so a receiver that goes first can disconnect.
    boost::signals2::connection onRootSequenceAdded(const SequenceCallback& callback);
    boost::signals2::connection onRootSequenceRemoved(const SequenceCallback& callback);
    boost::signals2::connection onRootSequenceChanged(const ChangedCallback& callback);
    boost::signals2::connection onRootSequenceActivationChanged(const ActivationCallback& callback);
    boost::signals2::connection onRenderProgress(const ProgressCallback& callback);

    // For tests and the interface: state of the frame gate and the counters.
    bool isFrameGateHeld() const;
    uint32_t reportCount() const;
    uint32_t activeRootCount() const;
    int useCount(const ElementIdHashedString& node, const std::string& sequence);
    PerformanceSensor* fpsSensor() const { return m_fpsSensor.get(); }

private:
    // The sequence lock: released by a completing progress report, which may come from another
    // thread than the holder's. Every hold has a generation number, so a second or stale release
    // never ends a hold that was taken since.
    class FrameGate
    {
    public:
        uint64_t acquire(bool frameHold);
        void release(uint64_t hold);
        // A completing report ends the engine's frame hold, or a hold of the reporting thread.
        void releaseOnFrameComplete();
        bool held() const;

    private:
        mutable std::mutex m_mutex;
        std::condition_variable m_cond;
        bool m_held = false;
        bool m_frameHold = false;
        uint64_t m_generation = 0;
        std::thread::id m_holder;
    };

    RootInputSequence* find(const ElementIdHashedString& node, const std::string& sequence);
    ErrorValue setModeLocked(const ElementIdHashedString& node, const std::string& sequence, Mode mode, int form,
                             uint32_t start, uint32_t end, uint32_t current);

    struct Signals;

    PerformanceMonitor* m_monitor;
    mutable std::recursive_mutex m_registryMutex;
    Registry m_registry;
    uint32_t m_reportCount;
    uint32_t m_activeRootCount;
    FrameGate m_gate;
    bool m_benchStartPending;
    Kivo::HighPerfTimer m_benchTimer;
    Kivo::MovingAverage m_benchAverage;
    std::unique_ptr<PerformanceSensor> m_fpsSensor;
    std::unique_ptr<Signals> m_signals;
};

#endif
