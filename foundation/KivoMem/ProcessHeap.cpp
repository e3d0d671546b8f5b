/*
 * Applies glibc malloc settings from one table, which also supplies the words that describe them,
 * and trims the heap on request. The environment wins for each setting separately.
 */
#include "foundation/KivoMem/ProcessHeap.h"

#include <malloc.h>

#include <cstdlib>

namespace ProcessHeap
{
namespace
{
struct Setting
{
    int option;
    int value;
    // glibc's name of the same setting in the environment.
    const char* variable;
    const char* text;
};

const Setting settings[] = {
    {M_ARENA_MAX, 1, "MALLOC_ARENA_MAX", "one heap for all threads"},
    {M_MMAP_THRESHOLD, 32 * 1024 * 1024, "MALLOC_MMAP_THRESHOLD_", "blocks up to 32 MiB from the heap"},
    {M_TRIM_THRESHOLD, 256 * 1024 * 1024, "MALLOC_TRIM_THRESHOLD_", "up to 256 MiB free at its top"},
};
} // namespace

void useProgramSettings()
{
    for (const Setting& setting : settings)
    {
        // Setting either threshold through mallopt also turns off glibc's adaptive adjustment.
        if (!std::getenv(setting.variable))
            mallopt(setting.option, setting.value);
    }
}

// With only MALLOC_ARENA_MAX=4 in the environment, the text starts "MALLOC_ARENA_MAX=4
// (environment), blocks up to 32 MiB from the heap".
std::string programSettingsText()
{
    std::string text;
    for (const Setting& setting : settings)
    {
        const char* given = std::getenv(setting.variable);
        text += (text.empty() ? "" : ", ") +
                (given ? std::string(setting.variable) + "=" + given + " (environment)" : std::string(setting.text));
    }
    return text;
}

void giveBackFreed()
{
    // A pad of 0 asks for no spare room at the heap's top.
    malloc_trim(0);
}
} // namespace ProcessHeap
