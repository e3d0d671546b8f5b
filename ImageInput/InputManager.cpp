#include "ImageInput/InputManager.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <algorithm>

#include "FileIo/ImageMetaData.h"
#include "ImageInput/Buffer.h"
#include "ImageInput/ReadManager.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"

struct InputManager::Signals
{
    boost::signals2::signal<void(const ElementIdHashedString&, const std::string&)> added;
    boost::signals2::signal<void(const ElementIdHashedString&, const std::string&)> removed;
    boost::signals2::signal<void(const ElementIdHashedString&, const std::string&, uint32_t, uint32_t, uint32_t,
                                 uint32_t, const std::string&)>
        changed;
    boost::signals2::signal<void(const ElementIdHashedString&, const std::string&, bool)> activation;
    boost::signals2::signal<void(const ElementIdHashedString&, const std::string&, uint32_t, uint32_t, uint32_t, bool)>
        progress;
};

// ---- frame gate

uint64_t InputManager::FrameGate::acquire(bool frameHold)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cond.wait(lock, [this] { return !m_held; });
    m_held = true;
    m_frameHold = frameHold;
    m_holder = std::this_thread::get_id();
    return ++m_generation;
}

void InputManager::FrameGate::release(uint64_t hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held || m_generation != hold)
        return;
    m_held = false;
    m_cond.notify_all();
}

void InputManager::FrameGate::releaseOnFrameComplete()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_held || !(m_frameHold || m_holder == std::this_thread::get_id()))
        return;
    m_held = false;
    m_cond.notify_all();
}

bool InputManager::FrameGate::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

// ---- scope objects

InputManager::SequenceLocker::SequenceLocker(InputManager* manager) : m_manager(manager), m_hold(0)
{
    if (m_manager)
        m_hold = m_manager->m_gate.acquire(true);
}

InputManager::SequenceLocker::~SequenceLocker()
{
    if (m_manager)
        m_manager->m_gate.release(m_hold);
}

InputManager::RootNodeActivator::RootNodeActivator(InputManager* manager,
                                                   const std::vector<ElementIdHashedString>& roots)
{
    if (!manager)
        return;
    std::lock_guard<std::recursive_mutex> lock(manager->m_registryMutex);
    manager->m_reportCount = 0;
    manager->m_activeRootCount = 0;
    for (auto& node : manager->m_registry)
    {
        const bool active = std::find(roots.begin(), roots.end(), node.first) != roots.end();
        if (active)
            ++manager->m_activeRootCount;
        for (auto& seq : node.second)
        {
            if (seq.second.active == active)
                continue;
            seq.second.active = active;
            manager->m_signals->activation(node.first, seq.first, active);
        }
    }
}

InputManager::RootNodeActivator::~RootNodeActivator() {}

// ---- manager

InputManager::RootInputSequence::RootInputSequence(ReadManager* readManager, const std::string& outPort)
    : useCount(1), buffer(new Buffer()), startFrame(0), endFrame(0), currentFrame(0), readManager(readManager),
      mode(ModeNone), active(false), outPort(outPort)
{
}

InputManager::InputManager(PerformanceMonitor* monitor)
    : ErrorObject(ErrorObject::Plain, "InputManager"), m_monitor(monitor), m_reportCount(0), m_activeRootCount(0),
      m_benchStartPending(false), m_benchAverage(0.05),
      m_fpsSensor(new PerformanceSensor("Image processing fps", monitor, false)), m_signals(new Signals())
{
}

InputManager::~InputManager()
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    for (auto& node : m_registry)
        for (auto& seq : node.second)
            if (seq.second.readManager)
                seq.second.readManager->stop();
    m_registry.clear();
    m_fpsSensor.reset();
}

InputManager::RootInputSequence* InputManager::find(const ElementIdHashedString& node, const std::string& sequence)
{
    auto n = m_registry.find(node);
    if (n == m_registry.end())
        return nullptr;
    auto s = n->second.find(sequence);
    return s == n->second.end() ? nullptr : &s->second;
}

void InputManager::addRootSequence(const ElementIdHashedString& node, const std::string& sequence, std::string outPort,
                                   ReadManager* readManager)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
        SequenceMap& sequences = m_registry[node];
        auto it = sequences.find(sequence);
        if (it == sequences.end())
            sequences.emplace(std::piecewise_construct, std::forward_as_tuple(sequence),
                              std::forward_as_tuple(readManager, outPort));
        else
            ++it->second.useCount;
        if (readManager)
        {
            readManager->setInputManager(node, sequence, this);
            readManager->setPerformanceMonitor(m_monitor);
        }
    }
    m_signals->added(node, sequence);
}

void InputManager::removeRootSequence(const ElementIdHashedString& node, const std::string& sequence)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
        auto n = m_registry.find(node);
        if (n == m_registry.end())
            return;
        auto s = n->second.find(sequence);
        if (s == n->second.end())
            return;
        if (s->second.useCount-- == 1)
        {
            n->second.erase(s);
            if (n->second.empty())
                m_registry.erase(n);
        }
    }
    m_signals->removed(node, sequence);
}

void InputManager::changeRootSequence(const ElementIdHashedString& node, const std::string& sequence, int start,
                                      int end, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    if (!seq)
        return;
    seq->startFrame = static_cast<uint32_t>(start);
    seq->endFrame = static_cast<uint32_t>(end);
    if (seq->currentFrame < seq->startFrame || seq->currentFrame > seq->endFrame)
        seq->currentFrame = 0;
    m_signals->changed(node, sequence, seq->startFrame, seq->endFrame, seq->buffer->size(), 0, text);
}

bool InputManager::hasRootSequence(const ElementIdHashedString& node)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    auto n = m_registry.find(node);
    return n != m_registry.end() && !n->second.empty();
}

std::vector<std::string> InputManager::getRootSequences(const ElementIdHashedString& node)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    std::vector<std::string> names;
    auto n = m_registry.find(node);
    if (n != m_registry.end())
        for (auto& s : n->second)
            names.push_back(s.first);
    return names;
}

std::vector<ReadManager*> InputManager::getReadManager(const ElementIdHashedString& node)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    std::vector<ReadManager*> managers;
    auto n = m_registry.find(node);
    if (n != m_registry.end())
        for (auto& s : n->second)
            if (s.second.readManager)
                managers.push_back(s.second.readManager);
    return managers;
}

ReadManager* InputManager::getReadManager(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->readManager : nullptr;
}

Buffer* InputManager::getBuffer(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->buffer.get() : nullptr;
}

uint32_t InputManager::getStartFrame(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->startFrame : 0;
}

uint32_t InputManager::getEndFrame(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->endFrame : 0;
}

uint32_t InputManager::getCurrentFrame(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->currentFrame : 0;
}

InputManager::Mode InputManager::getMode(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->mode : ModeNone;
}

std::string InputManager::getOutPort(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->outPort : std::string();
}

int InputManager::useCount(const ElementIdHashedString& node, const std::string& sequence)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    return seq ? seq->useCount : 0;
}

boost::any InputManager::createImageMetaData(const std::string& nodeType, const std::string& nodeName,
                                             const std::string& outPort, const std::string& sequence)
{
    return boost::any(boost::shared_ptr<ImageMetaData>(new ImageMetaData(nodeType, nodeName, outPort, sequence)));
}

ErrorValue InputManager::setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode,
                                 uint32_t start, uint32_t end, uint32_t current)
{
    return setModeLocked(node, sequence, mode, 1, start, end, current);
}

ErrorValue InputManager::setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode,
                                 uint32_t current)
{
    return setModeLocked(node, sequence, mode, 2, 0, 0, current);
}

ErrorValue InputManager::setMode(const ElementIdHashedString& node, const std::string& sequence, Mode mode)
{
    return setModeLocked(node, sequence, mode, 3, 0, 0, 0);
}

ErrorValue InputManager::setModeLocked(const ElementIdHashedString& node, const std::string& sequence, Mode mode,
                                       int form, uint32_t start, uint32_t end, uint32_t current)
{
    const uint64_t hold = m_gate.acquire(false);
    ErrorValue result;
    {
        std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
        auto n = m_registry.find(node);
        if (n == m_registry.end())
            result = ErrorValue("Node '%s' not found", node.asText().c_str());
        else
        {
            auto s = n->second.find(sequence);
            if (s == n->second.end())
                result = ErrorValue("Sequence '%s' not found", sequence.c_str());
            else
            {
                RootInputSequence& seq = s->second;
                seq.mode = mode;
                if (form == 1)
                {
                    seq.startFrame = start;
                    seq.endFrame = end;
                }
                if (form <= 2)
                    seq.currentFrame = current;
                if (seq.readManager)
                    result = setupReadManager(node, sequence, s);
                else if (form == 1)
                {
                    seq.buffer->setIn(start);
                    seq.buffer->setOut(end);
                    seq.buffer->setPosition(static_cast<int>(current));
                }
                else if (form == 2)
                    seq.buffer->setPosition(static_cast<int>(current));
                if (!result.isError())
                {
                    if (mode == ModePlayback || mode == ModeRecord)
                        m_benchStartPending = true;
                    updateRenderProgress(node, sequence, seq.currentFrame, false, true);
                }
            }
        }
    }
    m_gate.release(hold);
    return result;
}

ErrorValue InputManager::setupReadManager(const ElementIdHashedString&, const std::string&, SequenceMap::iterator entry)
{
    RootInputSequence& seq = entry->second;
    ReadManager* rm = seq.readManager;
    if (!rm)
        return ErrorValue();
    switch (seq.mode)
    {
        case ModeNone:
        case ModeLiveView:
        {
            ErrorValue e = rm->stop();
            if (!e.isError())
                e = rm->setCurrentFrame(seq.currentFrame);
            return e;
        }
        case ModePlayback:
        case ModeRecord:
            return rm->start(seq.startFrame, seq.endFrame, seq.currentFrame);
    }
    return ErrorValue();
}

void InputManager::setCurrentFrame(uint32_t frame, Mode mode)
{
    const uint64_t hold = m_gate.acquire(false);
    {
        std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
        for (auto& node : m_registry)
            for (auto& s : node.second)
            {
                RootInputSequence& seq = s.second;
                if (seq.active)
                {
                    seq.currentFrame = frame;
                    seq.mode = mode;
                }
                if (seq.mode != ModeNone)
                    continue;
                if (seq.readManager)
                    seq.readManager->setCurrentFrame(frame);
                else
                    seq.buffer->setPosition(static_cast<int>(frame));
            }
    }
    m_gate.release(hold);
}

void InputManager::setCurrentFrame(const ElementIdHashedString& node, const std::string& sequence, uint32_t frame)
{
    const uint64_t hold = m_gate.acquire(false);
    {
        std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
        RootInputSequence* seq = find(node, sequence);
        if (seq)
        {
            seq->currentFrame = frame;
            if (seq->readManager)
                seq->readManager->setCurrentFrame(frame);
            else
                seq->buffer->setPosition(static_cast<int>(frame));
        }
    }
    m_gate.release(hold);
}

void InputManager::stopAll()
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    for (auto& node : m_registry)
        for (auto& s : node.second)
        {
            if (s.second.readManager)
                s.second.readManager->stop();
            s.second.mode = ModeNone;
        }
}

void InputManager::updateRenderProgress(const ElementIdHashedString& node, const std::string& sequence, uint32_t frame,
                                        bool bench, bool emit)
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    RootInputSequence* seq = find(node, sequence);
    if (!seq)
        return;
    seq->currentFrame = frame;
    if (seq->mode == ModeNone || seq->mode == ModeLiveView)
        m_fpsSensor->setValue(0);
    ++m_reportCount;
    const bool complete = m_reportCount >= m_activeRootCount;
    if (complete)
    {
        m_reportCount = 0;
        m_gate.releaseOnFrameComplete();
        if (bench && seq->mode != ModeNone)
        {
            logDebug("updateRenderProgress: mode = %d", static_cast<int>(seq->mode));
            if (m_benchStartPending)
            {
                logDebug("updateRenderProgress: init frame bench");
                m_benchTimer.cleartime();
                m_benchStartPending = false;
                m_benchAverage.restart();
                m_fpsSensor->setValue(0);
            }
            else
            {
                // A bench never started gives no sample; its first call starts it.
                const double ms = m_benchTimer.diff_msec_restart();
                if (ms > 0)
                {
                    m_benchAverage.addValue(ms);
                    m_fpsSensor->setValue(1000.0 / m_benchAverage.getMovingAverage());
                }
            }
        }
    }
    if (emit)
        m_signals->progress(node, sequence, frame, seq->startFrame, seq->endFrame, complete);
}

boost::signals2::connection InputManager::onRootSequenceAdded(const SequenceCallback& callback)
{
    return m_signals->added.connect(callback);
}

boost::signals2::connection InputManager::onRootSequenceRemoved(const SequenceCallback& callback)
{
    return m_signals->removed.connect(callback);
}

boost::signals2::connection InputManager::onRootSequenceChanged(const ChangedCallback& callback)
{
    return m_signals->changed.connect(callback);
}

boost::signals2::connection InputManager::onRootSequenceActivationChanged(const ActivationCallback& callback)
{
    return m_signals->activation.connect(callback);
}

boost::signals2::connection InputManager::onRenderProgress(const ProgressCallback& callback)
{
    return m_signals->progress.connect(callback);
}

bool InputManager::isFrameGateHeld() const
{
    return m_gate.held();
}

uint32_t InputManager::reportCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    return m_reportCount;
}

uint32_t InputManager::activeRootCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_registryMutex);
    return m_activeRootCount;
}
