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
        // Callers already hold the registered object: a second one must never replace it.
        if (instance())
            refuseSecondRegistration();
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
    // Ends the program with a message, in every build type.
    [[noreturn]] static void refuseSecondRegistration();
};

#endif
