/*
 * Declares the reader of one root input sequence, which combines a live buffer, a recording buffer
 * supplied from outside and a prefetch thread. Callers set the provider, interface and image size,
 * choose a mode and range, and then fetch frames through texture(). The thread calls back into
 * this class for the current buffer and the input manager, so several fields are shared between
 * threads.
 */
#ifndef IMAGEINPUT_READMANAGER_H
#define IMAGEINPUT_READMANAGER_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "ImageInput/Buffer.h"
#include "ImageInput/ReadManagerThread.h"
#include "ImageInput/TestPatternProvider.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorObject.h"
#include "gpu/src/texture/Texture.h"

class InputManager;
class MetaDataMap;
class PerformanceMonitor;

namespace ReadManagerMode
{
// The numbers match those of InputManager::Mode, for example 2 for recording in both; keep the two
// in step.
enum Mode : int
{
    None = 0,
    Playback = 1,
    Record = 2,
    LiveView = 3
};
} // namespace ReadManagerMode

// Reads the frames of one root input sequence ahead of their use: a five-frame live ring, an
// optional recording buffer and a prefetch thread that fills them through an image provider.
class ReadManager : public ErrorObject
{
public:
    ReadManager(velora::Gpu& gpu, const std::string& type, PerformanceMonitor* monitor);
    ~ReadManager() override;
    ReadManager(const ReadManager&) = delete;
    ReadManager& operator=(const ReadManager&) = delete;

    // Does not launch the prefetch thread; the mode takes effect at the next texture() call.
    virtual ErrorValue start(uint32_t first, uint32_t last, uint32_t current);
    virtual ErrorValue stop();
    // Null selects the built-in test pattern provider. Another provider stays owned by the caller
    // and must outlive its use here.
    virtual void setImageProvider(ImageProvider* provider);
    virtual ImageProvider* imageProvider();
    virtual ErrorValue setCurrentFrame(uint32_t frame);
    virtual ErrorValue setMode(ReadManagerMode::Mode mode);
    virtual void setInterface(const std::string& name);
    // An override may return null: texture() then throws, and the prefetch loop ends.
    virtual Buffer* buffer();

    void setInputManager(const ElementIdHashedString& node, const std::string& sequence, InputManager* manager);
    void setPerformanceMonitor(PerformanceMonitor* monitor) { m_monitor = monitor; }
    PerformanceMonitor* performanceMonitor() const { return m_monitor; }
    void setRecordingBuffer(Buffer* buffer) { m_recordingBuffer = buffer; }
    InputManager* inputManager() const { return m_inputManager; }
    const ElementIdHashedString& nodeId() const { return m_node; }
    const std::string& sequenceId() const { return m_sequence; }
    const std::string& type() const { return m_type; }
    Buffer& liveBuffer() { return m_liveBuffer; }
    ReadManagerThread& prefetchThread() { return m_thread; }

    void setInputImageSize(int width, int height, int auxValue1, int auxValue2);
    void getInputImageSize(int& width, int& height, int& auxValue1, int& auxValue2) const;
    long getImageSizeInBytes(int width, int height) const;
    void adjustLiveViewBuffer();
    uint32_t createRecordingBuffer(int megabytes, bool clear);
    ReadManagerMode::Mode mode();
    bool shouldStop();
    // The frame at the current buffer position as a texture; throws ErrorValue.
    velora::Texture texture(MetaDataMap& metaData);

private:
    std::string m_type;
    PerformanceMonitor* m_monitor;
    velora::Gpu& m_gpu;
    // Guards m_stop, m_mode and m_modePending. It is taken after m_textureMutex, never before it.
    std::mutex m_stateMutex;
    std::mutex m_textureMutex;
    bool m_stop;
    ReadManagerMode::Mode m_mode;
    int m_inputWidth;
    int m_inputHeight;
    int m_auxValue1;
    int m_auxValue2;
    Buffer m_liveBuffer;
    // Atomic because setMode() switches it while the prefetch thread reads it through buffer().
    std::atomic<Buffer*> m_currentBuffer;
    // Not owned; null until setRecordingBuffer() is called, and playback and recording fail
    // without it.
    Buffer* m_recordingBuffer;
    TestPatternProvider m_builtinProvider;
    // Never null, since it starts at m_builtinProvider and setImageProvider() replaces null with
    // that.
    ImageProvider* m_provider;
    // First and last frame are both part of the range; -1 stands until start() sets them.
    int m_firstFrame;
    int m_lastFrame;
    std::atomic<int> m_currentFrame;
    ReadManagerThread m_thread;
    std::string m_interfaceName;
    // Set by start() and cleared by a setMode() that succeeds.
    bool m_modePending;
    ElementIdHashedString m_node;
    std::string m_sequence;
    InputManager* m_inputManager;
};

#endif
