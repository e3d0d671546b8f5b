#pragma once

#include <cstddef>
#include <string>

#include "foundation/ErrorValue.h"

template <class T>
class ZRlut;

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

// The most bytes a file with such a table holds: 64 for each of its words, with the white space
// about it and remarks, some ten times what the longest table takes.
constexpr unsigned long long mostBytes = 64ull * mostWords;

// The words of a text.
unsigned long long wordCount(const char* text, std::size_t length);

// Refuses a table file of more than mostBytes by its size alone, unread; no error for any other
// file, or for a name that is no regular file.
ErrorValue sizeRefusal(const std::string& fileName);

// Refuses a table file of more than mostBytes by its size alone, and otherwise reads it only as far
// as it takes to know whether it holds more than mostWords words, so that a file far too long is
// refused before anything reads it whole. No error when it is within both, or is no regular file,
// or cannot be read: its reader then says why.
ErrorValue fileRefusal(const std::string& fileName);

// Reads a tone-map file's list of values into a table of one channel. Of a list of 4096 values or
// more, as many as the tone map's curve has, the first 4096 are the table and whatever follows
// them is ignored, as Load Tone Map File always read its file. A shorter list holds as many
// entries as it has values, up to the first word that is none (or its end); what follows is a
// remark, unless the list breaks off there: a value further on, outside remarks ("#" to the end of
// its line), or a word glued to the last value ("4.5", "12abc"), is a list broken midway, refused
// with the parser's word for the value it cannot read. Refused unless a tone map takes the list's
// size; the table is unchanged then.
ErrorValue readValueList(const std::string& text, ZRlut<unsigned short>& table);
} // namespace LookTableSize
