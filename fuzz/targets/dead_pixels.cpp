// Dead-pixel files: the input is read as the calibration's data file and as the user's extra file
// (as the dead-pixel effect reads them); the pixels found get their sensor colours, are written
// back as an extra file's text and are marked in a small mask.

#include "fuzz/FuzzSupport.h"
#include "gui/viewer/KivoDeadPixel.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTime>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const QString path = QString::fromStdString(fuzz::writeScratch("deadpixels.txt", data, size));
    std::vector<KivoDeadPixel> pixels;

    QByteArray content;
    if (!KivoDeadPixelFiles::readDataFile(path, content).isError())
    {
        int lines = 0;
        KivoDeadPixelFiles::parseDataFile(content, pixels, lines);
    }

    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
        QStringList skipped;
        KivoDeadPixelFiles::parseExtraFile(lines, pixels, skipped);
    }

    for (KivoDeadPixel& pixel : pixels)
        pixel.color = KivoDeadPixelFiles::colorAt(pixel.x, pixel.y);
    (void)KivoDeadPixelFiles::extraFileText(pixels, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    const int width = 64;
    const int height = 48;
    std::vector<uint16_t> mask(static_cast<size_t>(width) * height);
    (void)KivoDeadPixelFiles::fillMask(pixels, width, height, mask.data());
    return 0;
}
