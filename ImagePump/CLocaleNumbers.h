#ifndef IMAGEPUMP_CLOCALENUMBERS_H
#define IMAGEPUMP_CLOCALENUMBERS_H

// Number texts of processing documents always use "." as the decimal point, whatever locale
// the application set; these read them without touching the process's locale.

namespace CLocaleNumbers
{
// As atof: leading blanks, the longest readable prefix, 0 when nothing reads.
double toDouble(const char* text);
// As atoi: leading blanks and sign, decimal digits up to the first other character.
int toInt(const char* text);
// As strtod: the end of what was read in `end`.
double toDouble(const char* text, char** end);
long toLong(const char* text, char** end);
} // namespace CLocaleNumbers

#endif
