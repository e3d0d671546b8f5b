#include "ImageInput/BufferElement.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

BufferElement::BufferElement(uint64_t size, bool clear)
    : m_data(nullptr), m_size(size), m_name("undefined"), m_device("undefined"), m_type("undefined"), m_width(0),
      m_height(0), m_channels(1)
{
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        page = 4096;
    void* block = nullptr;
    try
    {
        // A zero-byte request still yields a block that can be freed.
        int rc = posix_memalign(&block, static_cast<size_t>(page), size > 0 ? static_cast<size_t>(size) : 1);
        if (rc != 0)
            throw ErrorValue("Failed allocating %llu bytes for buffer element: %s",
                             static_cast<unsigned long long>(size), strerror(rc));
    }
    catch (const std::bad_alloc&)
    {
        throw ErrorValue("Failed allocating %llu bytes for buffer element.", static_cast<unsigned long long>(size));
    }
    m_data = static_cast<uint16_t*>(block);
    if (clear)
        this->clear();
}

BufferElement::~BufferElement()
{
    free(m_data);
}

void BufferElement::clear()
{
    if (m_data && m_size > 0)
        memset(m_data, 0, static_cast<size_t>(m_size));
}
