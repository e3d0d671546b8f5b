#ifndef GUI_BROWSER_SEQUENCEPATH_H
#define GUI_BROWSER_SEQUENCEPATH_H

#include <QString>

#include <string>

// Sequence paths hold one frame-number conversion ("%d" or "%0Nd"); every other '%' of a name on
// disc is written "%%". These helpers never hand a path to printf: names from disc or from the
// user must not act as format directives.
namespace SequencePath
{
// The path of one frame: the first "%d"/"%0Nd" becomes the frame number, "%%" becomes '%', every
// other character is literal. A path without a conversion keeps its characters ("%%" still reads
// as '%').
std::string frameName(const std::string& pattern, int frame);
QString frameName(const QString& pattern, int frame);

// True when the path holds a frame-number conversion.
bool hasFrameConversion(const std::string& pattern);
bool hasFrameConversion(const QString& pattern);

// Every '%' doubled, so that a name from disc reads back as itself.
std::string escape(const std::string& text);
QString escape(const QString& text);

// "%%" back to '%' (names shown to the user).
QString unescape(const QString& text);

// prefix, a zero-padded conversion of `digits` digits and suffix; prefix and suffix are escaped.
QString pattern(const QString& prefix, int digits, const QString& suffix);
} // namespace SequencePath

#endif
