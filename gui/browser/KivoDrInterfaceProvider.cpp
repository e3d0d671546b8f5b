#include "gui/browser/KivoDrInterfaceProvider.h"

std::unique_ptr<KivoDRInterface>& KivoDrInterfaceProvider::instance()
{
    static std::unique_ptr<KivoDRInterface> registered;
    return registered;
}
