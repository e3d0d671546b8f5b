#include "ImageInput/Buffer.h"

#include <algorithm>

Buffer::Buffer() : m_mode(Once), m_position(-1), m_count(0), m_elementSize(0), m_in(-1), m_out(-1) {}

Buffer::~Buffer()
{
    deleteElements();
}

void Buffer::deleteElements()
{
    for (BufferElement* e : m_elements)
        delete e;
    m_elements.clear();
}

uint32_t Buffer::allocate(uint32_t count, uint32_t elementSize, bool clear)
{
    deleteElements();
    m_position = -1;
    m_count = 0;
    m_elementSize = elementSize;
    try
    {
        m_elements.reserve(count);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        try
        {
            m_elements.push_back(new BufferElement(elementSize, clear));
        }
        catch (const ErrorValue&)
        {
            break;
        }
    }
    m_count = static_cast<uint32_t>(m_elements.size());
    m_position = -1;
    return m_count;
}

void Buffer::deallocate()
{
    deleteElements();
    m_count = 0;
    m_elementSize = 0;
    m_position = -1;
}

void Buffer::setIn(long value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_in = value >= static_cast<long>(m_count) ? static_cast<long>(m_count) - 1 : value;
}

void Buffer::setOut(long value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_out = value >= static_cast<long>(m_count) ? static_cast<long>(m_count) - 1 : value;
}

int Buffer::position() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_position;
}

void Buffer::setPosition(int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (value >= static_cast<long>(m_count))
        m_position = static_cast<int>(m_count) - 1;
    else if (value >= -1)
        m_position = value;
}

BufferElement* Buffer::get(uint32_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_count ? m_elements[index] : nullptr;
}

// Reads marks and position under the lock too: the producer moves them from another thread.
BufferElement* Buffer::get() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const long position = m_position;
    if (position < lo() || position > hi() || position >= static_cast<long>(m_count))
        return nullptr;
    return m_elements[position];
}

BufferElement* Buffer::peek() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count == 0)
        return nullptr;
    const long l = lo();
    const long h = hi();
    long index;
    if (m_position < h)
        index = std::min(std::max(static_cast<long>(m_position) + 1, l), h);
    else if (m_mode == Rotate || m_mode == Loop)
        index = l;
    else
        return nullptr;
    if (index < 0 || index >= static_cast<long>(m_count))
        return nullptr;
    return m_elements[index];
}

void Buffer::step()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count == 0)
        return;
    const long l = lo();
    const long h = hi();
    if (m_position < h)
    {
        m_position = static_cast<int>(std::min(std::max(static_cast<long>(m_position) + 1, l), h));
        return;
    }
    switch (m_mode)
    {
        case Once:
            m_position = static_cast<int>(h + 1);
            break;
        case Loop:
            m_position = static_cast<int>(l);
            break;
        case Rotate:
            // A range of one slot has nothing to rotate.
            if (l < h && h < static_cast<long>(m_count))
                std::rotate(m_elements.begin() + l, m_elements.begin() + l + 1, m_elements.begin() + h + 1);
            break;
    }
}
