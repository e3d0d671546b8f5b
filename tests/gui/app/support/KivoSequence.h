#ifndef TESTS_GUI_APP_SUPPORT_KIVOSEQUENCE_H
#define TESTS_GUI_APP_SUPPORT_KIVOSEQUENCE_H

// Numbered KIVORAW files on disk, for the window and for the program started by a test.

#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace windowtest
{
// Numbered KIVORAW files stem + frame (zero-filled to digits) + ".kvo", frames first..last, each a
// small valid frame.
inline void writeKivoSequence(const std::string& directory, const std::string& stem, int first, int last,
                              int digits = 4)
{
    const std::vector<uint16_t> samples = camerarawfixtures::samples12(16 * 4);
    const std::string frame = camerarawfixtures::kvoV3(
        camerarawfixtures::headerV3(16, 4, Kivo::KIVO_IT_BAYER12BITPACKED, 16, 4), camerarawfixtures::pack12(samples));
    for (int f = first; f <= last; ++f)
    {
        char number[32];
        std::snprintf(number, sizeof(number), "%0*d", digits, f);
        testsupport::writeFile(directory + "/" + stem + number + ".kvo", frame);
    }
}
} // namespace windowtest

#endif
