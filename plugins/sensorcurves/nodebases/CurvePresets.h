#ifndef PLUGINS_SENSORCURVES_NODEBASES_CURVEPRESETS_H
#define PLUGINS_SENSORCURVES_NODEBASES_CURVEPRESETS_H

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/framework/LutGenerator.h"

#include <string>
#include <vector>

// The steps the curve node bases share around their table: the preset choice and the table files.
namespace CurvePresets
{
enum Preset
{
    Norva,
    R48, // "R48" or "R52"
    Free // "free": the node's own parameters
};

// The preset named by `text`; "R48" and "R52" only `withR48`. False for any other text.
bool parse(const std::string& text, bool withR48, Preset& preset);

// The preset of a table build, logged at debug level as "<owner>::generateLut: Using ..." (`norvaNote`
// follows the Norva text); throws ErrorValue("invalid preset %s") for an unknown one.
Preset chosen(const std::string& text, bool withR48, const char* owner, const std::string& norvaNote = std::string());

// The exposure indices of the table files: 50, 55, ..., 3200.
std::vector<int> tableExposureIndices();

// Builds and writes one table per value with one generator: `configure(generator, value)` sets its
// parameters and returns the file name. The first failure is returned, the files after it are not
// written.
template <class Generator, class Values, class Configure>
ErrorValue writeTables(const Values& values, Configure configure)
{
    try
    {
        Generator generator;
        for (const auto& value : values)
        {
            const std::string name = configure(generator, value);
            LutGenerator& table = generator;
            table.generateLut();
            if (table.getLut()->writeFile(name, ZRlut<unsigned short>::LUT_AUTO) != 0)
                throw ErrorValue("failed to write lut file '%s'", name.c_str());
        }
    }
    catch (const ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}
} // namespace CurvePresets

#endif
