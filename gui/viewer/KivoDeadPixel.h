#ifndef GUI_VIEWER_KIVODEADPIXEL_H
#define GUI_VIEWER_KIVODEADPIXEL_H

#include "foundation/ErrorValue.h"

#include <QString>

#include <cstdint>
#include <vector>

class QByteArray;
class QDateTime;
class QStringList;

// One dead sensor pixel, stored in raw sensor coordinates.
struct KivoDeadPixel
{
    enum Source
    {
        HD = 0,
        TLINK = 1,
        RAW = 2
    };

    int color = 3;
    int badNeighbours = 0;
    int goodNeighbours = 0;
    bool correctable = true;
    bool marked = true;
    bool extra = false;
    Source source = RAW;
    double x = 0.0;
    double y = 0.0;

    // Converts from the given system into raw and remembers the system.
    void setCoord(double x, double y, Source source);
    double xIn(Source source) const;
    double yIn(Source source) const;

    bool operator==(const KivoDeadPixel& other) const { return x == other.x && y == other.y; }
};

// Dead-pixel files: the calibration's data file and the user's extra file. Everything from a
// file is checked; nothing here touches widgets or the GPU.
class KivoDeadPixelFiles
{
public:
    static constexpr int maxLines = 100000;

    // Reads the whole file, checking the read length against the file's size.
    static ErrorValue readDataFile(const QString& path, QByteArray& content);
    // Appends the pixels of a data file's content; lines beyond maxLines are not read.
    // totalLines receives the number of lines in the content.
    static void parseDataFile(const QByteArray& content, std::vector<KivoDeadPixel>& pixels, int& totalLines);
    // Appends the pixels of an extra file's lines; lines matching no pattern are returned in skipped.
    static void parseExtraFile(const QStringList& lines, std::vector<KivoDeadPixel>& pixels, QStringList& skipped);
    static QString extraFileText(const std::vector<KivoDeadPixel>& pixels, const QDateTime& now);
    // Replaces the file only once the new content is completely written.
    static ErrorValue writeExtraFile(const QString& path, const std::vector<KivoDeadPixel>& pixels);

    // Colour of the sensor's pattern at a raw position: 0 red, 1 green, 2 blue.
    static int colorAt(double x, double y);
    // Leading decimal integer of a field, 0 without digits; independent of the locale.
    static int leadingInt(const QByteArray& field);
    // Marks the marked pixels with 0xFFFF in a width x height 16-bit mask (already zeroed).
    static ErrorValue fillMask(const std::vector<KivoDeadPixel>& pixels, int width, int height, uint16_t* mask);
};

#endif
