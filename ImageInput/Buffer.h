#ifndef IMAGEINPUT_BUFFER_H
#define IMAGEINPUT_BUFFER_H

#include <cstdint>
#include <mutex>
#include <vector>

#include "ImageInput/BufferElement.h"

// A fixed array of frame slots with a position and an active range [in mark, out mark]. A
// producer fills the slot that peek() returns and calls step(); a consumer reads get().
class Buffer
{
public:
    enum Mode : int
    {
        // Run once to the out mark, then stop.
        Once = 0,
        // Rotate the slots so that the newest frame stays at the out mark.
        Rotate = 1,
        // Loop back to the in mark.
        Loop = 2
    };

    Buffer();
    virtual ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Slots made; fewer than asked when memory runs out. Not locked.
    uint32_t allocate(uint32_t count, uint32_t elementSize, bool clear);
    void deallocate();

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    uint32_t size() const { return m_count; }
    uint32_t elementSize() const { return m_elementSize; }
    long getIn() const { return m_in; }
    long getOut() const { return m_out; }

    void setIn(long value);
    void setOut(long value);
    int position() const;
    void setPosition(int value);

    BufferElement* get(uint32_t index) const;
    BufferElement* get() const;
    BufferElement* peek() const;
    void step();

private:
    long lo() const { return m_in < 0 ? 0 : m_in; }
    long hi() const { return m_out < 0 ? static_cast<long>(m_count) - 1 : m_out; }
    void deleteElements();

    Mode m_mode;
    std::vector<BufferElement*> m_elements;
    int m_position;
    uint32_t m_count;
    uint32_t m_elementSize;
    long m_in;
    long m_out;
    mutable std::mutex m_mutex;
};

#endif
