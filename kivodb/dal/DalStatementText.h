#pragma once

#include <string>

namespace dal
{
// The statement as an error message quotes it: a text or blob literal longer than a few characters
// is cut to its beginning followed by "...", so that a statement that carries a whole document
// still reads as one statement. backslashEscapes: a backslash escapes the next character in a
// literal (MySQL), else only a doubled quote does (SQLite). The statement sent is never changed.
std::string shownStatement(const std::string& sql, bool backslashEscapes);
} // namespace dal
