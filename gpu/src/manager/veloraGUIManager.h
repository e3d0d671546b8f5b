/*
 * Gives guiObject::create() a manager to report to. Since add() keeps no pointer, an object may be
 * destroyed without calling remove() first.
 */
#ifndef GPU_MANAGER_VELORAGUIMANAGER_H
#define GPU_MANAGER_VELORAGUIMANAGER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/manager/veloraManager.h"

class guiObject;

// Registration point of GUI objects; keeps no registry.
class veloraGUIManager : public veloraManager
{
public:
    explicit veloraGUIManager(velora::Gpu& gpu) : veloraManager(gpu) {}
    virtual ~veloraGUIManager() {}
    virtual ErrorValue create();

    void add(guiObject& object);
    void remove(guiObject& object);
};

#endif
