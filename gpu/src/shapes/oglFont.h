/*
 * Declares a font that is loaded from a path or from memory, given a pixel size, and then used to
 * measure and draw single-byte text. Text goes out in one print call, or through the stream that
 * beginDraw returns, which takes ordinary << output until endDraw is called.
 */
#ifndef GPU_SHAPES_OGLFONT_H
#define GPU_SHAPES_OGLFONT_H

#include "foundation/ErrorValue.h"

#include <sstream>
#include <string>
#include <vector>

// A FreeType font at one pixel size: an alpha texture atlas and one display list per glyph for
// the character codes 32 to 287; single-byte text, bytes below 32 drawn as a space.
class oglFont
{
public:
    oglFont();
    virtual ~oglFont();

    ErrorValue create(const std::string& path);
    ErrorValue create(const void* data, long long size);
    ErrorValue setFontSize(unsigned int size);
    void release();

    bool isValid() const;
    unsigned int fontSize() const { return mFontSize; }
    int height() const;
    int width(const char* text) const;
    int width(const std::string& text) const;
    int advance(unsigned char byte) const;

    // The implicit this counts as argument 1, so the attribute numbers the format string 4 and the
    // first variadic value 5.
    void print(float x, float y, const char* format, ...) const __attribute__((format(printf, 4, 5)));
    void print(float x, float y, const std::string& text) const;

    std::ostringstream& beginDraw(float x, float y);
    void endDraw();
    void renderFontChart(float x, float y) const;

private:
    oglFont(const oglFont&) = delete;
    oglFont& operator=(const oglFont&) = delete;

    void printBytes(float x, float y, const char* text, size_t length) const;
    // Space maps to 0, 'A' (65) to 33 and byte 255 to 223. The unsigned parameter keeps bytes
    // above 127 from turning negative.
    static int glyphIndex(unsigned char byte) { return byte < 32 ? 0 : byte - 32; }

    const void* mFontData;
    long long mFontDataSize;
    std::vector<char> mFileData;
    unsigned int mFontSize;
    unsigned int mListBase;
    int mWidths[256];
    int mAdvances[256];
    int mLineHeight;
    unsigned int mAtlas;
    int mAtlasWidth;
    int mAtlasHeight;
    std::ostringstream mStream;
    float mDrawX;
    float mDrawY;
};

#endif
