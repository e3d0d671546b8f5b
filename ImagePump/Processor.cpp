/*
 * Ties the shared message channel to its hub; processing is left to derived classes.
 */
#include "ImagePump/Processor.h"

Processor::Processor(NodeComHub* hub) : channel(hub) {}

Processor::~Processor() {}
