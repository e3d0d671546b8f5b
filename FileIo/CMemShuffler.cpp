/*
 * Copies a line of ints into a row-major buffer that the object points to but does not own,
 * computing each target index from the orientation, the line number and the position in the line.
 */
#include "FileIo/CMemShuffler.h"

#include "foundation/KivoLog.h"

namespace Kivo
{
namespace Beam
{
CMemShuffler::CMemShuffler() : mDestination(nullptr), mOrientation(0), mWidth(0), mHeight(0), mEnabled(false) {}

CMemShuffler::CMemShuffler(int* destination, unsigned int orientation, int width, int height, bool enabled)
    : mDestination(destination), mOrientation(orientation), mWidth(width), mHeight(height), mEnabled(enabled)
{
}

void CMemShuffler::Write(const int* source, int d)
{
    if (!mEnabled)
        return;
    if (mOrientation > 7)
    {
        Kivo::logReplacement.logError("Unknown orientation %d.", static_cast<int>(mOrientation));
        return;
    }
    if (!mDestination || !source)
        return;
    const long b = mWidth;
    const long c = mHeight;
    const long n = b * c;
    // Row orientations take width values from the source and column orientations take height
    // values, so the source must hold that many.
    const long count = mOrientation < 4 ? b : c;
    for (long i = 0; i < count; ++i)
    {
        long index = 0;
        switch (mOrientation)
        {
            case 0:
                index = d * b + i;
                break;
            case 1:
                index = (c - 1 - d) * b + i;
                break;
            case 2:
                index = b * (d + 1) - 1 - i;
                break;
            case 3:
                index = b * (c - d) - 1 - i;
                break;
            case 4:
                index = d + i * b;
                break;
            case 5:
                index = (c - 1 - d) + i * b;
                break;
            case 6:
                index = d + b * (b - 1) - i * b;
                break;
            default:
                index = (c - 1 - d) + b * (b - 1) - i * b;
                break;
        }
        // non-square buffers under the column orientations: indices outside the buffer are skipped
        if (index >= 0 && index < n)
            mDestination[index] = source[i];
    }
}
} // namespace Beam
} // namespace Kivo
