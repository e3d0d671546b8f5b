/*
 * Renders text from a font file or memory buffer with FreeType and fixed-function GL. create only
 * stores the font data; setFontSize then rasterizes 256 glyphs into one alpha texture and compiles
 * a display list with a textured quad for each. print and the beginDraw/endDraw pair replay those
 * lists, moving the matrix by each glyph's advance. Until a size is set, the font is not valid:
 * measuring gives 0 and print draws nothing. Creation, drawing and destruction need the GL context
 * that holds the texture and lists.
 */
#include "gpu/src/shapes/oglFont.h"

#include "gpu/src/GpuError.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

FT_Library g_FreetypeLibrary = nullptr;

namespace
{
std::once_flag g_freetypeOnce;

// One FreeType library serves all fonts, and call_once keeps it to one start even when fonts are
// constructed on several threads. A library that is still null is reported later by setFontSize.
void initFreetype()
{
    std::call_once(g_freetypeOnce, [] { FT_Init_FreeType(&g_FreetypeLibrary); });
}

const int kGlyphs = 256;

// Pushes the model-view matrix moved to (x, y) and turns on the blended atlas texture.
void pushAtlasDrawing(float x, float y, unsigned int atlas)
{
    // Leaves the matrix pushed and blending and texturing on; the caller has to undo both.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glActiveTextureARB(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace

oglFont::oglFont()
    : mFontData(nullptr), mFontDataSize(0), mFontSize(1), mListBase(0), mLineHeight(0), mAtlas(0), mAtlasWidth(256),
      mAtlasHeight(16), mDrawX(0), mDrawY(0)
{
    std::fill(mWidths, mWidths + kGlyphs, 0);
    std::fill(mAdvances, mAdvances + kGlyphs, 0);
    initFreetype();
}

oglFont::~oglFont()
{
    release();
}

// Reads the whole file into mFileData, which the font owns, because FreeType reads from that
// memory in each setFontSize. If the file cannot be opened or sized, the present font stays as it
// was.
ErrorValue oglFont::create(const std::string& path)
{
    try
    {
        FILE* file = fopen(path.c_str(), "rb");
        if (!file)
            throw ErrorValue("Error opening file for reading.");
        struct stat info;
        long long size = 0;
        if (fstat(fileno(file), &info) == 0)
            size = info.st_size;
        if (size <= 0)
        {
            fclose(file);
            throw ErrorValue("Could not determine file size.");
        }
        std::vector<char> data(static_cast<size_t>(size));
        size_t got = fread(data.data(), 1, data.size(), file);
        fclose(file);
        data.resize(got);
        mFileData.swap(data);
        velora::throwIfError(create(mFileData.data(), static_cast<long long>(mFileData.size())));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error loading font %s.", path.c_str());
    }
    return ErrorValue();
}

// Keeps the pointer, not a copy, so the caller's buffer must outlive the last setFontSize call.
// Existing glyphs are released, and the font stays unusable until a size is set.
ErrorValue oglFont::create(const void* data, long long size)
{
    if (isValid())
        release();
    mFontData = data;
    mFontDataSize = size;
    return ErrorValue();
}

// The atlas stands for the whole set of glyph resources: setFontSize stores it only when
// everything has been built.
bool oglFont::isValid() const
{
    return mAtlas != 0 && glIsTexture(mAtlas);
}

int oglFont::height() const
{
    return isValid() ? mLineHeight : 0;
}

// Frees the GL objects and clears the metrics but keeps the font data, so setFontSize can build
// the glyphs again. Clearing the names makes a second call harmless.
void oglFont::release()
{
    if (mListBase != 0 && glIsList(mListBase))
        glDeleteLists(mListBase, kGlyphs);
    mListBase = 0;
    if (mAtlas != 0 && glIsTexture(mAtlas))
    {
        GLuint name = mAtlas;
        glDeleteTextures(1, &name);
    }
    mAtlas = 0;
    mLineHeight = 0;
    std::fill(mWidths, mWidths + kGlyphs, 0);
    std::fill(mAdvances, mAdvances + kGlyphs, 0);
}

// Works in two passes: the first measures the glyphs to find the line height and atlas size, the
// second draws them and records the quads. The old glyphs are released first, so after a failure
// the font is not valid.
ErrorValue oglFont::setFontSize(unsigned int size)
{
    FT_Face face = nullptr;
    try
    {
        if (isValid())
            release();
        if (!mFontData || mFontDataSize <= 0)
            throw ErrorValue("Font buffer has not been set or is invalid.");
        if (!g_FreetypeLibrary || FT_New_Memory_Face(g_FreetypeLibrary, static_cast<const FT_Byte*>(mFontData),
                                                     static_cast<FT_Long>(mFontDataSize), 0, &face) != 0)
        {
            face = nullptr;
            throw ErrorValue("Could not create font.");
        }
        if (!(face->face_flags & FT_FACE_FLAG_SCALABLE) || !(face->face_flags & FT_FACE_FLAG_HORIZONTAL))
            throw ErrorValue("Invalid font.");
        FT_Set_Pixel_Sizes(face, size, 0);

        int maxAscent = 0, maxDescent = 0, rows = 1, freeSpace = 256;
        int widths[kGlyphs], advances[kGlyphs];
        for (int i = 0; i < kGlyphs; ++i)
        {
            // A glyph that fails to load keeps width and advance 0 and takes no room in the atlas.
            widths[i] = advances[i] = 0;
            if (FT_Load_Char(face, i + 32, FT_LOAD_RENDER) != 0)
                continue;
            FT_GlyphSlot g = face->glyph;
            // FreeType gives the advance in 64ths of a pixel. The quad starts at the bitmap's left
            // edge rather than at the glyph origin, so the left bearing is taken off: an advance
            // of 640 with a bearing of 1 gives 10 - 1 = 9.
            advances[i] = static_cast<int>(g->advance.x / 64) - g->bitmap_left;
            widths[i] = static_cast<int>(g->bitmap.width);
            maxAscent = std::max(maxAscent, g->bitmap_top);
            // The part of the bitmap below the baseline: 14 rows with a top of 11 reach 3 pixels
            // down.
            maxDescent = std::max(maxDescent, static_cast<int>(g->bitmap.rows) - g->bitmap_top);
            // Wraps by the same rule as the second pass; if the two differed, the row count would
            // no longer match the atlas height.
            if (widths[i] > freeSpace)
            {
                ++rows;
                freeSpace = 256;
            }
            freeSpace -= widths[i];
        }
        int lineHeight = maxAscent + maxDescent;
        int atlasWidth = 256, atlasHeight = 16;
        // Doubles from 16, so the height stays a power of two: a line height of 20 with 5 rows
        // needs 100 and gets 128.
        while (atlasHeight < lineHeight * rows)
            atlasHeight *= 2;
        std::vector<unsigned char> atlas(static_cast<size_t>(atlasWidth) * atlasHeight, 0);

        GLuint base = glGenLists(kGlyphs);
        // penY is the baseline of the current atlas row, so the row's top edge lies at penY -
        // maxAscent.
        int penX = 0, penY = maxAscent;
        for (int i = 0; i < kGlyphs; ++i)
        {
            FT_UInt index = FT_Get_Char_Index(face, i + 32);
            bool rendered = FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0 &&
                            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
            if (256 - penX < widths[i])
            {
                penX = 0;
                penY += lineHeight;
            }
            float left = static_cast<float>(penX) / atlasWidth;
            float right = static_cast<float>(penX + widths[i]) / atlasWidth;
            float top = static_cast<float>(penY - maxAscent) / atlasHeight;
            float bottom = top + static_cast<float>(lineHeight) / atlasHeight;
            // The quad is as wide as the bitmap but a full line high, which puts the baselines of
            // all glyphs at the same height. Its origin is the top left corner, with y growing
            // towards the bottom of the glyph.
            glNewList(base + i, GL_COMPILE);
            glBegin(GL_QUADS);
            glTexCoord2f(left, top);
            glVertex2i(0, 0);
            glTexCoord2f(left, bottom);
            glVertex2i(0, lineHeight);
            glTexCoord2f(right, bottom);
            glVertex2i(widths[i], lineHeight);
            glTexCoord2f(right, top);
            glVertex2i(widths[i], 0);
            glEnd();
            glEndList();
            if (rendered)
            {
                const FT_Bitmap& bitmap = face->glyph->bitmap;
                int bitmapTop = face->glyph->bitmap_top;
                // Limited to the measured width, so that a glyph cannot write into its neighbour's
                // cell.
                int copyWidth = std::min(static_cast<int>(bitmap.width), widths[i]);
                for (int j = 0; j < static_cast<int>(bitmap.rows); ++j)
                {
                    // Aligns the bitmap on the baseline: with penY 15 and a top of 12, its first
                    // line lands in atlas row 3.
                    int row = penY + j - bitmapTop;
                    if (row < 0 || row >= atlasHeight)
                        continue;
                    // Steps by pitch, since a bitmap row in memory can be longer than its visible
                    // width.
                    const unsigned char* source = bitmap.buffer + static_cast<long>(j) * bitmap.pitch;
                    for (int k = 0; k < copyWidth && penX + k < atlasWidth; ++k)
                        atlas[static_cast<size_t>(row) * atlasWidth + penX + k] = source[k];
                }
            }
            penX += widths[i];
        }

        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        // Rows of one-byte texels are tightly packed. The alignment is context-wide state, so the
        // earlier value is put back after the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, atlasWidth, atlasHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE, atlas.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, 0);
        FT_Done_Face(face);
        face = nullptr;

        // Members change only here, after the last step that can throw, so they never describe a
        // half-built font.
        mListBase = base;
        mAtlas = texture;
        mAtlasWidth = atlasWidth;
        mAtlasHeight = atlasHeight;
        mLineHeight = lineHeight;
        std::copy(widths, widths + kGlyphs, mWidths);
        std::copy(advances, advances + kGlyphs, mAdvances);
        mFontSize = size;
    }
    catch (ErrorValue& e)
    {
        // Set only while the face is open, so an error before its creation frees nothing.
        if (face)
            FT_Done_Face(face);
        return e.propagate("Error setting font size.");
    }
    return ErrorValue();
}

int oglFont::advance(unsigned char byte) const
{
    return isValid() ? mAdvances[glyphIndex(byte)] : 0;
}

// Sums the same advances that printBytes moves by, so the result matches the distance print
// covers. Null text counts as 0.
int oglFont::width(const char* text) const
{
    if (!isValid() || !text)
        return 0;
    int sum = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        sum += mAdvances[glyphIndex(*p)];
    return sum;
}

int oglFont::width(const std::string& text) const
{
    return width(text.c_str());
}

void oglFont::print(float x, float y, const char* format, ...) const
{
    if (!isValid() || !format)
        return;
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Output longer than the buffer is cut to 4095 characters.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    printBytes(x, y, buffer, strlen(buffer));
}

// The text is not treated as a format, so percent signs are drawn as they are. Drawing stops at
// the first zero byte.
void oglFont::print(float x, float y, const std::string& text) const
{
    if (!isValid())
        return;
    printBytes(x, y, text.c_str(), strlen(text.c_str()));
}

void oglFont::printBytes(float x, float y, const char* text, size_t length) const
{
    pushAtlasDrawing(x, y, mAtlas);
    for (size_t i = 0; i < length; ++i)
    {
        int glyph = glyphIndex(static_cast<unsigned char>(text[i]));
        glCallList(mListBase + glyph);
        // Each quad is recorded at the origin, so the matrix has to move on after every glyph; the
        // pop at the end restores the caller's position.
        glTranslatef(static_cast<float>(mAdvances[glyph]), 0.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Empties the shared stream and resets its error flags, then remembers the position. Nothing is
// drawn until endDraw, and a second beginDraw before that discards the text written so far.
std::ostringstream& oglFont::beginDraw(float x, float y)
{
    mStream.str(std::string());
    mStream.clear();
    mDrawX = x;
    mDrawY = y;
    return mStream;
}

void oglFont::endDraw()
{
    print(mDrawX, mDrawY, mStream.str());
    mStream.str(std::string());
    mStream.clear();
}

// Draws the whole atlas as one quad, one unit per texel, with its top left corner at (x, y).
void oglFont::renderFontChart(float x, float y) const
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    pushAtlasDrawing(x, y, mAtlas);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(0, 1);
    glVertex2i(0, mAtlasHeight);
    glTexCoord2f(1, 1);
    glVertex2i(mAtlasWidth, mAtlasHeight);
    glTexCoord2f(1, 0);
    glVertex2i(mAtlasWidth, 0);
    glEnd();
    // Comes before glPopAttrib, which restores the caller's matrix mode and could make this pop
    // act on another stack.
    glPopMatrix();
    glPopAttrib();
}
