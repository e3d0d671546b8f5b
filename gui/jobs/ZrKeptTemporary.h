#ifndef GUI_JOBS_ZRKEPTTEMPORARY_H
#define GUI_JOBS_ZRKEPTTEMPORARY_H

#include <ctime>

namespace Zr
{
// The hidden files under which kept grades are written before they get their names, in a folder
// that workstations may share. A writer locks its temporary as soon as it has created it and
// holds the lock until the temporary's name is gone, so that a later keep, here or on another
// workstation, tells a file that a killed quit left from one that is still being written.
namespace ZrKeptTemporary
{
// The temporary's name in its folder, as a QTemporaryFile template.
extern const char* const Pattern;

// Taken by the writer on the temporary it has just created, before it writes; held until that
// file is closed. False where the file system refuses locks: its temporaries are then protected
// by their age alone.
bool holdWhileWriting(int fd);

// Removes from the folder (an open descriptor of it) each temporary that no writer holds and whose
// last change lies more than an hour before `newest`, a time of the same file system's clock (the
// caller's own temporary's). The number removed.
int clearLeftovers(int folder, const timespec& newest);
} // namespace ZrKeptTemporary
} // namespace Zr

#endif
