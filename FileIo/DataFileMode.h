#ifndef FILEIO_DATAFILEMODE_H
#define FILEIO_DATAFILEMODE_H

// Permissions asked for when an image file is created: readable and writable by all, never
// executable; the process umask takes away what the site does not allow.
constexpr int kDataFileMode = 0666;

#endif
