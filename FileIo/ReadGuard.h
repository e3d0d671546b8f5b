#ifndef FILEIO_READGUARD_H
#define FILEIO_READGUARD_H

#include <functional>
#include <string>

#include "foundation/ErrorValue.h"

class ErrorObject;

// Runs the body of a reader's read(): a thrown ErrorValue or running out of memory ("Out of memory.")
// becomes its error; an error is logged through `log` and propagated as
// "Failed to read <format> file <fileName>.".
ErrorValue guardedRead(const ErrorObject& log, const char* format, const std::string& fileName,
                       const std::function<ErrorValue()>& body);

#endif
