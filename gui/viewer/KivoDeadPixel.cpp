/*
 * Keeps dead pixel positions in raw sensor coordinates, converts them from and to the systems they
 * are entered in, and turns lists of them into file text or a mask. A data file goes through
 * readDataFile and then parseDataFile, which takes its coordinates as raw integers; the lines of
 * an extra file go through parseExtraFile, which hands them to setCoord. extraFileText reverses
 * that conversion, so a saved pixel keeps its own system. Both parsers append to the caller's
 * vector without clearing it or looking for duplicates.
 */
#include "gui/viewer/KivoDeadPixel.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <climits>
#include <cmath>

void KivoDeadPixel::setCoord(double gx, double gy, Source given)
{
    // HD positions are shifted before they are scaled: HD 100/50 becomes raw (100 + 96) * 1.5 =
    // 294 and (50 + 54) * 1.5 = 156.
    switch (given)
    {
        case HD:
            x = (gx + 96) * 1.5;
            y = (gy + 54) * 1.5;
            break;
        case TLINK:
            x = gx + 144;
            y = gy + 82;
            break;
        case RAW:
            x = gx;
            y = gy;
            break;
        default:
            break;
    }
    source = given;
}

// Inverse of setCoord, so a change to one needs the same change in the other. The HD offset 144 is
// 96 * 1.5: raw 294 gives (294 - 144) / 1.5 = 100 again.
double KivoDeadPixel::xIn(Source wanted) const
{
    switch (wanted)
    {
        case HD:
            return (x - 144) / 1.5;
        case TLINK:
            return x - 144;
        default:
            return x;
    }
}

// The HD offset is 54 * 1.5 = 81 but the TLINK offset is 82, so the two cannot be merged as they
// could be for x.
double KivoDeadPixel::yIn(Source wanted) const
{
    switch (wanted)
    {
        case HD:
            return (y - 81) / 1.5;
        case TLINK:
            return y - 82;
        default:
            return y;
    }
}

ErrorValue KivoDeadPixelFiles::readDataFile(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorValue("File not found '%s'.", path.toLocal8Bit().constData());
    const qint64 size = QFileInfo(path).size();
    // QByteArray counts its bytes in an int, so a larger size could not be held in content.
    if (size < 0 || size > INT_MAX)
        return ErrorValue("Could not determine file size.");
    content = file.read(size);
    if (content.size() < size)
        return ErrorValue("Error reading file");
    return ErrorValue();
}

int KivoDeadPixelFiles::leadingInt(const QByteArray& field)
{
    int i = 0;
    const int n = field.size();
    while (i < n && (field[i] == ' ' || field[i] == '\t' || field[i] == '\r' || field[i] == '\n' || field[i] == '\v' ||
                     field[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long long value = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i)
    {
        // Once past INT_MAX the value is pinned to INT_MAX + 1, so further digits cannot overflow
        // the long long. That pinned value is also the magnitude of INT_MIN, so "-2147483648"
        // still comes out exactly.
        value = value * 10 + (field[i] - '0');
        if (value > INT_MAX)
            value = (long long)INT_MAX + 1;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

void KivoDeadPixelFiles::parseDataFile(const QByteArray& content, std::vector<KivoDeadPixel>& pixels, int& totalLines)
{
    const QList<QByteArray> lines = content.split('\n');
    totalLines = lines.size();
    // The limit counts the two skipped leading lines too. A newline at the end of the content
    // yields one more, empty line in totalLines.
    const int count = std::min(totalLines, maxLines);
    for (int i = 2; i < count; ++i)
    {
        QList<QByteArray> fields = lines[i].split('\t');
        // Runs of tabs count as one separator, so an empty column shifts the later ones to the
        // left before the indices below apply.
        fields.removeAll(QByteArray());
        if (fields.size() < 7)
            continue;
        KivoDeadPixel pixel;
        pixel.x = leadingInt(fields[0]);
        pixel.y = leadingInt(fields[1]);
        pixel.source = KivoDeadPixel::RAW;
        pixel.color = fields[2] == "R" ? 0 : fields[2] == "G" ? 1 : 2;
        pixel.badNeighbours = leadingInt(fields[4]);
        pixel.goodNeighbours = leadingInt(fields[5]);
        pixel.correctable = fields[6] == "yes";
        pixels.push_back(pixel);
    }
}

void KivoDeadPixelFiles::parseExtraFile(const QStringList& lines, std::vector<KivoDeadPixel>& pixels,
                                        QStringList& skipped)
{
    static const char* const patterns[] = {"(HD)\\s*(\\d*(\\.?\\d*))\\s*(\\d*(\\.?\\d*))",
                                           "(Raw)\\s*(\\d*(\\.?\\d*))\\s*(\\d*(\\.?\\d*))",
                                           "(TLink)\\s*(\\d*(\\.?\\d*))\\s*(\\d*(\\.?\\d*))"};
    static const KivoDeadPixel::Source sources[] = {KivoDeadPixel::HD, KivoDeadPixel::RAW, KivoDeadPixel::TLINK};
    for (const QString& raw : lines)
    {
        // Trimming first lets an indented "#" count as a comment line as well.
        const QString line = raw.simplified();
        if (line.isEmpty() || line.startsWith("#"))
            continue;
        bool matched = false;
        for (int p = 0; p < 3 && !matched; ++p)
        {
            // Ignoring case is needed to read back our own output: extraFileText writes RAW and
            // TLINK, the patterns say Raw and TLink.
            QRegExp expression(patterns[p], Qt::CaseInsensitive);
            if (expression.indexIn(line) < 0)
                continue;
            KivoDeadPixel pixel;
            pixel.extra = true;
            // Captures 2 and 4 are the whole numbers, 3 and 5 just their fractional parts. A
            // missing number counts as 0, so "HD 100" has y = 0 in HD coordinates.
            const double x = expression.cap(2).isEmpty() ? 0.0 : expression.cap(2).toDouble();
            const double y = expression.cap(4).isEmpty() ? 0.0 : expression.cap(4).toDouble();
            pixel.setCoord(x, y, sources[p]);
            pixels.push_back(pixel);
            matched = true;
        }
        // A line of no known form adds nothing; a phantom pixel would end up in the user's file.
        if (!matched)
            skipped << line;
    }
}

QString KivoDeadPixelFiles::extraFileText(const std::vector<KivoDeadPixel>& pixels, const QDateTime& now)
{
    QString text;
    QTextStream out(&text);
    out << "# Extra dead pixels. Generated: " << now.toString(Qt::TextDate) << "." << '\n';
    out << "# " << QString(73, '-') << '\n';
    for (const KivoDeadPixel& p : pixels)
    {
        if (!p.extra)
            continue;
        // Each line is written in the system the pixel was entered in, so parseExtraFile gets back
        // to the same raw position.
        switch (p.source)
        {
            case KivoDeadPixel::HD:
                out << "HD " << p.xIn(KivoDeadPixel::HD) << " " << p.yIn(KivoDeadPixel::HD) << '\n';
                break;
            case KivoDeadPixel::RAW:
                out << "RAW " << p.x << " " << p.y << '\n';
                break;
            case KivoDeadPixel::TLINK:
                out << "TLINK " << p.xIn(KivoDeadPixel::TLINK) << " " << p.yIn(KivoDeadPixel::TLINK) << '\n';
                break;
            default:
                break;
        }
    }
    out.flush();
    return text;
}

ErrorValue KivoDeadPixelFiles::writeExtraFile(const QString& path, const std::vector<KivoDeadPixel>& pixels)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return ErrorValue("Failed to write extra dead pixel file '%s'.", path.toLocal8Bit().constData());
    const QByteArray bytes = extraFileText(pixels, QDateTime::currentDateTime()).toUtf8();
    // The old file stays in place until commit succeeds; returning before that makes QSaveFile
    // discard the new content.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return ErrorValue("Failed to write extra dead pixel file '%s'.", path.toLocal8Bit().constData());
    return ErrorValue();
}

int KivoDeadPixelFiles::colorAt(double x, double y)
{
    // Rounds to the nearest pixel, halves away from zero. Comparing the remainder with 0 keeps
    // negative odd positions odd, as -1 % 2 is -1.
    const long column = std::lround(x);
    const long row = std::lround(y);
    const bool evenColumn = column % 2 == 0;
    if (row % 2 == 0)
        return evenColumn ? 1 : 0;
    return evenColumn ? 2 : 1;
}

ErrorValue KivoDeadPixelFiles::fillMask(const std::vector<KivoDeadPixel>& pixels, int width, int height, uint16_t* mask)
{
    for (const KivoDeadPixel& p : pixels)
    {
        // NaN fails every comparison, so it needs its own test before the casts below. Unmarked
        // pixels are checked too, and an error leaves the marks of earlier pixels in the mask.
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height || std::isnan(p.x) || std::isnan(p.y))
            return ErrorValue("Dead pixel %f/%f out of bounds.", p.x, p.y);
        // Fractions are cut off: 3.7/2 at width 10 sets index 2 * 10 + 3 = 23. The size_t cast
        // comes before the multiplication, so large masks do not overflow an int.
        if (p.marked)
            mask[(size_t)(int)p.y * width + (int)p.x] = 0xFFFF;
    }
    return ErrorValue();
}
