#ifndef IMAGEINPUT_IMAGEPROVIDER_H
#define IMAGEINPUT_IMAGEPROVIDER_H

#include <memory>
#include <mutex>
#include <string>

#include "ImageInput/BufferElement.h"
#include "foundation/ErrorValue.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/MovingAverage.h"
#include "gpu/src/texture/Texture.h"

class PerformanceMonitor;
class PerformanceSensor;

namespace velora
{
class Gpu;
}

// A source of frames for a read manager's prefetch thread: opens a named interface (a file or a
// device), grabs one frame at a time into a buffer element, measures its frame rate and turns a
// filled element into a texture. Concrete providers supply name, frame size and the grab.
class ImageProvider
{
public:
    explicit ImageProvider(velora::Gpu& gpu);
    virtual ~ImageProvider();
    ImageProvider(const ImageProvider&) = delete;
    ImageProvider& operator=(const ImageProvider&) = delete;

    virtual ErrorValue create();
    virtual ErrorValue destroy();
    virtual std::string name() = 0;
    virtual long imageSizeInBytes(const std::string& interfaceName, long width, long height) = 0;
    virtual void addPerformanceSensor();
    virtual ErrorValue open(const std::string& interfaceName);
    virtual ErrorValue doGrabImage(BufferElement& element) = 0;
    virtual ErrorValue close();
    virtual ErrorValue createTexture(long width, long height, velora::Texture& texture);

    void setPerformanceMonitor(PerformanceMonitor* monitor);
    ErrorValue grabImage(const std::string& interfaceName, BufferElement& element);
    ErrorValue getTexture(BufferElement& element, velora::Texture& texture);

    const std::string& currentInterface() const { return m_currentInterface; }
    bool isOpen() const { return m_open; }
    PerformanceSensor* sensor() const { return m_sensor.get(); }

protected:
    static ErrorValue checkElement(const BufferElement& element);

    std::mutex m_mutex;
    std::string m_currentInterface;
    bool m_open;
    velora::Gpu& m_gpu;
    velora::Texture m_texture;
    PerformanceMonitor* m_monitor;
    Kivo::HighPerfTimer m_timer;
    Kivo::MovingAverage m_average;
    bool m_timing;
    std::unique_ptr<PerformanceSensor> m_sensor;
};

#endif
