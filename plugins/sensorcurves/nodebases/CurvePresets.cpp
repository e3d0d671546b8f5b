/*
 * Maps a preset text to an enum value, logs the choice for a table build, and lists the exposure
 * steps of the table files.
 */
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

#include "foundation/LoggerSingleton.h"

namespace CurvePresets
{
bool parse(const std::string& text, bool withR48, Preset& preset)
{
    // The comparison is exact, including case. When no text matches, preset stays unwritten, so a
    // caller must check the result before reading it.
    if (text == "Norva")
        preset = Norva;
    else if (withR48 && (text == "R48" || text == "R52"))
        preset = R48;
    else if (text == "free")
        preset = Free;
    else
        return false;
    return true;
}

Preset chosen(const std::string& text, bool withR48, const char* owner, const std::string& norvaNote)
{
    Preset preset;
    if (!parse(text, withR48, preset))
        throw ErrorValue("invalid preset %s", text.c_str());
    BasicLogger* log = LoggerSingleton::Instance();
    if (preset == Norva)
        log->logDbg("%s::generateLut: Using preset 'Norva'%s", owner, norvaNote.c_str());
    else if (preset == R48)
        log->logDbg("%s::generateLut: Using preset 'R48/R52'", owner);
    else
        log->logDbg("%s::generateLut: Using custom parameters", owner);
    return preset;
}

std::vector<int> tableExposureIndices()
{
    std::vector<int> indices;
    // Both ends are included: (3200 - 50) / 5 + 1 = 631 values.
    for (int asa = 50; asa <= 3200; asa += 5)
        indices.push_back(asa);
    return indices;
}
} // namespace CurvePresets
