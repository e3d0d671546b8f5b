/*
 * Keeps the registered object in a function-local static, created on first use, and aborts the
 * program on a second registration.
 */
#include "gui/browser/KivoDrInterfaceProvider.h"

#include <cstdio>
#include <cstdlib>

std::unique_ptr<KivoDRInterface>& KivoDrInterfaceProvider::instance()
{
    static std::unique_ptr<KivoDRInterface> registered;
    return registered;
}

void KivoDrInterfaceProvider::refuseSecondRegistration()
{
    std::fputs("KivoDrInterfaceProvider: an interface is registered already\n", stderr);
    std::abort();
}
