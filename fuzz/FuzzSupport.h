#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

// Shared by every fuzz target: a scratch folder for APIs that take file names, and quiet logs.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz
{
// The process's scratch folder (in /dev/shm when there is one), removed when the process exits.
const std::string& scratchDir();
// Writes the bytes to the file name inside the scratch folder and returns its full path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
// Console logging off: a run feeds millions of inputs and every refused one logs.
void quietLogs();
} // namespace fuzz

#endif
