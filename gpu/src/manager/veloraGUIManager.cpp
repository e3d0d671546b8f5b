/*
 * Accepts objects without storing them, so create() has nothing to prepare.
 */
#include "gpu/src/manager/veloraGUIManager.h"

ErrorValue veloraGUIManager::create()
{
    return ErrorValue();
}

void veloraGUIManager::add(guiObject&) {}

void veloraGUIManager::remove(guiObject&) {}
