#include "ImageInput/ImageProvider.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>

#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"

ImageProvider::ImageProvider(velora::Gpu& gpu)
    : m_open(false), m_gpu(gpu), m_texture(gpu), m_monitor(nullptr), m_average(0.05), m_timing(false)
{
}

ImageProvider::~ImageProvider() {}

ErrorValue ImageProvider::create()
{
    return ErrorValue();
}

ErrorValue ImageProvider::destroy()
{
    if (m_timing && m_sensor)
    {
        m_sensor->setValue(0);
        m_timing = false;
    }
    ErrorValue e;
    if (m_open)
        e = close();
    return e.propagate("Error destroying image provider.");
}

void ImageProvider::addPerformanceSensor()
{
    // A new monitor replaces the sensor registered with the old one.
    if (m_monitor)
        m_sensor.reset(new PerformanceSensor(name().c_str(), m_monitor, false));
}

ErrorValue ImageProvider::open(const std::string&)
{
    return ErrorValue();
}

ErrorValue ImageProvider::close()
{
    m_currentInterface.clear();
    m_open = false;
    return ErrorValue();
}

ErrorValue ImageProvider::createTexture(long width, long height, velora::Texture& texture)
{
    texture = velora::Texture(m_gpu);
    return texture.create(static_cast<int>(width), static_cast<int>(height), 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST,
                          GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
}

void ImageProvider::setPerformanceMonitor(PerformanceMonitor* monitor)
{
    if (monitor == m_monitor)
        return;
    m_monitor = monitor;
    addPerformanceSensor();
}

ErrorValue ImageProvider::checkElement(const BufferElement& element)
{
    if (element.width() < 1 || element.height() < 1)
        return ErrorValue("Image size is invalid.");
    if (element.size() == 0)
        return ErrorValue("Element buffer size is invalid.");
    if (!element.data())
        return ErrorValue("Element buffer is invalid.");
    return ErrorValue();
}

ErrorValue ImageProvider::grabImage(const std::string& interfaceName, BufferElement& element)
{
    ErrorValue e = checkElement(element);
    if (e.isError())
        return e;
    if (interfaceName != m_currentInterface)
    {
        if (m_open)
        {
            e = close();
            if (e.isError())
                return e;
        }
        e = open(interfaceName);
        if (e.isError())
            return e;
        m_currentInterface = interfaceName;
        m_open = true;
    }
    element.setName(name());
    element.setDevice(interfaceName);
    element.setType("");
    element.setChannels(1);
    e = doGrabImage(element);
    if (m_sensor)
    {
        if (m_timing)
        {
            m_average.addValue(m_timer.diff_msec_restart());
            const double avg = m_average.getMovingAverage();
            m_sensor->setValue(avg > 0 ? 1000.0 / avg : 0.0);
        }
        else
        {
            m_timer.cleartime();
            m_average.restart();
            m_timing = true;
        }
    }
    return e.propagate("%s failed", name().c_str());
}

ErrorValue ImageProvider::getTexture(BufferElement& element, velora::Texture& texture)
{
    ErrorValue e = checkElement(element);
    if (!e.isError())
    {
        if (!(m_texture.isValid() && m_texture.width() == element.width() && m_texture.height() == element.height() &&
              m_texture.internalFormat().planes() == element.channels()))
            e = createTexture(element.width(), element.height(), m_texture);
    }
    if (!e.isError())
    {
        veloraMemoryManager* mm = m_gpu.memoryManager();
        void* pointer = nullptr;
        e = mm->map(m_texture, pointer, veloraMemoryManager::WRITE);
        if (!e.isError())
        {
            memcpy(pointer, element.data(),
                   static_cast<size_t>(std::min<uint64_t>(m_texture.sizeInBytes(), element.size())));
            e = mm->unmap(m_texture, veloraMemoryManager::WRITE);
        }
    }
    if (e.isError())
        return e.propagate("Failed providing texture for buffer.");
    texture = m_texture;
    return e;
}
