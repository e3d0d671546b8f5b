#ifndef IMAGEPUMP_OSTRAVERSION_H
#define IMAGEPUMP_OSTRAVERSION_H

#include <string>

// The engine library's version numbers.
long GetOstraBuildType();
long GetOstraBuildNr();
long GetOstraVersionMajor();
long GetOstraVersionMinor();
long GetOstraVersionEdit();

// A version record and the texts made from it.
class OstraVersionInfo
{
public:
    OstraVersionInfo();
    virtual ~OstraVersionInfo();

    // "debug", "hotfix", "beta", "release" for 0 to 3, else "build type %i".
    std::string GetBuildTypeAsText() const;
    // major.minor.edit "b" build number.
    std::string GetStdVersionId() const;
    std::string GetVersionString(bool extended) const;

    std::string name;
    std::string sourceTree;
    std::string buildDate;
    std::string compiler;
    std::string codeName;
    int buildType;
    unsigned long buildNr;
    unsigned long major;
    unsigned long minor;
    unsigned long edit;
    bool valid;
};

#endif
