/*
 * Defines the program's fixed names, among them those for the window title and log file.
 */
#include "gui/app/SWInfo.h"

namespace SWInfo
{
const QString ApplicationName = QStringLiteral("KIVO Tint Werk beta");
const QString NameOfExecutable = QStringLiteral("KIVOTintwerk");
const QString NameOfLogFile = QStringLiteral("KIVOTintwerk.log");
const QString OrgName = QStringLiteral("KIVO");
} // namespace SWInfo
