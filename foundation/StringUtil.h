#ifndef FOUNDATION_STRINGUTIL_H
#define FOUNDATION_STRINGUTIL_H

// <cstdio> brings glibc's int asprintf(char**, const char*, ...); the std::string form below
// differs in its parameter types, so every call resolves to exactly one of the two.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ErrorValue.h"

// The formatted text of any length; empty when it cannot be formatted.
std::string asprintf(const char* format, ...) KIVO_PRINTF_FMT(1, 2);

// malloc'ed copy of at most n characters; the caller frees it.
char* as_strndup(const char* text, unsigned long n);
int as_strreplace(std::string& text, const std::string& from, const std::string& to);
long as_str2long(const std::string& text);
void as_strtrimleft(std::string& text);
void as_strtrimright(std::string& text);
void as_strtrim(std::string& text);
std::vector<std::string> as_strsplit(const std::string& separator, const std::string& text);
// The text with & < > " ' replaced by their HTML entities, for reports shown as HTML.
std::string as_strhtmlescape(const std::string& text);

#endif
