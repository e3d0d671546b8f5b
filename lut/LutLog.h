#pragma once

// Log lines of the LUT library go through the process logger, without an
// object prefix.
void lutLogErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void lutLogDbg(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
