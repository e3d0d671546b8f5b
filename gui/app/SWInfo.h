#ifndef GUI_APP_SWINFO_H
#define GUI_APP_SWINFO_H

#include <QString>

// The program's constants, the same set for every part of the program.
namespace SWInfo
{
extern const QString ApplicationName;
extern const QString NameOfExecutable;
extern const QString NameOfLogFile;
extern const QString OrgName;
} // namespace SWInfo

#endif
