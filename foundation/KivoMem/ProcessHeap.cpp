#include "foundation/KivoMem/ProcessHeap.h"

#include <malloc.h>

#include <cstdlib>

namespace ProcessHeap
{
namespace
{
const char* const heapCountVariable = "MALLOC_ARENA_MAX";
}

void useProgramSettings()
{
    if (!std::getenv(heapCountVariable))
        mallopt(M_ARENA_MAX, 1);
}

std::string programSettingsText()
{
    const char* given = std::getenv(heapCountVariable);
    return given ? std::string(heapCountVariable) + "=" + given + " (from the environment)"
                 : std::string("one heap for all threads (M_ARENA_MAX 1), glibc's adaptive thresholds");
}

void giveBackFreed()
{
    malloc_trim(0);
}
} // namespace ProcessHeap
