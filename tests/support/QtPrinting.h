#ifndef TESTS_SUPPORT_QTPRINTING_H
#define TESTS_SUPPORT_QTPRINTING_H

// Qt values in test failures as a reader wants them: texts in quotes, pictures by size and format,
// and two pictures by the first pixel in which they differ. Without these, GoogleTest prints a
// QString as a list of byte dumps and a QImage as the bytes of its handle.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QImage& image, std::ostream* out)
{
    if (image.isNull())
    {
        *out << "null QImage";
        return;
    }
    *out << "QImage " << image.width() << "x" << image.height() << " format " << static_cast<int>(image.format());
}

namespace testsupport
{
inline std::string argbText(QRgb pixel)
{
    return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0')).toStdString();
}

// Whether two pictures are the same; when not, says how: size, format or the first differing pixel.
inline ::testing::AssertionResult samePicture(const QImage& expected, const QImage& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "expected " << ::testing::PrintToString(expected) << ", actual " << ::testing::PrintToString(actual);
    if (expected.size() != actual.size() || expected.format() != actual.format())
        return failure;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
        {
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return failure << "; first differing pixel (" << x << ", " << y << "): expected "
                               << argbText(expected.pixel(x, y)) << ", actual " << argbText(actual.pixel(x, y));
        }
    return failure << "; same pixels, other image data (colour table or metadata)";
}
} // namespace testsupport

#endif
