#include "ImageOutput/OutputGenerator.h"

OutputGenerator::~OutputGenerator() {}
