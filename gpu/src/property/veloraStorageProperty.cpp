/*
 * Turns a type_info into a readable name, falling back to the raw name when demangling fails.
 */
#include "gpu/src/property/veloraStorageProperty.h"

#include <memory>

namespace velora
{
std::string demangledTypeName(const std::type_info& info)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(info.name());
}
} // namespace velora
