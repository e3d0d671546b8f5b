#ifndef PLUGINS_SENSORCURVES_FRAMEWORK_LUTGENERATOR_H
#define PLUGINS_SENSORCURVES_FRAMEWORK_LUTGENERATOR_H

#include "lut/ZRlut.h"

// Base of every curve table generator: fills its table from its current parameters and owns it.
// Generators are owned and destroyed through their own class, never through this base.
class LutGenerator
{
public:
    LutGenerator() {}
    // Throws ErrorValue on failure.
    virtual void generateLut() = 0;
    // The generator's table, valid while the generator lives.
    virtual ZRlut<unsigned short>* getLut() = 0;

protected:
    ~LutGenerator() {}
};

#endif
