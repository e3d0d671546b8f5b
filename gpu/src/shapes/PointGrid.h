#ifndef GPU_SHAPES_POINTGRID_H
#define GPU_SHAPES_POINTGRID_H

#include "foundation/ErrorValue.h"
#include "gpu/src/Tuple.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"

namespace velora
{
// The cached display list of a point grid.
class PointGridStorage : public veloraManagedStorage
{
public:
    PointGridStorage() : displayList(0), created(false), gridSize(0, 0) {}
    virtual ~PointGridStorage() {}

    unsigned int displayList;
    bool created;
    Tuple2<int> gridSize;
};

// One point per texel at a given step over a rectangle texture, cached per grid size.
class PointGrid : public GpuProperty, public veloraStorageProperty<PointGridStorage>
{
public:
    explicit PointGrid(Gpu& gpu);
    virtual ~PointGrid() {}

    ErrorValue render(int width, int height, int step);

    PointGridStorage* shape_storage() { return storage(); }
};
} // namespace velora

#endif
