#ifndef FILEIO_CMEMSHUFFLER_H
#define FILEIO_CMEMSHUFFLER_H

namespace Kivo
{
namespace Beam
{
// Writes one line of values into a row-major destination under one of eight orientations:
// 0-3 rows (top/bottom, left-to-right/right-to-left), 4-7 columns (defined for square buffers).
class CMemShuffler
{
public:
    CMemShuffler();
    CMemShuffler(int* destination, unsigned int orientation, int width, int height, bool enabled = true);

    void Write(const int* source, int line);

    int* mDestination;
    unsigned int mOrientation;
    int mWidth;
    int mHeight;
    bool mEnabled;
};
} // namespace Beam
} // namespace Kivo

#endif
