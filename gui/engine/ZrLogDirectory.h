#ifndef GUI_ENGINE_ZRLOGDIRECTORY_H
#define GUI_ENGINE_ZRLOGDIRECTORY_H

#include <QString>

// The application's log directory with a final separator; "." until the program's start-up sets
// it. File names are appended directly.
extern QString gLogDir;

#endif
