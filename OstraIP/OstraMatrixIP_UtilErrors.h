#ifndef OSTRAIP_OSTRAMATRIXIP_UTILERRORS_H
#define OSTRAIP_OSTRAMATRIXIP_UTILERRORS_H

// Located errors of the matrix utilities (private to their sources).

#include "foundation/ErrorValue.h"

// An error of the given kind with the file, line and method of the place that builds it.
#define UT_ERR(kind, ...) ReturnErrorValue(kind, __FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
// The same for a helper that reports on behalf of its caller (signature: the caller's __PRETTY_FUNCTION__).
#define UT_ERR_FOR(signature, kind, ...) ReturnErrorValue(kind, __FILE__, __LINE__, signature, __VA_ARGS__)
// An error of a called function, with the caller's place appended; the callee's code is kept.
#define UT_CALLED_BY(ev)                                                                                               \
    ErrorValue((ev).getCode(), "%s\n  (called by %s:%d %s)", (ev).getMsg().c_str(),                                    \
               getFileNameFromPath(__FILE__).c_str(), __LINE__,                                                        \
               PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str())

#endif
