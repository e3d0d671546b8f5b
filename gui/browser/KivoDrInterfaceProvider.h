#ifndef GUI_BROWSER_KIVODRINTERFACEPROVIDER_H
#define GUI_BROWSER_KIVODRINTERFACEPROVIDER_H

#include "gui/browser/KivoDRInterface.h"

#include <cassert>
#include <memory>

// Holds the process's one file-information object, registered once at start-up.
class KivoDrInterfaceProvider
{
public:
    KivoDrInterfaceProvider() = delete;

    template <class T>
    static void registerKivoDrInterface()
    {
        assert(!instance() && "KivoDrInterfaceProvider: an interface is registered already");
        instance().reset(new T());
    }

    static KivoDRInterface* getKivoDrInterface()
    {
        assert(instance() && "KivoDrInterfaceProvider: no interface registered");
        return instance().get();
    }

    // Whether an interface is registered (callers that may run before start-up ends).
    static bool isRegistered() { return static_cast<bool>(instance()); }

private:
    static std::unique_ptr<KivoDRInterface>& instance();
};

#endif
