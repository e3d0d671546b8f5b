/*
 * Ties a manager to one Gpu, passed by reference at construction and handed on to GpuProperty.
 */
#ifndef GPU_MANAGER_VELORAMANAGER_H
#define GPU_MANAGER_VELORAMANAGER_H

#include "gpu/src/property/GpuProperty.h"

// Base of the per-device managers.
class veloraManager : public velora::GpuProperty
{
public:
    explicit veloraManager(velora::Gpu& gpu) : velora::GpuProperty(gpu) {}
    virtual ~veloraManager() {}
};

#endif
