#ifndef GUI_TOOLKIT_KIVONUMBERTEXT_H
#define GUI_TOOLKIT_KIVONUMBERTEXT_H

#include <QString>

// How the program reads the numbers a user types and writes the numbers it shows and stores: one
// rule for every field, triplet and row, so that a value is shown and stored alike wherever it is.
namespace KivoNumberText
{
// The number a field with this range and decimals takes of a typed text: one finite number with
// an optional sign, point and exponent and no comma, rounded half away from zero on the digits as
// typed when it has more decimals than the field keeps (decimals < 0: all are kept). False when
// the field takes none; rounded tells whether the text had more decimals.
bool readDouble(const QString& text, double bottom, double top, int decimals, double* value,
                bool* rounded = nullptr);
// The integer of a typed text: a sign and digits only (blanks around them allowed), within the
// range; no group separator, point or exponent.
bool readInteger(const QString& text, int bottom, int top, int* value);

// A double as it is shown: plain decimals without an exponent, as many as it takes to read back
// as the same number, and no sign on a zero.
QString shown(double value);
// The decimals a double keeps in rows and triplets, as stored and as read back.
constexpr int storedDecimals = 6;
// A double as rows and triplets store it: storedDecimals decimals.
QString stored(double value);
// Three numbers as a triplet text stores them: six decimals each, single blanks between.
QString storedTriplet(double red, double green, double blue);
} // namespace KivoNumberText

#endif
