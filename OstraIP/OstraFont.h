#ifndef OSTRAIP_OSTRAFONT_H
#define OSTRAIP_OSTRAFONT_H

#include <string>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraRGBImg.h"

namespace Ravell
{
// The built-in font's glyphs: codes 32 to 90 in order, 48 x 48 bytes each, row by row, one byte of
// ink coverage (0 .. 255, 16 levels) per pixel.
extern unsigned char tfont48[135936];

struct MatFont
{
    long cellWidth;
    long cellHeight;
    long firstChar;
    long lastChar;
    unsigned char* data;
    // The bitmap drawn for every byte value 0 .. 255.
    unsigned char* glyphs[256];
};

// Text settings: the font, the scale and advance of the size rule, and colours per plane.
class MatText
{
public:
    MatText();

    static const MatFont* getFont48();

    // Sets the scales and the advance factor for a character size in pixels (48: the font's own).
    void setSize(long size);

    // Draws the text (up to its first NUL) into the three planes at the view's row and column;
    // each plane gets foreground[p] * coverage / 255, empty pixels 0.
    template <class T>
    void xprintf(OstraRGBImg<T>& image, long row, long col, const char* text) const;

    const MatFont* font;
    float scaleX;
    float scaleY;
    float advance;
    bool scaled;
    float background[3];
    float foreground[3];
};

// Retired: logs that it is not to be used and changes nothing.
void WriteCenter(matrix<unsigned short>& m, long cropHeight, long cropWidth, std::string fileName);
void WriteCenter(OstraRGBImg<unsigned short>& image, long cropHeight, long cropWidth, std::string fileName);
} // namespace Ravell

#endif
