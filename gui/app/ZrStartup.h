#ifndef GUI_APP_ZRSTARTUP_H
#define GUI_APP_ZRSTARTUP_H

#include "foundation/ErrorValue.h"
#include "gui/engine/ZrLogDirectory.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <string>

class KivoMessageBox;
class OstraVersionInfo;
class QFile;
class QMessageLogContext;

// Start-up state shared by the program entry, the message handler and the main window.
extern QFile* gLogFile;
extern bool gShowErrorMsg;
extern KivoMessageBox* gMessagebox;
extern std::string appName;

namespace ZrStartup
{
// What the command line asks for.
struct Settings
{
    int remoteControlPort = 0;
    QString startupFile;
    bool noEditing = false;
    bool databaseDialog = false;
    bool debug = false;
};

// The examined command line: the texts to print, and whether the program ends here and with which code.
struct CommandLine
{
    Settings settings;
    std::string out;
    std::string err;
    bool exit = false;
    int exitCode = 0;
};

CommandLine parseCommandLine(int argc, char** argv, const OstraVersionInfo& version);

// Whether the interface can open its display: an X server is reachable, or another Qt platform
// was chosen explicitly.
bool displayAvailable();

// Where log and database live: the application's data directory with a final "/". The
// organisation and application names must be set before.
QString settingsDirectory();

// Log file names in a directory.
QString liveLogPath(const QString& directory);
QString rotatedLogPath(const QString& directory, int number);

// Live files above this size are rotated before use.
const qint64 LogSizeLimit = 10485760;

// Opens the live log in the directory for appending, rotating it first when it grew above the
// limit. No file (null) when it cannot be opened; an error only when the rotated file cannot be
// opened again.
ErrorValue openInterfaceLog(const QString& directory, std::unique_ptr<QFile>& file);

// Whether this start goes on: the first instance always, a further one when the user agrees.
bool confirmInstance(bool anotherInstanceRuns);

// Tells the user that start-up or the event loop ended with an error; returns the exit code (1).
int reportCaughtError(const ErrorValue& error);

// From now on the wait cursor shows while a statement of the interface thread waits for another
// connection's lock on the job database.
void showLockWaits();

// The process-wide Qt message handler: warnings and above to the console and the log file.
void myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);

// One log line without time stamp: " [" name " " tag "] !!! " message; empty for dropped levels.
QString levelTag(QtMsgType type);
} // namespace ZrStartup

#endif
