/*
 * Turns the text written by the probe program back into argument and environment lists, which
 * tests can compare with plain vectors.
 */
#ifndef TESTS_SCRIPTS_PROBERECORD_H
#define TESTS_SCRIPTS_PROBERECORD_H

#include "tests/support/TintwerkTestPaths.h"
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace scripttest
{
// What the probe program wrote: its arguments and its environment, in order.
struct ProbeRecord
{
    bool found = false;
    std::vector<std::string> args;
    std::vector<std::string> env;
};

inline ProbeRecord readProbe(const std::string& path)
{
    ProbeRecord record;
    const std::string text = testsupport::readFile(path);
    // An empty record file counts as not found.
    record.found = !text.empty();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        // A line "env:A=1" is kept as "A=1"; an argument line is cut after its first colon, so
        // colons inside the argument survive.
        if (line.compare(0, 4, "env:") == 0)
            record.env.push_back(line.substr(4));
        else if (line.compare(0, 4, "arg ") == 0)
            record.args.push_back(line.substr(line.find(':') + 1));
    }
    return record;
}

inline std::string probe()
{
    return SCRIPT_PROBE;
}
} // namespace scripttest

#endif
