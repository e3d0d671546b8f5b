#ifndef PLUGINS_LOOK_FRAME_TRIPLETTEXT_H
#define PLUGINS_LOOK_FRAME_TRIPLETTEXT_H

#include <string>

// Red, green and blue as one text of three numbers separated by single blanks, as the host writes
// and stores them ("1.000000 1.000000 1.000000").
namespace TripletText
{
// Splits at each single blank and reads every piece as stream input reads a double; a piece that
// does not begin with a number is skipped, numbers after the third are ignored. Throws ErrorValue
// "Triplet '%s' has fewer than three numbers" and leaves `values` alone when fewer are found.
void read(const std::string& text, double values[3]);
// The three values in a stream's default format (six significant digits), C locale, one blank apart.
std::string write(const double values[3]);
} // namespace TripletText

#endif
