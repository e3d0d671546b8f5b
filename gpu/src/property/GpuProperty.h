#ifndef GPU_PROPERTY_GPUPROPERTY_H
#define GPU_PROPERTY_GPUPROPERTY_H

namespace velora
{
class Gpu;

// The device a GPU object belongs to; fixed for the object's life.
class GpuProperty
{
public:
    explicit GpuProperty(Gpu& gpu) : mGpu(gpu) {}
    GpuProperty(const GpuProperty& other) : mGpu(other.mGpu) {}
    virtual ~GpuProperty() {}

    // The program has one device: assignment keeps the reference.
    GpuProperty& operator=(const GpuProperty&) { return *this; }

    Gpu& gpu() { return mGpu; }
    Gpu& c_gpu() const { return mGpu; }

private:
    Gpu& mGpu;
};
} // namespace velora

#endif
