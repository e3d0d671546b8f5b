#ifndef IMAGEINPUT_BUFFERELEMENT_H
#define IMAGEINPUT_BUFFERELEMENT_H

#include <cstdint>
#include <string>

#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"

// One frame slot: a page-aligned pixel block with the image size, channel count, descriptive
// texts, the frame's metadata and the error of the grab that filled it.
class BufferElement
{
public:
    // Throws ErrorValue when the block cannot be allocated.
    BufferElement(uint64_t size, bool clear);
    virtual ~BufferElement();
    BufferElement(const BufferElement&) = delete;
    BufferElement& operator=(const BufferElement&) = delete;

    uint16_t* data() { return m_data; }
    const uint16_t* data() const { return m_data; }
    uint64_t size() const { return m_size; }
    long width() const { return m_width; }
    void setWidth(long w) { m_width = w; }
    long height() const { return m_height; }
    void setHeight(long h) { m_height = h; }
    int channels() const { return m_channels; }
    void setChannels(int c) { m_channels = c; }
    MetaDataMap& getMetaData() { return m_metaData; }
    const std::string& type() const { return m_type; }
    void setType(const std::string& t) { m_type = t; }
    const std::string& device() const { return m_device; }
    void setDevice(const std::string& d) { m_device = d; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& n) { m_name = n; }
    ErrorValue error() const { return m_error; }
    void setError(const ErrorValue& e) { m_error = e; }

    void clear();

private:
    uint16_t* m_data;
    uint64_t m_size;
    std::string m_name;
    std::string m_device;
    std::string m_type;
    long m_width;
    long m_height;
    int m_channels;
    MetaDataMap m_metaData;
    ErrorValue m_error;
};

#endif
