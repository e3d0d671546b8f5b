/*
 * Turns the frames of one root input sequence into textures and decides which buffer they come
 * from. start() only records the frame range and marks the mode as pending; the next texture()
 * call applies it through setMode(), which selects the buffer and starts or stops the prefetch
 * thread. texture() then takes an element from the current buffer, lets the provider convert it
 * and reports progress to the input manager. The state mutex guards the mode, stop and pending
 * flags, while the thread's processing mutex keeps provider changes and buffer allocation out of a
 * running grab.
 */
#include "ImageInput/ReadManager.h"

#include <limits>

#include "ImageInput/InputManager.h"
#include "foundation/MetaData/MetaDataMap.h"

// Passing *this to m_thread only stores a reference; no thread runs until setMode() starts one.
ReadManager::ReadManager(velora::Gpu& gpu, const std::string& type, PerformanceMonitor* monitor)
    : ErrorObject(ErrorObject::Plain, "ReadManager"), m_type(type), m_monitor(monitor), m_gpu(gpu), m_stop(true),
      m_mode(ReadManagerMode::None), m_inputWidth(0), m_inputHeight(0), m_auxValue1(0), m_auxValue2(0),
      m_currentBuffer(&m_liveBuffer), m_recordingBuffer(nullptr), m_builtinProvider(gpu),
      m_provider(&m_builtinProvider), m_firstFrame(-1), m_lastFrame(-1), m_currentFrame(0), m_thread(*this),
      m_modePending(false), m_inputManager(nullptr)
{
    m_liveBuffer.setMode(Buffer::Rotate);
}

ReadManager::~ReadManager()
{
    // The loop reads m_node, m_sequence and m_inputManager, which are declared after m_thread and
    // so destroyed before it. Waiting here, and not only in the destructor of m_thread, keeps them
    // alive until the loop has ended.
    m_thread.join();
}

ErrorValue ReadManager::start(uint32_t first, uint32_t last, uint32_t current)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_stop = false;
    m_modePending = true;
    m_firstFrame = static_cast<int>(first);
    m_lastFrame = static_cast<int>(last);
    m_currentFrame = static_cast<int>(current);
    m_provider->setPerformanceMonitor(m_monitor);
    return ErrorValue();
}

ErrorValue ReadManager::stop()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_stop = true;
    // This only requests the end, so a grab under way may still finish after stop() has returned.
    m_thread.stop();
    return ErrorValue();
}

void ReadManager::setImageProvider(ImageProvider* provider)
{
    if (!provider)
        provider = &m_builtinProvider;
    {
        // The inner block must release this mutex before adjustLiveViewBuffer() locks it again,
        // because a std::mutex cannot be taken twice by one thread.
        std::lock_guard<std::mutex> lock(m_thread.getProcessingMutex());
        m_provider = provider;
        m_thread.changeImageProvider(m_interfaceName, provider);
    }
    adjustLiveViewBuffer();
}

ImageProvider* ReadManager::imageProvider()
{
    return m_provider;
}

ErrorValue ReadManager::setCurrentFrame(uint32_t frame)
{
    // Playback picks the value up at the next texture() call; in the other modes the prefetch
    // thread moves the position instead.
    m_currentFrame = static_cast<int>(frame);
    return ErrorValue();
}

void ReadManager::setInterface(const std::string& name)
{
    m_interfaceName = name;
    std::lock_guard<std::mutex> lock(m_thread.getProcessingMutex());
    m_thread.changeImageProvider(name, m_provider);
}

Buffer* ReadManager::buffer()
{
    return m_currentBuffer;
}

void ReadManager::setInputManager(const ElementIdHashedString& node, const std::string& sequence, InputManager* manager)
{
    // The prefetch thread reads these three fields without a lock, so they must be set before it
    // starts.
    m_node = node;
    m_sequence = sequence;
    m_inputManager = manager;
}

void ReadManager::setInputImageSize(int width, int height, int auxValue1, int auxValue2)
{
    // Unchanged values return early, so repeated calls do not reallocate the live buffer.
    if (width == m_inputWidth && height == m_inputHeight && auxValue1 == m_auxValue1 && auxValue2 == m_auxValue2)
        return;
    m_inputWidth = width;
    m_inputHeight = height;
    m_auxValue1 = auxValue1;
    m_auxValue2 = auxValue2;
    adjustLiveViewBuffer();
}

void ReadManager::getInputImageSize(int& width, int& height, int& auxValue1, int& auxValue2) const
{
    width = m_inputWidth;
    height = m_inputHeight;
    auxValue1 = m_auxValue1;
    auxValue2 = m_auxValue2;
}

long ReadManager::getImageSizeInBytes(int width, int height) const
{
    return m_provider->imageSizeInBytes(m_interfaceName, width, height);
}

void ReadManager::adjustLiveViewBuffer()
{
    std::lock_guard<std::mutex> lock(m_thread.getProcessingMutex());
    const long size = getImageSizeInBytes(m_inputWidth, m_inputHeight);
    // The buffer takes a 32-bit element size. A provider size of 5000000000 bytes exceeds
    // 4294967295, and like a zero or negative size it leads to a request for no elements instead
    // of a truncated size.
    const bool fits = size > 0 && static_cast<uint64_t>(size) <= std::numeric_limits<uint32_t>::max();
    m_liveBuffer.allocate(fits ? 5 : 0, fits ? static_cast<uint32_t>(size) : 0, true);
    m_thread.changeInputSize(m_inputWidth, m_inputHeight);
}

// Requests as many whole frames as fit into the given megabytes and returns the number the buffer
// reports. With 100 megabytes and 2000000 bytes per frame, 104857600 / 2000000 gives 52 frames.
// Returns 0 without touching the buffer if there is none or the frame size is unusable.
uint32_t ReadManager::createRecordingBuffer(int megabytes, bool clear)
{
    if (!m_recordingBuffer)
        return 0;
    const long size = getImageSizeInBytes(m_inputWidth, m_inputHeight);
    if (size <= 0 || static_cast<uint64_t>(size) > std::numeric_limits<uint32_t>::max())
        return 0;
    std::lock_guard<std::mutex> lock(m_thread.getProcessingMutex());
    // In 64 bits: a few gigabytes of recording memory overflow 32.
    uint64_t count = static_cast<uint64_t>(megabytes > 0 ? megabytes : 0) * 1048576ull / static_cast<uint64_t>(size);
    if (count > std::numeric_limits<uint32_t>::max())
        count = std::numeric_limits<uint32_t>::max();
    const uint32_t n = m_recordingBuffer->allocate(static_cast<uint32_t>(count), static_cast<uint32_t>(size), clear);
    // The end frame is inclusive: 52 frames are announced as 0 to 51, and 0 frames as 0 to -1. The
    // processing mutex is still held, so nothing reached from this call on the same thread may
    // lock it again.
    if (m_inputManager)
        m_inputManager->changeRootSequence(m_node, m_sequence, 0, static_cast<int>(n) - 1, "");
    return n;
}

ReadManagerMode::Mode ReadManager::mode()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_mode;
}

bool ReadManager::shouldStop()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_stop;
}

// Stores the mode even if applying it fails, so that texture() can try the same mode again. The
// state mutex is held throughout, so code called from here must not use mode() or shouldStop().
ErrorValue ReadManager::setMode(ReadManagerMode::Mode mode)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_mode = mode;
    ErrorValue result;
    switch (mode)
    {
        case ReadManagerMode::Playback:
            if (!m_recordingBuffer)
            {
                result = ErrorValue("internal error: playback buffer is NULL");
                break;
            }
            m_recordingBuffer->setMode(Buffer::Loop);
            m_currentBuffer = m_recordingBuffer;
            if (m_recordingBuffer->size() == 0)
            {
                result = ErrorValue("Cannot playback, buffer is empty");
                break;
            }
            m_recordingBuffer->setIn(m_firstFrame);
            m_recordingBuffer->setOut(m_lastFrame);
            m_recordingBuffer->setPosition(m_currentFrame);
            // Playback shows frames already recorded, so nothing more needs to be grabbed.
            m_thread.stop();
            break;
        case ReadManagerMode::Record:
            if (!m_recordingBuffer)
            {
                result = ErrorValue("internal error: recording buffer is NULL");
                break;
            }
            if (m_thread.isRunning())
                break;
            // The recording buffer keeps the element size it was allocated with. If the input size
            // or provider has since changed the bytes per frame, createRecordingBuffer() must run
            // again before recording.
            if (static_cast<long>(m_recordingBuffer->elementSize()) != getImageSizeInBytes(m_inputWidth, m_inputHeight))
            {
                result = ErrorValue("Buffer has wrong size, please adjust");
                break;
            }
            m_recordingBuffer->setMode(Buffer::Once);
            m_currentBuffer = m_recordingBuffer;
            m_recordingBuffer->setIn(m_firstFrame);
            m_recordingBuffer->setOut(m_lastFrame);
            // The thread fills the element from peek() and steps afterwards, so the position
            // starts one before the range: a first frame of 10 gives 9.
            m_recordingBuffer->setPosition(m_firstFrame - 1);
            logDebug("setMode: record start %d, end %d, pos %d\n", m_firstFrame, m_lastFrame, m_firstFrame - 1);
            if (m_recordingBuffer->size() == 0)
            {
                result = ErrorValue("Cannot record, recording buffer has not been created");
                break;
            }
            m_thread.start(m_interfaceName, m_provider, m_inputWidth, m_inputHeight);
            break;
        case ReadManagerMode::LiveView:
            m_currentBuffer = &m_liveBuffer;
            m_liveBuffer.setIn(-1);
            m_liveBuffer.setOut(-1);
            m_liveBuffer.setPosition(-1);
            m_thread.start(m_interfaceName, m_provider, m_inputWidth, m_inputHeight);
            break;
        case ReadManagerMode::None:
            break;
        default:
            result = ErrorValue("Invalid mode %d", static_cast<int>(mode));
            break;
    }
    // On an error the flag stays as it was, so a mode left pending by start() is retried at the
    // next texture() call.
    if (!result.isError())
        m_modePending = false;
    return result;
}

// Calls are serialized by the texture mutex. Failures, including a grab error stored by the
// prefetch thread, leave as a thrown ErrorValue.
velora::Texture ReadManager::texture(MetaDataMap& metaData)
{
    std::lock_guard<std::mutex> lock(m_textureMutex);
    bool pending;
    {
        // The flag is copied in its own scope because setMode() and mode() lock the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> state(m_stateMutex);
        pending = m_modePending;
    }
    if (pending)
    {
        ErrorValue e = setMode(mode());
        if (e.isError())
            throw e;
    }
    Buffer* buf = buffer();
    if (!buf)
        throw ErrorValue("No buffer");
    if (m_inputWidth == 0)
        throw ErrorValue("No valid input size specified (input width is zero)");
    if (m_inputHeight == 0)
        throw ErrorValue("No valid input size specified (input height is zero)");
    const ReadManagerMode::Mode current = mode();
    if (current == ReadManagerMode::Playback)
        buf->setPosition(m_currentFrame);
    logDebug("texture: current buffer pos %d\n", buf->position());

    std::unique_ptr<BufferElement> spare;
    BufferElement* element = buf->get();
    if (!element)
    {
        const long size = getImageSizeInBytes(m_inputWidth, m_inputHeight);
        // Without an element in the buffer, a temporary one with the input dimensions goes to the
        // provider; spare owns it until the call returns.
        spare.reset(new BufferElement(static_cast<uint64_t>(size > 0 ? size : 0), true));
        spare->setWidth(m_inputWidth);
        spare->setHeight(m_inputHeight);
        element = spare.get();
    }
    // Assigned before the checks, so the caller has the element's metadata even when one of them
    // throws.
    metaData = element->getMetaData();
    if (element->error().isError())
        throw element->error();
    if (element->width() < 1 || element->height() < 1)
        throw ErrorValue("Buffer is empty.");
    velora::Texture texture(m_gpu);
    ErrorValue e = m_provider->getTexture(*element, texture);
    if (e.isError())
        throw e;
    // The last argument, emit, is true only in playback. In live view and recording the prefetch
    // thread sends the emitting reports, and this one serves the frame rate measurement.
    if (!shouldStop() && m_inputManager)
        m_inputManager->updateRenderProgress(m_node, m_sequence, static_cast<uint32_t>(buf->position()), true,
                                             current == ReadManagerMode::Playback);
    return texture;
}
