#ifndef GUI_APP_ZRVERSION_H
#define GUI_APP_ZRVERSION_H

#include "ImagePump/OstraVersion.h"

#include <string>

// The application's version record.
class ZrVersion : public OstraVersionInfo
{
public:
    explicit ZrVersion(const std::string& name);
};

// Texts the build fills in (generated at configure time, so compiled objects stay cacheable).
namespace ZrVersionBuild
{
const char* sourceTree();
const char* buildDate();
const char* compiler();
} // namespace ZrVersionBuild

#endif
