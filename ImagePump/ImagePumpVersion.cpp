/*
 * Fills the inherited version fields once, in the constructor, from compile-time macros and the
 * GetOstra functions.
 */
#include "ImagePump/ImagePumpVersion.h"

// The build supplies where the sources came from.
#ifndef IMAGEPUMP_SOURCE_TREE
#define IMAGEPUMP_SOURCE_TREE "unknown"
#endif

ImagePumpVersion::ImagePumpVersion()
{
    name = "ImagePump";
    sourceTree = IMAGEPUMP_SOURCE_TREE;
    // The moment this source file was compiled: a build that does not recompile it keeps the
    // earlier value.
    buildDate = __DATE__ " " __TIME__;
    compiler = __VERSION__;
    buildType = static_cast<int>(GetOstraBuildType());
    buildNr = static_cast<unsigned long>(GetOstraBuildNr());
    major = static_cast<unsigned long>(GetOstraVersionMajor());
    minor = static_cast<unsigned long>(GetOstraVersionMinor());
    edit = static_cast<unsigned long>(GetOstraVersionEdit());
    valid = true;
}
