#ifndef IMAGEPUMP_IMAGEPUMPVERSION_H
#define IMAGEPUMP_IMAGEPUMPVERSION_H

#include "ImagePump/OstraVersion.h"

// The processing engine's version record, filled from the build and the engine's numbers.
class ImagePumpVersion : public OstraVersionInfo
{
public:
    ImagePumpVersion();
};

#endif
