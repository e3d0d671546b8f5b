#pragma once

#include <cstddef>
#include <string>

#include "foundation/ErrorValue.h"

// How large a look table a tone map takes: one of 2 to 65536 entries, which it brings to the 4096
// entries of its curve (a single entry gives no step to rescale by). The tone-map node and every
// way the window takes a table keep this one rule.
namespace LookTableSize
{
constexpr unsigned long fewestEntries = 2;
constexpr unsigned long mostEntries = 65536;

// No error for a table of so many entries; otherwise "luts with %lu values are not supported".
ErrorValue refusal(unsigned long entries);

// The most words (runs of characters that are no white space) a file with such a table holds: five
// for an entry of four channels and its index, and room for a look file's other values and for
// remarks.
constexpr unsigned long long mostWords = 5ull * mostEntries + 4096;

// The words of a text.
unsigned long long wordCount(const char* text, std::size_t length);

// Reads a table file only as far as it takes to know whether it holds more than mostWords words, so
// that a file of millions of values is refused before anything reads it whole. No error when it
// holds no more, or is no regular file, or cannot be read: its reader then says why.
ErrorValue fileRefusal(const std::string& fileName);
} // namespace LookTableSize
