/*
 * Checks and stores the five numbers that describe a matrix layout, and compares and prints them.
 * The two start alignments must be at least 1; the other three fields are taken as given. Copy
 * construction runs through assignment, so a copy passes the same check of its source as an
 * assignment does.
 */
#include "OstraIP/OstraAlignment.h"

#include <sstream>

namespace Ravell
{
Alignment::Alignment() : imagestart(64), scanlinestart(16), linepadding(0), linegranularity(8), extralines(1) {}

Alignment::Alignment(SInt imagestart_, SInt scanlinestart_, SInt linepadding_, SInt linegranularity_, SInt extralines_)
{
    if (scanlinestart_ < 1)
        throw ErrorValue("invalid alignment: scanlinestart shall _not_ be < 1! (is %d)", (int)scanlinestart_);
    if (imagestart_ < 1)
        throw ErrorValue("invalid alignment: imagestart shall _not_ be < 1! (is %d)", (int)imagestart_);
    imagestart = imagestart_;
    scanlinestart = scanlinestart_;
    linepadding = linepadding_;
    linegranularity = linegranularity_;
    extralines = extralines_;
}

// The fields are public and may have changed since construction, so a source is checked again at
// each copy.
void Alignment::checkSource(const Alignment& src)
{
    if (src.scanlinestart < 1)
        throw ErrorValue("invalid alignment (%s): scanlinestart shall _not_ be < 1!", src.asText().c_str());
    if (src.imagestart < 1)
        throw ErrorValue("invalid alignment (%s): imagestart shall _not_ be < 1!", src.asText().c_str());
}

Alignment::Alignment(const Alignment& other)
{
    *this = other;
}

Alignment& Alignment::operator=(const Alignment& other)
{
    // Checked before the first store, so a throw leaves this object's fields as they were.
    checkSource(other);
    imagestart = other.imagestart;
    scanlinestart = other.scanlinestart;
    linepadding = other.linepadding;
    linegranularity = other.linegranularity;
    extralines = other.extralines;
    return *this;
}

bool Alignment::operator==(const Alignment& o) const
{
    return imagestart == o.imagestart && scanlinestart == o.scanlinestart && linepadding == o.linepadding &&
           linegranularity == o.linegranularity && extralines == o.extralines;
}

std::string Alignment::asText() const
{
    std::ostringstream os;
    os << "(" << imagestart << "," << scanlinestart << "," << linepadding << "," << linegranularity << "," << extralines
       << ")";
    return os.str();
}
} // namespace Ravell
